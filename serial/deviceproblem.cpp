#include "serial/deviceproblem.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace led::serial {

namespace {

DeviceProblem problemByName(const QString& device) {
    const QString path = QDir::cleanPath(device);
    if (path == QLatin1String("/dev/tty"))
        return DeviceProblem::OwnTerminal;
    if (path == QLatin1String("/dev/console"))
        return DeviceProblem::SystemConsole;
    static const QRegularExpression virtualConsole(QStringLiteral("^/dev/tty[0-9]+$"));
    if (virtualConsole.match(path).hasMatch())
        return DeviceProblem::VirtualConsole;
    static const QRegularExpression screenMemory(QStringLiteral("^/dev/vcs[au]?[0-9]*$"));
    if (screenMemory.match(path).hasMatch())
        return DeviceProblem::ConsoleMemory;
    return DeviceProblem::None;
}

} // namespace

DeviceProblem deviceNumberProblem(unsigned major, unsigned minor) {
    if (major == 4 && minor < 64)
        return DeviceProblem::VirtualConsole;
    if (major == 5 && minor == 0)
        return DeviceProblem::OwnTerminal;
    if (major == 5 && minor == 1)
        return DeviceProblem::SystemConsole;
    if (major == 7)
        return DeviceProblem::ConsoleMemory;
    return DeviceProblem::None;
}

DeviceProblem serialDeviceProblem(const QString& device, const QString& consoleActivePath) {
    if (const DeviceProblem p = problemByName(device); p != DeviceProblem::None)
        return p;
    struct stat st {};
    if (::stat(QFile::encodeName(device).constData(), &st) == 0 && S_ISCHR(st.st_mode)) {
        if (const DeviceProblem p = deviceNumberProblem(major(st.st_rdev), minor(st.st_rdev));
            p != DeviceProblem::None)
            return p;
    }
    if (consoleDevices(consoleActivePath).contains(QDir::cleanPath(device)) ||
        isConsoleDevice(device, consoleActivePath))
        return DeviceProblem::SystemConsole;
    return DeviceProblem::None;
}

} // namespace led::serial
