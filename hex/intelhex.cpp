#include "hex/intelhex.h"

#include <QFile>

static void initFirmwareResources() {
    // The templates live in a static library: make sure the linker keeps them.
    Q_INIT_RESOURCE(firmware);
}

namespace led {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kEndRecord = QStringLiteral(":00000001FF");

QString hex4(int v) {
    return QStringLiteral("%1").arg(v & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
}

// ":" + record text + checksum, the checksum over the bytes of the text.
QString record(const QString& text) {
    return QLatin1Char(':') + text + hexChecksum(QByteArray::fromHex(text.toLatin1()));
}
} // namespace

QString hexChecksum(const QByteArray& recordBytes) {
    unsigned sum = 0;
    for (char c : recordBytes)
        sum += static_cast<unsigned char>(c);
    const unsigned cs = (256 - (sum % 256)) % 256;
    return QStringLiteral("%1").arg(cs, 2, 16, QLatin1Char('0')).toUpper();
}

bool hexLineValid(const QString& line) {
    if (line.size() < 11 || line[0] != QLatin1Char(':') || (line.size() - 1) % 2 != 0)
        return false;
    for (qsizetype i = 1; i < line.size(); ++i)
        if (!isxdigit(line[i].toLatin1()))
            return false;
    const QByteArray bytes = QByteArray::fromHex(line.mid(1).toLatin1());
    if (bytes.size() != static_cast<unsigned char>(bytes[0]) + 5)
        return false;
    unsigned sum = 0;
    for (char c : bytes)
        sum += static_cast<unsigned char>(c);
    return sum % 256 == 0;
}

QStringList firmwareTemplate(int kind) {
    if (kind < 0 || kind >= kFirmwareKinds)
        return {};
    initFirmwareResources();
    QFile f(QStringLiteral(":/firmware/kind%1.hex").arg(kind));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

HexBuild buildFirmwareHex(int kind, const QString& codeHex) {
    HexBuild b;
    const QStringList tmpl = firmwareTemplate(kind);
    if (tmpl.isEmpty()) {
        b.error = QStringLiteral("没有第 %1 类显示屏的固件模板。").arg(kind);
        return b;
    }
    const qsizetype n = codeHex.size() / 2;
    const qsizetype records = codeHex.size() / 32 + 1;
    if (records > kHexMaxDataRecords) {
        b.error = QStringLiteral("显示数据太长：共 %1 字节，HEX文件最多只能容纳 %2 字节"
                                 "（地址 0x0280 至 0xFFFF）。请缩短显示内容。")
                      .arg(n)
                      .arg(kHexMaxDataBytes);
        return b;
    }

    QString text;
    text.reserve((tmpl.size() + records + 2) * 45);
    for (const QString& line : tmpl)
        text += line + kCrLf;
    if (kind == 2 || kind == 3)
        text += record(QStringLiteral("02024E00") + hex4(int(n) + 16)) + kCrLf;
    int address = kHexDataAddress - 16;
    for (qsizetype i = 0; i < records; ++i) {
        address += 16;
        QString rec =
            QStringLiteral("10") + hex4(address) + QStringLiteral("00") + codeHex.mid(32 * i, 32);
        rec = rec.leftJustified(40, QLatin1Char('0'), true);
        text += record(rec) + kCrLf;
    }
    text += kEndRecord;
    b.ok = true;
    b.text = text;
    return b;
}

} // namespace led
