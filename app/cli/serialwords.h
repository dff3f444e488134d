#pragma once
// Why a frame was not sent, in the command line's words.
#include "serial/sender.h"
#include <QString>

namespace led::cli {

// The message for a failed send, naming the port and its device; empty when sent.
QString sendFailureText(const serial::SendResult& r);

} // namespace led::cli
