#include "app/cli/portsend.h"
#include "app/cli/report.h"
#include "app/cli/serialwords.h"
#include "serial/deviceproblem.h"
#include "serial/frames.h"
#include "serial/ports.h"
#include "serial/sender.h"
#include <QCommandLineParser>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace led::cli {

namespace ser = led::serial;

namespace {

// A send that takes at least this long on the line shows how far it is, on a terminal.
constexpr qint64 kLongSendMs = 1000;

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
    // Frames written to one of the machine's screens would land on it: refused by name and
    // device number, before anything opens the path.
    if (const ser::DeviceProblem p = ser::serialDeviceProblem(port);
        p != ser::DeviceProblem::None) {
        report(deviceProblemText(port, p));
        *exitCode = kExitFailed;
        return false;
    }
    if (!QFileInfo::exists(port)) {
        report(QStringLiteral("no such port: %1").arg(port));
        *exitCode = kExitFailed;
        return false;
    }
    return true;
}

// Keeps one line on standard error up to date while a long send goes out, when standard
// error is a terminal; scripts and logs see nothing of it.
class ProgressLine {
  public:
    explicit ProgressLine(bool shown) : m_shown(shown) {}
    ~ProgressLine() { clear(); }
    void show(qint64 bytesOut, qint64 bytesTotal) {
        if (!m_shown)
            return;
        const QByteArray text = sendProgressText(bytesOut, bytesTotal).toLocal8Bit();
        std::fprintf(stderr, "\r%s", text.constData());
        std::fflush(stderr);
        m_width = std::max<qsizetype>(m_width, text.size());
    }
    void clear() {
        if (m_width == 0)
            return;
        std::fprintf(stderr, "\r%s\r", QByteArray(m_width, ' ').constData());
        std::fflush(stderr);
        m_width = 0;
    }

  private:
    bool m_shown = false;
    qsizetype m_width = 0;
};

} // namespace

Outcome readPort(const QCommandLineParser& parser, const QString& command, PortSettings* port) {
    if (!isSet(parser, Opt::Port))
        return usageError(QStringLiteral("%1 needs --port").arg(command));
    port->port = value(parser, Opt::Port);
    port->baud = value(parser, Opt::Baud);
    return {};
}

int sendFrameText(const PortSettings& port, const QString& frameText) {
    const std::optional<qint32> baud = ser::parseBaudRate(port.baud);
    if (!baud) {
        ser::SendResult refused;
        refused.step = ser::SendStep::Baud;
        refused.baudText = port.baud;
        report(sendFailureText(refused));
        return kExitUsage;
    }
    QString device;
    int exitCode = kExitOk;
    if (!resolvePort(port.port, &device, &exitCode))
        return exitCode;
    const QByteArray bytes = ser::frameBytes(frameText);
    ProgressLine progress(::isatty(STDERR_FILENO) &&
                          ser::lineTimeMs(bytes.size(), *baud) >= kLongSendMs);
    progress.show(0, bytes.size());
    const ser::SendResult r =
        ser::sendFrame(device, port.port.trimmed(), port.baud, bytes, {},
                       [&progress](qint64 out, qint64 total) { progress.show(out, total); });
    progress.clear();
    // The board stores a frame once the line has been quiet for a while; a run that follows
    // at once would otherwise add its frame to this one.
    if (r.bytesSent > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ser::kFrameGapMs));
    if (!r.ok) {
        report(sendFailureText(r));
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace led::cli
