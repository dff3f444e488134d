#pragma once
// The serial port of send and erase: --port and --baud, and one frame sent through them.
#include "app/cli/command.h"

namespace led::cli {

struct PortSettings {
    QString port; // a device path, or "COM n"
    QString baud = QStringLiteral("9600");
};

inline QList<Opt> portOptions() {
    return {Opt::Port, Opt::Baud};
}

// Reads --port, which command needs, and --baud.
Outcome readPort(const QCommandLineParser& parser, const QString& command, PortSettings* port);

// Sends the frame; the exit status, after reporting on standard error.
int sendFrameText(const PortSettings& port, const QString& frameText);

} // namespace led::cli
