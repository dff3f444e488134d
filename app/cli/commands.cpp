#include "app/cli/commands.h"
#include "app/cli/exitcodes.h"
#include "app/cli/firmwarewords.h"
#include "app/cli/output.h"
#include "app/cli/serialwords.h"
#include "codegen/codeformat.h"
#include "codegen/codetext.h"
#include "core/presets.h"
#include "files/rawpath.h"
#include "hex/firmwarechecks.h"
#include "hex/hexfile.h"
#include "hex/intelhex.h"
#include "serial/frames.h"
#include "serial/ports.h"
#include "serial/sender.h"
#include <QFileInfo>
#include <cstdio>

namespace led::cli {

namespace ser = led::serial;

void report(const QString& message) {
    // File names that are not UTF-8, wherever they are quoted, are shown by their bytes.
    std::fprintf(stderr, "leddot-cli: %s\n", readablePath(message).toLocal8Bit().constData());
}

namespace {

// The content's code, or an exit status after reporting why there is none.
bool content(const Options& o, ContentResult* result) {
    *result = produceCode(o.content);
    if (!result->ok)
        report(result->error);
    return result->ok;
}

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

int sendBytes(const Options& o, const QString& frameText) {
    if (!ser::parseBaudRate(o.baud)) {
        report(QStringLiteral("bad baud rate: %1").arg(o.baud));
        return kExitUsage;
    }
    QString device;
    int exitCode = kExitOk;
    if (!resolvePort(o.port, &device, &exitCode))
        return exitCode;
    const ser::SendResult r =
        ser::sendFrame(device, o.port.trimmed(), o.baud, ser::frameBytes(frameText), {});
    if (!r.ok) {
        report(sendFailureText(r));
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace

int runCode(const Options& o) {
    ContentResult c;
    if (!content(o, &c))
        return kExitFailed;
    QByteArray bytes;
    switch (o.format) {
    case Format::Asm:
        bytes = formattedCodeText(c.codeHex, o.codeFormat).toUtf8();
        break;
    case Format::C51:
        bytes = formattedC51(formattedCodeText(c.codeHex, o.codeFormat), o.codeFormat).toUtf8();
        break;
    case Format::Hex:
        bytes = c.codeHex.toUtf8();
        break;
    case Format::Bin:
        bytes = exportBytes(c.codeHex, o.codeFormat);
        break;
    }
    QString error;
    if (!writeOutput(o.out, bytes, &error)) {
        report(error);
        return kExitFailed;
    }
    return kExitOk;
}

QStringList hardwareWarnings(FirmwareKind kind, int preset, const QString& codeHex) {
    QStringList warnings;
    for (const FirmwareWarning& w :
         firmwareWarnings(kind, presetRows(preset), presetCols(preset), int(codeHex.size() / 2)))
        warnings << firmwareWarningText(w);
    return warnings;
}

int runFirmware(const Options& o) {
    ContentResult c;
    if (!content(o, &c))
        return kExitFailed;
    const QStringList warnings =
        hardwareWarnings(firmwareKindAt(o.kind), o.content.preset, c.codeHex);
    for (const QString& w : warnings)
        report(QStringLiteral("warning: ") + w);
    if (o.strict && !warnings.isEmpty()) {
        report(QStringLiteral("--strict: no firmware file written"));
        return kExitFailed;
    }
    const HexBuild build = buildFirmwareHex(firmwareKindAt(o.kind), c.codeHex);
    if (!build.ok) {
        report(QStringLiteral("the data (%1 bytes) is too long for a firmware file: at most %2 "
                              "bytes fit")
                   .arg(c.codeHex.size() / 2)
                   .arg(firmwareLayout(firmwareKindAt(o.kind)).maxDataBytes()));
        return kExitFailed;
    }
    QString error;
    if (!writeOutput(o.out, hexFileBytes(build.text), &error)) {
        report(error);
        return kExitFailed;
    }
    return kExitOk;
}

int runSend(const Options& o) {
    ContentResult c;
    if (!content(o, &c))
        return kExitFailed;
    // The display that listens to these frames is the receiving strip (kind 4).
    const QList<FirmwareWarning> warnings =
        receivingWarnings(c.rows, c.orientation, int(c.codeHex.size() / 2));
    for (const FirmwareWarning& w : warnings)
        report(QStringLiteral("warning: ") + firmwareWarningText(w));
    if (o.strict && !warnings.isEmpty()) {
        report(QStringLiteral("--strict: nothing sent"));
        return kExitFailed;
    }
    return sendBytes(o, ser::dataFrameText(o.segment, c.codeHex));
}

int runErase(const Options& o) {
    return sendBytes(o, ser::eraseFrameText());
}

} // namespace led::cli
