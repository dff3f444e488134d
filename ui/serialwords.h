#pragma once
// Why a frame was not sent, in the window's words.
#include "serial/ports.h"
#include "serial/sender.h"
#include <QString>

namespace led {

// The message box text for a failed send, naming the port and its device; empty when sent.
QString sendFailureText(const serial::SendResult& r);

// Why the port box names no port; empty when it names one.
QString portNumberText(const serial::PortNumber& n);

} // namespace led
