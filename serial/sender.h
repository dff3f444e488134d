// Sending a frame through a serial port.
#pragma once

#include <QByteArray>
#include <QString>

#include "core/progress.h"
#include "serial/baudrates.h"
#include "serial/deviceproblem.h"
#include <functional>

namespace led::serial {

// Bytes are handed on in blocks of this many: one system call per block, not per byte.
inline constexpr qsizetype kSendBlockBytes = 256;

// Called before each block with the fraction i / L of the sending loop: L is the
// length of the frame text in characters (2 * number of bytes) and i = 1, 3,
// 5, ... the position of a byte's first digit; the block that starts at byte j
// (from 0) gets (2j + 1) / L, from 1/L up to below 1. A callback that repaints
// may rate-limit itself as well (see core/progressthrottle.h).
// It reports with an empty caption.

// Which step of sending failed.
enum class SendStep {
    None,
    Baud,  // the baud text is not a rate a send takes (baudText; see parseBaudRate)
    Open,  // opening the device
    SetUp, // setting the baud rate (baud)
    Send,  // handing the bytes on (bytesSent of bytesTotal)
    Drain, // waiting for the device to send what it holds
};

// Why it failed.
enum class SendReason {
    None,
    NoSuchPort,       // no device at the path (ENOENT, ENODEV, ENXIO), or no device at all
    Terminal,         // one of the machine's own terminals (deviceProblem), never opened
    PermissionDenied, // EACCES, EPERM
    InUse,            // EBUSY, or the port is locked by another program
    DeviceError,      // EIO: the device is gone or reports an input/output error
    SystemError,      // another errno: systemError, and systemSays its text
    LockFile,         // the port's lock file cannot be created
    NotSerialPort,    // not a character device
    NoSettings,       // not a serial port, or it does not take the settings
    UnknownOpenError, // systemSays: the serial library's text
    BaudNotTaken,     // the port does not take baud
    Gone,             // the device is gone or cannot be written
    WriteFailed,      // systemSays: the serial library's text
    TimedOut,         // a write timed out
    NotAllWritten,    // not every byte left the program within timeLimitMs
    DrainTimedOut,    // the device did not send its data within timeLimitMs
    PortSays,         // systemSays: the serial library's text, as it is
};

// The outcome: on failure the step, the reason and the figures that the words need. The
// window words it in Chinese (ui/serialwords.*), the command line in English
// (app/cli/serialwords.*).
struct SendResult {
    bool ok = false;
    qint64 bytesSent = 0; // bytes that left the program (handed to the OS)
    SendStep step = SendStep::None;
    SendReason reason = SendReason::None;
    QString device;        // the system location, as given
    QString portLabel;     // the port box text, as given
    QString baudText;      // Baud: the text refused
    qint32 baud = 0;       // BaudNotTaken: the rate
    int systemError = 0;   // SystemError: the errno value
    QString systemSays;    // the system's or the serial library's own text
    qint64 bytesTotal = 0; // the frame's bytes
    DeviceProblem deviceProblem = DeviceProblem::None; // Terminal: which one
    qint64 timeLimitMs = 0; // NotAllWritten, DrainTimedOut: the time the send was given
};

// The longest a send may take once the port is open: the frame's time on the line twice
// over, and a second for the adapter and the system. A device that takes no bytes (a board
// that never reads, a stuck adapter) fails after it instead of holding the program.
inline constexpr qint64 kSendMarginMs = 1000;
qint64 sendTimeLimitMs(qint64 bytes, qint32 baud);

// Called now and then while a frame is on its way, with the bytes that have left the device
// as far as the system can tell (for a pseudo-terminal: those handed to it), and the whole
// frame's once it is sent.
using LineProgressFn = std::function<void(qint64 bytesOut, qint64 bytesTotal)>;

// Sends `bytes` through the serial device `device` (a system location such as
// "/dev/ttyUSB0", normally PortMap::deviceFor of the port number):
//  - refuses a baud text that parseBaudRate does not take, and a device that
//    is one of the machine's terminals (serialDeviceProblem), before touching
//    the device;
//  - opens the device write-only with QSerialPort at that baud rate, 8 data
//    bits, no parity, 1 stop bit, no flow control;
//  - writes the bytes in blocks of kSendBlockBytes through QSerialPort,
//    without delays, calling `progress` (if set) before each block; each
//    block is handed on to the device as soon as the device can take it
//    without blocking (QSerialPort writes only what the device takes);
//  - then waits (waitForBytesWritten) until every byte has left the program
//    and drains the device with tcdrain(), so no byte is lost at close();
//    all of it within sendTimeLimitMs from the open, after which what the
//    device still holds is thrown away and the send fails naming the time;
//  - calls `onLine` (if set) at most every 100 ms while it waits;
//  - closes the port, also on every failure.
// Failures (no such port, not a serial device, in use, permission denied,
// invalid or unsupported baud rate, write failure or device gone, timeout,
// drain failure) give ok = false with the step, the reason, `portLabel` (the
// port box text, e.g. "COM 3") and the device path.
// Must be called from a thread with a Qt event dispatcher (the GUI thread);
// it blocks until the frame is sent or has failed.
SendResult sendFrame(const QString& device, const QString& portLabel, const QString& baudText,
                     const QByteArray& bytes, const ProgressFn& progress,
                     const LineProgressFn& onLine = {});

} // namespace led::serial
