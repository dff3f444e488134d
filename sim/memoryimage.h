#pragma once
// The program memory of a display's microcontroller after its firmware file
// has been burnt: every data record of the file in place, 0xFF wherever the
// file writes nothing. The display models read their bytes from here, the
// way the firmware reads them with MOVC.
#include "core/firmwarekind.h"
#include <QByteArray>
#include <QString>

namespace led::sim {

class MemoryImage {
  public:
    MemoryImage();
    // Loads the records of an Intel HEX text (lines ":LLAAAA00..."); false
    // when a line is malformed.
    bool loadHexText(const QString& text);
    // The image of the firmware file the program writes for kind (0..3) and
    // a code hex string; empty (all 0xFF) and false when it cannot be built.
    bool loadFirmware(FirmwareKind kind, const QString& codeHex);
    // Burns bytes from address on (wrapping at 64 KB) over an erased image: a chip's memory as
    // it is, whatever program wrote it.
    void loadBytes(int address, const QByteArray& bytes);
    quint8 byte(int address) const { return quint8(m_bytes[address & 0xFFFF]); }
    // Display data bytes the file holds (the code hex string's length / 2).
    int dataBytes() const { return m_dataBytes; }

  private:
    QByteArray m_bytes;
    int m_dataBytes = 0;
};

} // namespace led::sim
