#include "serial/ports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace led::serial {

namespace {

bool isAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// "Natural" order of system locations: runs of digits compare as numbers.
bool naturalLess(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isAsciiDigit(a[i]) && isAsciiDigit(b[j])) {
            qsizetype ie = i, je = j;
            while (ie < a.size() && isAsciiDigit(a[ie]))
                ++ie;
            while (je < b.size() && isAsciiDigit(b[je]))
                ++je;
            // Compare the digit runs as numbers without overflow: strip
            // leading zeros, then by length, then lexically.
            QStringView da = QStringView(a).mid(i, ie - i);
            QStringView db = QStringView(b).mid(j, je - j);
            while (da.size() > 1 && da.front() == u'0')
                da = da.mid(1);
            while (db.size() > 1 && db.front() == u'0')
                db = db.mid(1);
            if (da.size() != db.size())
                return da.size() < db.size();
            if (const int c = da.compare(db); c != 0)
                return c < 0;
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    return a < b; // same natural key: plain order keeps the sort strict
}

} // namespace

PortNumber parsePortNumber(const QString& portBoxText) {
    PortNumber r;
    const QString rest = portBoxText.mid(3).trimmed();
    bool digitsOnly = !rest.isEmpty() && rest.size() <= 4;
    for (QChar c : rest)
        digitsOnly = digitsOnly && isAsciiDigit(c);
    const int n = digitsOnly ? rest.toInt() : 0;
    if (digitsOnly && n >= 1 && n <= kMaxPortNumber) {
        r.number = n;
        return r;
    }
    if (portBoxText.trimmed().isEmpty()) {
        r.error = PortNumberError::NoneChosen;
    } else {
        r.error = PortNumberError::Invalid;
        r.text = portBoxText;
    }
    return r;
}

QString typedDevicePath(const QString& portBoxText) {
    const QString path = portBoxText.trimmed();
    return path.startsWith(u'/') ? path : QString();
}

QString portItemText(int n) {
    return QStringLiteral("COM ") + QString::number(n);
}

QString PortMap::deviceFor(int n) const {
    if (n < 1 || n > kMaxPortNumber || n > devices.size())
        return QString();
    return devices.at(n - 1);
}

int PortMap::count() const {
    return static_cast<int>(std::min<qsizetype>(devices.size(), kMaxPortNumber));
}

QStringList consoleDevices(const QString& consoleActivePath) {
    QFile f(consoleActivePath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLocal8Bit(f.read(4096));
    QStringList out;
    for (const QString& name :
         text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        out << (name.startsWith(u'/') ? name : QStringLiteral("/dev/") + name);
    return out;
}

QStringList filterAndSortDevices(const QStringList& systemLocations,
                                 const QString& consoleActivePath) {
    const QStringList console = consoleDevices(consoleActivePath);
    QStringList out;
    for (const QString& loc : systemLocations) {
        if (loc.isEmpty() || console.contains(loc) || out.contains(loc))
            continue;
        out << loc;
    }
    std::sort(out.begin(), out.end(), naturalLess);
    return out;
}

QStringList sysfsSerialDevices(const QString& sysClassTty) {
    QStringList devices;
    const QDir dir(sysClassTty);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        const QString entry = dir.filePath(name);
        // Virtual consoles and pseudo-terminals have no device behind them.
        if (!QFileInfo(entry + QStringLiteral("/device")).exists())
            continue;
        QFile type(entry + QStringLiteral("/type"));
        if (type.open(QIODevice::ReadOnly) && type.readAll().trimmed() == "0")
            continue;
        devices << QStringLiteral("/dev/") + name;
    }
    return devices;
}

QStringList systemSerialDevices(const QString& consoleActivePath, const QString& sysClassTty) {
    return filterAndSortDevices(sysfsSerialDevices(sysClassTty), consoleActivePath);
}

bool isConsoleDevice(const QString& device, const QString& consoleActivePath) {
    struct stat given {};
    if (::stat(QFile::encodeName(device).constData(), &given) != 0 || !S_ISCHR(given.st_mode))
        return false;
    QStringList consoles = consoleDevices(consoleActivePath);
    consoles << QStringLiteral("/dev/console");
    for (const QString& console : consoles) {
        struct stat st {};
        if (::stat(QFile::encodeName(console).constData(), &st) == 0 && S_ISCHR(st.st_mode) &&
            st.st_rdev == given.st_rdev)
            return true;
    }
    return false;
}

bool probePort(const QString& device, const QString& consoleActivePath) {
    if (!device.startsWith(QStringLiteral("/dev/")) || device.contains(QStringLiteral("/../")))
        return false;
    if (consoleDevices(consoleActivePath).contains(device))
        return false;
    const QByteArray path = QFile::encodeName(device);
    int fd;
    do {
        fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

QStringList scanPortItems(const PortMap& map, const QString& consoleActivePath) {
    return scanPortItems(map, [&consoleActivePath](const QString& dev) {
        return probePort(dev, consoleActivePath);
    });
}

QStringList scanPortItems(const PortMap& map, const std::function<bool(const QString&)>& probe) {
    QStringList items;
    for (int n = 1; n <= map.count(); ++n) {
        const QString dev = map.deviceFor(n);
        if (!dev.isEmpty() && probe(dev))
            items << portItemText(n);
    }
    return items;
}

} // namespace led::serial
