#pragma once
// Why a frame was not sent, in the window's words.
#include "serial/deviceproblem.h"
#include "serial/ports.h"
#include "serial/sender.h"
#include <QString>

namespace led {

// The message box text for a failed send, naming the port and its device; empty when sent.
QString sendFailureText(const serial::SendResult& r);

// Why the port box names no port; empty when it names one.
QString portNumberText(const serial::PortNumber& n);

// Why a typed device path is no port for a display (serial::serialDeviceProblem): "“/dev/tty0”
// 是本机的虚拟控制台（文字屏幕），不是串口，不能向它发送数据。"; empty for DeviceProblem::None.
QString deviceProblemText(const QString& device, serial::DeviceProblem p);

} // namespace led
