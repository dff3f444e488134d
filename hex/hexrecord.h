#pragma once
// Intel HEX record lines: the one writer of ":LLAAAATT<data>CC" for the
// firmware files and for the packed templates, and the check of a line read back.
#include <QByteArray>
#include <QString>

namespace led {

// Intel HEX checksum of the record bytes (count, address, type, data):
// two's complement of their sum modulo 256, as two upper-case digits.
QString hexChecksum(const QByteArray& recordBytes);

// The record line ":LLAAAATT<data>CC" for dataDigits (two hex digits a byte):
// count, address and type in upper-case digits, the data digits as given
// (the firmware file keeps the code box's lower-case digits), and the checksum.
// No line break.
QString hexRecordLine(int address, int type, const QString& dataDigits);

// The checksum of a whole record line ":LLAAAATT...CC" is right (and the line
// is well formed: ':' and an even number of hex digits, at least 5 bytes).
bool hexLineValid(const QString& line);

} // namespace led
