/*
 * Holds a 64 KB memory filled from Intel HEX text, raw bytes or a firmware built around the given
 * data. Each load first resets the memory to 0xFF, so nothing of an earlier one remains.
 */
#include "sim/memoryimage.h"
#include "hex/intelhex.h"

#include <QStringList>

namespace led::sim {

MemoryImage::MemoryImage() : m_bytes(0x10000, char(0xFF)) {}

bool MemoryImage::loadHexText(const QString& text) {
    m_bytes.fill(char(0xFF));
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (!hexLineValid(line))
            return false;
        const QByteArray rec = QByteArray::fromHex(line.mid(1).toLatin1());
        const int count = quint8(rec[0]);
        const int address = (quint8(rec[1]) << 8) | quint8(rec[2]);
        if (rec[3] == 1)
            break;
        // Only data records are taken. Besides its data a record has 5 bytes: count, two of
        // address, type and checksum.
        if (rec[3] != 0 || rec.size() < 5 + count)
            return false;
        // Addresses wrap at 64 KB: the byte after 0xFFFF lands at 0.
        for (int i = 0; i < count; ++i)
            m_bytes[(address + i) & 0xFFFF] = rec[4 + i];
    }
    return true;
}

void MemoryImage::loadBytes(int address, const QByteArray& bytes) {
    m_bytes.fill(char(0xFF));
    m_dataBytes = 0;
    // Input past 64 KB is dropped; wrapping round, it would overwrite the first bytes.
    for (qsizetype i = 0; i < bytes.size() && i < m_bytes.size(); ++i)
        m_bytes[(address + int(i)) & 0xFFFF] = bytes[i];
}

bool MemoryImage::loadFirmware(FirmwareKind kind, const QString& codeHex) {
    m_dataBytes = int(codeHex.size() / 2);
    const HexBuild build = buildFirmwareHex(kind, codeHex);
    if (!build.ok) {
        m_bytes.fill(char(0xFF));
        return false;
    }
    return loadHexText(build.text);
}

} // namespace led::sim
