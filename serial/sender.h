// Sending a frame through a serial port.
#pragma once

#include <QByteArray>
#include <QString>

#include "core/progress.h"
#include <functional>
#include <optional>

namespace led::serial {

// Bytes are handed on in blocks of this many: one system call per block, not per byte.
inline constexpr qsizetype kSendBlockBytes = 256;

// Called before each block with the fraction i / L of the sending loop: L is the
// length of the frame text in characters (2 * number of bytes) and i = 1, 3,
// 5, ... the position of a byte's first digit; the block that starts at byte j
// (from 0) gets (2j + 1) / L, from 1/L up to below 1. A callback that repaints
// may rate-limit itself as well (see core/progressthrottle.h).
// It reports with an empty caption.

struct SendResult {
    bool ok = false;
    QString error;        // user message in Simplified Chinese when !ok
    qint64 bytesSent = 0; // bytes that left the program (handed to the OS)
    QString errorEnglish; // the same message in English, for leddot-cli
};

// The baud rate in the baud box text: a positive whole number (digits 0-9
// only, surrounding spaces ignored) that fits in 32 bits; nullopt otherwise.
std::optional<qint32> parseBaudRate(const QString& baudText);

// Sends `bytes` through the serial device `device` (a system location such as
// "/dev/ttyUSB0", normally PortMap::deviceFor of the port number):
//  - refuses a baud text that is not a positive whole number before touching
//    the device;
//  - opens the device write-only with QSerialPort at that baud rate, 8 data
//    bits, no parity, 1 stop bit, no flow control;
//  - writes the bytes in blocks of kSendBlockBytes through QSerialPort,
//    without delays, calling `progress` (if set) before each block; each
//    block is handed on to the device as soon as the device can take it
//    without blocking (QSerialPort writes only what the device takes);
//  - then waits (waitForBytesWritten) until every byte has left the program
//    and drains the device with tcdrain(), within the time the frame may
//    take on the line, so no byte is lost at close();
//  - closes the port, also on every failure.
// Failures (no such port, not a serial device, in use, permission denied,
// invalid or unsupported baud rate, write failure or device gone, timeout,
// drain failure) give ok = false with a message that names `portLabel` (the
// port box text, e.g. "COM 3") and the device path, and the reason.
// Must be called from a thread with a Qt event dispatcher (the GUI thread);
// it blocks until the frame is sent or has failed.
SendResult sendFrame(const QString& device, const QString& portLabel, const QString& baudText,
                     const QByteArray& bytes, const ProgressFn& progress);

} // namespace led::serial
