#include "hex/intelhex.h"

#include <QFile>

static void initFirmwareResources() {
    // The templates live in a static library: make sure the linker keeps them.
    Q_INIT_RESOURCE(firmware);
}

namespace led {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString hex4(qsizetype v) {
    return QStringLiteral("%1").arg(int(v) & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
}
} // namespace

FirmwareLayout firmwareLayout(FirmwareKind kind) {
    FirmwareLayout l;
    if (kind == FirmwareKind::NarrowStrip || kind == FirmwareKind::PanelStrip) {
        // kinds 2 and 3 read the length of their data, plus one blank band
        l.lengthAddress = 0x024E;
        l.lengthExtra = 16;
    } else if (kind == FirmwareKind::ReceivingStrip) {
        l.dataAddress = 0x0800;
        l.lengthAddress = 0x07FE;
    }
    return l;
}

QStringList firmwareTemplate(FirmwareKind kind) {
    if (!isKnown(kind))
        return {};
    initFirmwareResources();
    QFile f(QStringLiteral(":/firmware/kind%1.hex").arg(indexOf(kind)));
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

HexBuild buildFirmwareHex(FirmwareKind kind, const QString& codeHex) {
    HexBuild b;
    b.kind = indexOf(kind);
    const QStringList tmpl = firmwareTemplate(kind);
    if (tmpl.isEmpty()) {
        b.error = HexBuildError::NoTemplate;
        return b;
    }
    const FirmwareLayout layout = firmwareLayout(kind);
    const qsizetype n = codeHex.size() / 2;
    const qsizetype records = codeHex.size() / 32 + 1;
    b.dataBytes = n;
    if (n > layout.maxDataBytes()) {
        b.error = HexBuildError::TooLong;
        b.maxDataBytes = layout.maxDataBytes();
        b.dataAddress = layout.dataAddress;
        return b;
    }

    QString text;
    text.reserve((tmpl.size() + records + 2) * 45);
    for (const QString& line : tmpl)
        text += line + kCrLf;
    if (layout.lengthAddress >= 0)
        text += hexRecordLine(layout.lengthAddress, 0, hex4(n + layout.lengthExtra)) + kCrLf;
    int address = layout.dataAddress - 16;
    for (qsizetype i = 0; i < records; ++i) {
        address += 16;
        // A short last record is filled with zeros to 16 bytes.
        const QString data = codeHex.mid(32 * i, 32).leftJustified(32, QLatin1Char('0'), true);
        text += hexRecordLine(address, 0, data) + kCrLf;
    }
    text += hexRecordLine(0, 1, QString()); // the end record, ":00000001FF"
    b.ok = true;
    b.text = text;
    return b;
}

} // namespace led
