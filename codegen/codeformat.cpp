#include "codegen/codeformat.h"
#include "codegen/codetext.h"

namespace led {

namespace {

quint8 reversed(quint8 b) {
    b = quint8((b & 0xf0) >> 4 | (b & 0x0f) << 4);
    b = quint8((b & 0xcc) >> 2 | (b & 0x33) << 2);
    return quint8((b & 0xaa) >> 1 | (b & 0x55) << 1);
}

// Both options are their own inverse, and they commute.
QByteArray transformed(QByteArray bytes, const CodeFormat& f) {
    for (char& c : bytes) {
        quint8 b = quint8(c);
        if (f.lsbFirst)
            b = reversed(b);
        if (f.inverted)
            b = quint8(~b);
        c = char(b);
    }
    return bytes;
}

} // namespace

QByteArray exportBytes(const QString& hex, const CodeFormat& f) {
    return transformed(bytesOfHex(hex), f);
}

QByteArray displayBytes(const QByteArray& exported, const CodeFormat& f) {
    return transformed(exported, f);
}

QString formattedCodeText(const QString& hex, const CodeFormat& f) {
    const QString out = f.lsbFirst || f.inverted ? hexOfBytes(exportBytes(hex, f)) : hex;
    return dbTextFromHex(out, f.bytesPerLine);
}

QString formattedC51(const QString& codeText, const CodeFormat& f) {
    const QString keyword = f.sdccKeyword ? QStringLiteral("__code") : QStringLiteral("code");
    const QString name = isValidArrayName(f.arrayName) ? f.arrayName : QStringLiteral("tab");
    return c51FromCodeText(codeText, QStringLiteral("unsigned char %1 %2[]={").arg(keyword, name),
                           f.bytesPerLine);
}

QString hexOfBytes(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex());
}

QByteArray bytesOfHex(const QString& hex) {
    return QByteArray::fromHex(hex.left(hex.size() / 2 * 2).toLatin1());
}

QString bitsOfBytes(const QByteArray& bytes) {
    QString bits;
    bits.reserve(bytes.size() * 8);
    for (char c : bytes)
        for (int k = 7; k >= 0; --k)
            bits += (quint8(c) >> k) & 1 ? QLatin1Char('1') : QLatin1Char('0');
    return bits;
}

QString tableBits(const QByteArray& exported, const CodeFormat& f) {
    return bitsOfBytes(displayBytes(exported, f));
}

} // namespace led
