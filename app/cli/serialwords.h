#pragma once
// Why a frame was not sent, and how far a long send is, in the command line's words.
#include "serial/deviceproblem.h"
#include "serial/sender.h"
#include <QString>

namespace led::cli {

// The message for a failed send, naming the port and its device; empty when sent.
QString sendFailureText(const serial::SendResult& r);

// Why `device` is no port for a display: "/dev/tty0 is a virtual console (a text screen of
// this machine), not a serial port"; empty for DeviceProblem::None.
QString deviceProblemText(const QString& device, serial::DeviceProblem p);

// The line a long send keeps up to date on a terminal: "sending: 1200 of 3588 bytes (33%)".
QString sendProgressText(qint64 bytesOut, qint64 bytesTotal);

} // namespace led::cli
