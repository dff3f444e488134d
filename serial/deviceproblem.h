// Devices that are this machine's own terminals, not lines to a display: a frame written
// there lands on a screen. Told by the path and by the device numbers, without opening
// anything, so that the window and leddot-cli can refuse a typed path before sending.
#pragma once

#include "serial/ports.h"
#include <QString>

namespace led::serial {

enum class DeviceProblem {
    None,
    VirtualConsole, // /dev/tty0 (the console in front) or /dev/ttyN: a text screen
    ConsoleMemory,  // /dev/vcs*, /dev/vcsa*, /dev/vcsu*: a text screen's contents
    OwnTerminal,    // /dev/tty: the terminal of the program that opens it
    SystemConsole,  // /dev/console, or a device the kernel writes its messages to
};

// What keeps `device` from being a port for a display: by its name, then, if it exists, by
// its device numbers (major 4 with minor below 64: a virtual console; 5/0: /dev/tty;
// 5/1: /dev/console; 7: a screen's contents), then by the console file. Pseudo-terminals,
// USB adapters and UARTs that are not the console give None.
DeviceProblem serialDeviceProblem(const QString& device,
                                  const QString& consoleActivePath = kConsoleActivePath);

// The same rule on device numbers alone.
DeviceProblem deviceNumberProblem(unsigned major, unsigned minor);

} // namespace led::serial
