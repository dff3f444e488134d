// Baud rates: the ones the download panel lists, and which ones a send takes.
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace led::serial {

// The rates the download panel lists, in ascending order; the receiving strip's jumpers pick
// one of them.
inline const QList<qint32> kBaudRates{1200,  2400,  4800,  9600,  14400,
                                      19200, 28800, 38400, 57600, 115200};
inline constexpr qint32 kDefaultBaudRate = 9600;

// A typed rate is taken from the slowest a microcontroller's UART is set to (300 baud, where
// a full segment takes two minutes on the line) to the fastest that Linux names (4 Mbaud).
// Below it a frame would hold the line for hours.
inline constexpr qint32 kMinBaudRate = 300;
inline constexpr qint32 kMaxBaudRate = 4000000;

// The baud rate in the baud box text: a whole number (digits 0-9 only, surrounding spaces
// ignored) from kMinBaudRate to kMaxBaudRate; nullopt otherwise.
std::optional<qint32> parseBaudRate(const QString& baudText);

// The time a frame of `bytes` bytes takes on the line at `baud`: 10 bits a byte (start bit,
// 8 data bits, stop bit), in milliseconds, rounded up.
qint64 lineTimeMs(qint64 bytes, qint32 baud);

} // namespace led::serial
