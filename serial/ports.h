// Serial ports: port numbers from the port box, the mapping of port numbers
// 1..16 onto the system's serial devices, and the side-effect-free probe of the
// start-up scan.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace led::serial {

inline constexpr int kMaxPortNumber = 16;
inline const QString kConsoleActivePath = QStringLiteral("/sys/class/tty/console/active");

// Why the port box text names no port. The window words it (ui/serialwords.*).
enum class PortNumberError {
    None,
    NoneChosen, // the box is empty
    Invalid,    // anything but COM 1 to COM 16 (text)
};

// The port number in the port box text, or why there is none.
struct PortNumber {
    int number = 0; // 1..16 when ok()
    PortNumberError error = PortNumberError::None;
    QString text; // Invalid: the port box text, as given
    bool ok() const { return error == PortNumberError::None; }
};

// The port number is the integer value of the text from its fourth character
// on ("COM 3" -> 3), leading (and trailing) spaces ignored. Only a whole number
// written with the digits 0-9 and from 1 to 16 is accepted; anything else
// ("COM 17", "COM 0", "COM x", "COM 3abc", "COM /dev/sda", "") is refused. The
// text is never used as a device path (a path is typed on its own: typedDevicePath).
PortNumber parsePortNumber(const QString& portBoxText);

// A device typed into the port box in place of a port number: an absolute path such as
// "/dev/ttyUSB0" or a pseudo-terminal's "/dev/pts/3", spaces around it ignored; empty when the
// text is not one ("COM 3", "ttyUSB0"). Whether it is a port at all is the sender's to tell.
QString typedDevicePath(const QString& portBoxText);

// The port box item for a port number: "COM " followed by n.
QString portItemText(int n);

// Port numbers 1..16 on a list of devices: n = 1 is devices[0], and so on.
struct PortMap {
    QStringList devices; // system locations such as "/dev/ttyUSB0", in port order

    // Device for port number n, or an empty string when n is outside 1..16 or
    // there is no n-th device.
    QString deviceFor(int n) const;
    // Number of port numbers in use: min(devices.size(), 16).
    int count() const;
};

// Devices named in the console file (e.g. "tty0 ttyS0" -> "/dev/tty0",
// "/dev/ttyS0"); empty when the file cannot be read.
QStringList consoleDevices(const QString& consoleActivePath = kConsoleActivePath);

// The given system locations without the console devices and duplicates,
// sorted by system location (digit runs compared as numbers, so ttyS2 comes
// before ttyS10).
QStringList filterAndSortDevices(const QStringList& systemLocations,
                                 const QString& consoleActivePath = kConsoleActivePath);

inline const QString kSysClassTty = QStringLiteral("/sys/class/tty");

// Serial devices as the kernel lists them under sysClassTty, without opening
// any of them: ttys backed by a hardware device (USB adapters, CDC boards, UARTs),
// less UART slots with no chip behind them (their "type" reads 0). Qt's own
// enumeration opens 8250 ports to check them, which would touch the console.
QStringList sysfsSerialDevices(const QString& sysClassTty = kSysClassTty);

// The serial devices of sysfsSerialDevices, filtered and sorted as by
// filterAndSortDevices.
QStringList systemSerialDevices(const QString& consoleActivePath = kConsoleActivePath,
                                const QString& sysClassTty = kSysClassTty);

// Whether device is the system console: /dev/console or a device named in the console file,
// by whatever path (a symbolic link, /dev/serial/by-id/...). Compares the device numbers
// without opening anything.
bool isConsoleDevice(const QString& device, const QString& consoleActivePath = kConsoleActivePath);

// Probe of the start-up scan: true when the device opens. Opens it with
// open(O_RDWR | O_NOCTTY | O_NONBLOCK) and closes it again at once; no
// setting of the device (termios, modem lines by ioctl, locks) is touched.
// Refuses (false, without opening) anything that is not below /dev/ and any
// device named in the console file.
bool probePort(const QString& device, const QString& consoleActivePath = kConsoleActivePath);

// The start-up scan: for n = 1..16 with a device in `map`, probe it
// and list "COM n" for those that open, in order.
QStringList scanPortItems(const PortMap& map,
                          const QString& consoleActivePath = kConsoleActivePath);
// The same scan with another probe (the window's goes through its platform).
QStringList scanPortItems(const PortMap& map, const std::function<bool(const QString&)>& probe);

} // namespace led::serial
