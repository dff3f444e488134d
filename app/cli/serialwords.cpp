#include "app/cli/serialwords.h"

namespace led::cli {

namespace {

using serial::DeviceProblem;
using serial::SendReason;
using serial::SendStep;

// What the device is, after "is" or "it is".
QString problemNoun(DeviceProblem p) {
    switch (p) {
    case DeviceProblem::None:
        break;
    case DeviceProblem::VirtualConsole:
        return QStringLiteral("a virtual console (a text screen of this machine)");
    case DeviceProblem::ConsoleMemory:
        return QStringLiteral("the contents of a virtual console's screen");
    case DeviceProblem::OwnTerminal:
        return QStringLiteral("the terminal this program runs in");
    case DeviceProblem::SystemConsole:
        return QStringLiteral("the system console");
    }
    return QString();
}

// A time limit: tenths of a second below 10 s, whole seconds above.
QString secondsText(qint64 ms) {
    return ms < 10000 ? QStringLiteral("%1 s").arg(ms / 1000.0, 0, 'f', 1)
                      : QStringLiteral("%1 s").arg((ms + 999) / 1000);
}

QString reasonText(const serial::SendResult& r) {
    switch (r.reason) {
    case SendReason::None:
        break;
    case SendReason::NoSuchPort:
        return QStringLiteral("no such port");
    case SendReason::Terminal:
        return QStringLiteral("it is %1, not a serial port").arg(problemNoun(r.deviceProblem));
    case SendReason::PermissionDenied:
        return QStringLiteral("permission denied (add yourself to the dialout group, then log "
                              "in again)");
    case SendReason::InUse:
        return QStringLiteral("the port is in use by another program");
    case SendReason::DeviceError:
        return QStringLiteral("the device is gone or reports an input/output error");
    case SendReason::SystemError:
        return QStringLiteral("system error %1").arg(r.systemError);
    case SendReason::LockFile:
        return QStringLiteral("cannot create the port's lock file (/var/lock or /tmp is not "
                              "writable)");
    case SendReason::NotSerialPort:
        return QStringLiteral("not a serial port");
    case SendReason::NoSettings:
        return QStringLiteral("not a serial port, or it does not take the settings");
    case SendReason::UnknownOpenError:
        return QStringLiteral("unknown error (%1)").arg(r.systemSays);
    case SendReason::BaudNotTaken:
        return QStringLiteral("the port does not take %1 baud").arg(r.baud);
    case SendReason::Gone:
        return QStringLiteral("the device is gone or cannot be written");
    case SendReason::WriteFailed:
        return QStringLiteral("write failed (%1)").arg(r.systemSays);
    case SendReason::TimedOut:
        return QStringLiteral("timed out");
    case SendReason::NotAllWritten:
        return QStringLiteral("the device did not take every byte within %1")
            .arg(secondsText(r.timeLimitMs));
    case SendReason::DrainTimedOut:
        return QStringLiteral("the port did not send its data within %1")
            .arg(secondsText(r.timeLimitMs));
    case SendReason::PortSays:
        return r.systemSays;
    }
    return QString();
}

} // namespace

QString sendFailureText(const serial::SendResult& r) {
    const QString where = r.device.isEmpty() || r.device == r.portLabel
                              ? r.portLabel
                              : QStringLiteral("%1 (%2)").arg(r.portLabel, r.device);
    switch (r.step) {
    case SendStep::None:
        break;
    case SendStep::Baud:
        return QStringLiteral("bad baud rate: %1 (a whole number from %2 to %3, such as 9600)")
            .arg(r.baudText)
            .arg(serial::kMinBaudRate)
            .arg(serial::kMaxBaudRate);
    case SendStep::Open:
        return QStringLiteral("cannot open %1: %2").arg(where, reasonText(r));
    case SendStep::SetUp:
        return QStringLiteral("cannot set up %1: %2").arg(where, reasonText(r));
    case SendStep::Send:
        return QStringLiteral("sending to %1 failed: %2; %3 of %4 bytes sent")
            .arg(where, reasonText(r))
            .arg(r.bytesSent)
            .arg(r.bytesTotal);
    case SendStep::Drain:
        return QStringLiteral("waiting for %1 to send everything failed: %2")
            .arg(where, reasonText(r));
    }
    return QString();
}

QString deviceProblemText(const QString& device, serial::DeviceProblem p) {
    if (p == DeviceProblem::None)
        return QString();
    return QStringLiteral("%1 is %2, not a serial port").arg(device, problemNoun(p));
}

QString sendProgressText(qint64 bytesOut, qint64 bytesTotal) {
    const qint64 percent = bytesTotal > 0 ? bytesOut * 100 / bytesTotal : 100;
    return QStringLiteral("sending: %1 of %2 bytes (%3%)")
        .arg(bytesOut)
        .arg(bytesTotal)
        .arg(percent);
}

} // namespace led::cli
