#include "app/cli/portsend.h"
#include "app/cli/report.h"
#include "app/cli/serialwords.h"
#include "serial/frames.h"
#include "serial/ports.h"
#include "serial/sender.h"
#include <QCommandLineParser>
#include <QFileInfo>

namespace led::cli {

namespace ser = led::serial;

namespace {

// The device for --port: a path as given, or the n-th serial device for "COM n".
bool resolvePort(const QString& port, QString* device, int* exitCode) {
    if (port.trimmed().startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) {
        const ser::PortNumber n = ser::parsePortNumber(port.trimmed().toUpper());
        if (!n.ok()) {
            report(QStringLiteral("bad port number: %1 (COM 1 to COM 16)").arg(port));
            *exitCode = kExitUsage;
            return false;
        }
        *device = ser::PortMap{ser::systemSerialDevices()}.deviceFor(n.number);
        if (device->isEmpty()) {
            report(QStringLiteral("no serial device for %1").arg(port.trimmed()));
            *exitCode = kExitFailed;
            return false;
        }
        return true;
    }
    *device = port;
    if (!QFileInfo::exists(port)) {
        report(QStringLiteral("no such port: %1").arg(port));
        *exitCode = kExitFailed;
        return false;
    }
    // Frames written there would land on the system console, as the window's list knows.
    if (ser::isConsoleDevice(port)) {
        report(QStringLiteral("%1 is the system console, not a port for a display").arg(port));
        *exitCode = kExitFailed;
        return false;
    }
    return true;
}

} // namespace

Outcome readPort(const QCommandLineParser& parser, const QString& command, PortSettings* port) {
    if (!isSet(parser, Opt::Port))
        return usageError(QStringLiteral("%1 needs --port").arg(command));
    port->port = value(parser, Opt::Port);
    port->baud = value(parser, Opt::Baud);
    return {};
}

int sendFrameText(const PortSettings& port, const QString& frameText) {
    if (!ser::parseBaudRate(port.baud)) {
        report(QStringLiteral("bad baud rate: %1").arg(port.baud));
        return kExitUsage;
    }
    QString device;
    int exitCode = kExitOk;
    if (!resolvePort(port.port, &device, &exitCode))
        return exitCode;
    const ser::SendResult r =
        ser::sendFrame(device, port.port.trimmed(), port.baud, ser::frameBytes(frameText), {});
    if (!r.ok) {
        report(sendFailureText(r));
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace led::cli
