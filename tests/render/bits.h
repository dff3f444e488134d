#pragma once
// Test helpers: bit streams as hex bytes and tiny synthetic previews.
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace led::test {

// "0000000010000000" -> "00 80"; a stream that is not whole bytes gets a trailing "?".
inline QString hexBytes(const QString& bits) {
    QStringList bytes;
    for (qsizetype i = 0; i + 8 <= bits.size(); i += 8)
        bytes << QStringLiteral("%1").arg(bits.mid(i, 8).toUInt(nullptr, 2), 2, 16, QChar('0'));
    QString out = bytes.join(' ');
    if (bits.size() % 8)
        out += QStringLiteral(" ?");
    return out;
}

inline QString repeatHex(const QString& byte, int count) {
    QStringList bytes;
    for (int i = 0; i < count; ++i)
        bytes << byte;
    return bytes.join(' ');
}

// A backdrop-grey preview with the given dots in colour.
inline QImage previewWith(int w, int h, std::initializer_list<QPoint> dots,
                          QRgb colour = qRgb(255, 0, 0)) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(64, 64, 64));
    for (const QPoint& p : dots)
        image.setPixel(p, colour);
    return image;
}

} // namespace led::test
