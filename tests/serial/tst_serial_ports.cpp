// Port numbers, the port mapping with its console filter, the probe, and the machine's own
// terminals that are no ports. Only pseudo-terminals and paths that do not exist are opened
// here; the consoles are only looked at by stat().
#include "pty_pair.h"
#include "serial/deviceproblem.h"
#include "serial/ports.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <sys/ioctl.h>

using namespace led::serial;

class TestSerialPorts : public QObject {
    Q_OBJECT
  private slots:
    void portNumber_data();
    void portNumber();
    void portItemAndMessages();
    void mappingOrderAndConsoleFilter();
    void mappingWithoutConsoleFile();
    void mappingAtMostSixteen();
    void consoleDevicesParsing();
    void consoleDeviceByAnyName();
    void terminalsByName_data();
    void terminalsByName();
    void terminalsByDeviceNumber_data();
    void terminalsByDeviceNumber();
    void terminalsByStat();
    void probeLeavesTermiosUnchanged();
    void probeMissingAndNonDevicePaths();
    void probeRefusesConsoleDevice();
    void scanListsOpenablePorts();
    void sysfsListingOfDevices();

  private:
    static QString writeConsoleFile(const QTemporaryDir& dir, const QByteArray& content) {
        const QString path = dir.filePath(QStringLiteral("active"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(content);
        return path;
    }
};

void TestSerialPorts::portNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number"); // 0: refused
    QTest::newRow("COM 3") << "COM 3" << 3;
    QTest::newRow("COM 1") << "COM 1" << 1;
    QTest::newRow("COM 16") << "COM 16" << 16;
    QTest::newRow("COM 17") << "COM 17" << 0;
    QTest::newRow("COM 0") << "COM 0" << 0;
    QTest::newRow("COM x") << "COM x" << 0;
    QTest::newRow("COM 3abc") << "COM 3abc" << 0;
    QTest::newRow("COM /dev/sda") << "COM /dev/sda" << 0;
    QTest::newRow("COM /dev/ttyS0") << "COM /dev/ttyS0" << 0;
    QTest::newRow("/dev/ttyUSB0") << "/dev/ttyUSB0" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("COM") << "COM" << 0;
    QTest::newRow("COM blank") << "COM " << 0;
    QTest::newRow("leading spaces") << "COM    7" << 7;
    QTest::newRow("no space") << "COM7" << 7;
    QTest::newRow("trailing space") << "COM 7 " << 7;
    QTest::newRow("leading zero") << "COM 03" << 3;
    QTest::newRow("negative") << "COM -3" << 0;
    QTest::newRow("plus") << "COM +3" << 0;
    QTest::newRow("decimal") << "COM 3.0" << 0;
    QTest::newRow("fullwidth digit") << QStringLiteral("COM ３") << 0;
    QTest::newRow("huge") << "COM 99999999999999999999" << 0;
    QTest::newRow("inner space") << "COM 1 2" << 0;
}

void TestSerialPorts::portNumber() {
    QFETCH(QString, text);
    QFETCH(int, number);
    const PortNumber p = led::serial::parsePortNumber(text);
    if (number == 0) {
        QVERIFY(!p.ok());
        QCOMPARE(p.number, 0);
        // The window's words for these are in tests/ui/tst_windowwords.
        if (text.isEmpty()) {
            QCOMPARE(p.error, PortNumberError::NoneChosen);
        } else {
            QCOMPARE(p.error, PortNumberError::Invalid);
            QCOMPARE(p.text, text);
        }
    } else {
        QVERIFY2(p.ok(), qPrintable(p.text));
        QCOMPARE(p.number, number);
    }
}

void TestSerialPorts::portItemAndMessages() {
    QCOMPARE(led::serial::portItemText(3), QStringLiteral("COM 3"));
    QCOMPARE(led::serial::parsePortNumber(led::serial::portItemText(16)).number, 16);
    const PortNumber bad = led::serial::parsePortNumber("COM 17");
    QCOMPARE(bad.error, PortNumberError::Invalid);
    QCOMPARE(bad.text, QStringLiteral("COM 17"));
    QCOMPARE(led::serial::parsePortNumber("").error, PortNumberError::NoneChosen);
    QCOMPARE(led::serial::parsePortNumber("  ").error, PortNumberError::NoneChosen);
    // A device is typed as its absolute path, and only so.
    QCOMPARE(led::serial::typedDevicePath(" /dev/pts/3 "), QStringLiteral("/dev/pts/3"));
    for (const char* text : {"COM 3", "COM /dev/sda", "ttyUSB0", "dev/ttyUSB0", "", "  "})
        QVERIFY2(led::serial::typedDevicePath(QString::fromLatin1(text)).isEmpty(), text);
}

void TestSerialPorts::mappingOrderAndConsoleFilter() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString console = writeConsoleFile(dir, "tty0 ttyS0\n");
    const QStringList listed = {"/dev/ttyUSB0", "/dev/ttyS10",  "/dev/ttyS2", "/dev/ttyS0",
                                "/dev/tty0",    "/dev/ttyACM0", "/dev/ttyS2", "/dev/ttyS1"};
    const PortMap map{filterAndSortDevices(listed, console)};
    QCOMPARE(map.devices, (QStringList{"/dev/ttyACM0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS10",
                                       "/dev/ttyUSB0"}));
    QCOMPARE(map.count(), 5);
    QCOMPARE(map.deviceFor(1), QStringLiteral("/dev/ttyACM0"));
    QCOMPARE(map.deviceFor(3), QStringLiteral("/dev/ttyS2"));
    QCOMPARE(map.deviceFor(5), QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(map.deviceFor(6).isEmpty());
    QVERIFY(map.deviceFor(0).isEmpty());
    QVERIFY(map.deviceFor(-1).isEmpty());
    QVERIFY(map.deviceFor(17).isEmpty());
    for (int n = 1; n <= 16; ++n) {
        QVERIFY(map.deviceFor(n) != QStringLiteral("/dev/ttyS0"));
        QVERIFY(map.deviceFor(n) != QStringLiteral("/dev/tty0"));
    }
    // Port box text -> number -> device, as the window does it.
    QCOMPARE(map.deviceFor(led::serial::parsePortNumber("COM 2").number),
             QStringLiteral("/dev/ttyS1"));
    QVERIFY(map.deviceFor(led::serial::parsePortNumber("COM /dev/sda").number).isEmpty());
}

void TestSerialPorts::mappingWithoutConsoleFile() {
    QTemporaryDir dir;
    const QStringList listed = {"/dev/ttyS1", "/dev/ttyS0"};
    QCOMPARE(filterAndSortDevices(listed, dir.filePath("missing")),
             (QStringList{"/dev/ttyS0", "/dev/ttyS1"}));
    const QString console = writeConsoleFile(dir, "ttyS1"); // no newline
    QCOMPARE(filterAndSortDevices(listed, console), QStringList{"/dev/ttyS0"});
}

void TestSerialPorts::mappingAtMostSixteen() {
    QStringList listed;
    for (int i = 19; i >= 0; --i)
        listed << QStringLiteral("/dev/ttyUSB%1").arg(i);
    QTemporaryDir dir;
    const PortMap map{filterAndSortDevices(listed, writeConsoleFile(dir, ""))};
    QCOMPARE(map.devices.size(), 20);
    QCOMPARE(map.count(), 16);
    QCOMPARE(map.deviceFor(1), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(map.deviceFor(16), QStringLiteral("/dev/ttyUSB15"));
    QVERIFY(map.deviceFor(17).isEmpty());
    QCOMPARE(PortMap{}.count(), 0);
    QVERIFY(PortMap{}.deviceFor(1).isEmpty());
}

void TestSerialPorts::consoleDevicesParsing() {
    QTemporaryDir dir;
    QCOMPARE(consoleDevices(writeConsoleFile(dir, "tty0 ttyS0\n")),
             (QStringList{"/dev/tty0", "/dev/ttyS0"}));
    QCOMPARE(consoleDevices(writeConsoleFile(dir, "  ttyAMA0\t hvc0 \n")),
             (QStringList{"/dev/ttyAMA0", "/dev/hvc0"}));
    QVERIFY(consoleDevices(dir.filePath("nothing-here")).isEmpty());
}

// leddot-cli refuses a --port that is the console, whatever path names it; it only looks at the
// device numbers, so a pseudo-terminal can stand in for the console.
void TestSerialPorts::consoleDeviceByAnyName() {
    QTemporaryDir dir;
    PtyPair console, other;
    QVERIFY(console.ok() && other.ok());
    const QString active = writeConsoleFile(dir, console.slavePath().toLocal8Bit() + "\n");
    QVERIFY(isConsoleDevice(console.slavePath(), active));
    const QString link = dir.filePath(QStringLiteral("by-id-link"));
    QVERIFY(QFile::link(console.slavePath(), link));
    QVERIFY(isConsoleDevice(link, active));
    QVERIFY(!isConsoleDevice(other.slavePath(), active));
    QVERIFY(isConsoleDevice(QStringLiteral("/dev/console"), active));
    QVERIFY(!isConsoleDevice(active, active)); // a regular file
    QVERIFY(!isConsoleDevice(dir.filePath(QStringLiteral("missing")), active));
    // Without a console file only /dev/console itself is the console.
    QVERIFY(!isConsoleDevice(console.slavePath(), dir.filePath(QStringLiteral("none"))));
}

// The machine's terminals are told by their names first, whether or not they exist here.
void TestSerialPorts::terminalsByName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<DeviceProblem>("problem");
    using enum DeviceProblem;
    QTest::newRow("tty0") << "/dev/tty0" << VirtualConsole;
    QTest::newRow("tty7") << "/dev/tty7" << VirtualConsole;
    QTest::newRow("tty63") << "/dev/tty63" << VirtualConsole;
    QTest::newRow("dotted tty1") << "/dev/./tty1" << VirtualConsole;
    QTest::newRow("double slash") << "/dev//tty2" << VirtualConsole;
    QTest::newRow("tty") << "/dev/tty" << OwnTerminal;
    QTest::newRow("console") << "/dev/console" << SystemConsole;
    QTest::newRow("vcs") << "/dev/vcs" << ConsoleMemory;
    QTest::newRow("vcsa1") << "/dev/vcsa1" << ConsoleMemory;
    QTest::newRow("vcsu3") << "/dev/vcsu3" << ConsoleMemory;
    QTest::newRow("console file, by name") << "/dev/ttyS3" << SystemConsole;
    QTest::newRow("ttyS1") << "/dev/ttyS1" << None;
    QTest::newRow("ttyUSB0") << "/dev/ttyUSB0" << None;
    QTest::newRow("ttyACM0") << "/dev/ttyACM0" << None;
    QTest::newRow("ttyAMA0") << "/dev/ttyAMA0" << None;
    QTest::newRow("tty0 elsewhere") << "/tmp/tty0" << None;
    QTest::newRow("ttyx") << "/dev/ttyx" << None;
}

void TestSerialPorts::terminalsByName() {
    QFETCH(QString, path);
    QFETCH(DeviceProblem, problem);
    QTemporaryDir dir;
    // A console file that names a port that is not the screen.
    const QString console = writeConsoleFile(dir, "ttyS3\n");
    QCOMPARE(serialDeviceProblem(path, console), problem);
}

void TestSerialPorts::terminalsByDeviceNumber_data() {
    QTest::addColumn<unsigned>("major");
    QTest::addColumn<unsigned>("minor");
    QTest::addColumn<DeviceProblem>("problem");
    using enum DeviceProblem;
    QTest::newRow("tty0") << 4u << 0u << VirtualConsole;
    QTest::newRow("tty63") << 4u << 63u << VirtualConsole;
    QTest::newRow("ttyS0") << 4u << 64u << None;
    QTest::newRow("tty") << 5u << 0u << OwnTerminal;
    QTest::newRow("console") << 5u << 1u << SystemConsole;
    QTest::newRow("ptmx") << 5u << 2u << None;
    QTest::newRow("vcs1") << 7u << 1u << ConsoleMemory;
    QTest::newRow("vcsa1") << 7u << 129u << ConsoleMemory;
    QTest::newRow("pts/3") << 136u << 3u << None;
    QTest::newRow("ttyACM0") << 166u << 0u << None;
    QTest::newRow("ttyUSB0") << 188u << 0u << None;
}

void TestSerialPorts::terminalsByDeviceNumber() {
    QFETCH(unsigned, major);
    QFETCH(unsigned, minor);
    QFETCH(DeviceProblem, problem);
    QCOMPARE(deviceNumberProblem(major, minor), problem);
}

// Under another name (a link, as /dev/serial/by-id/... are), the device numbers tell; stat()
// follows the link and opens nothing. A pseudo-terminal stays a port.
void TestSerialPorts::terminalsByStat() {
    QTemporaryDir dir;
    const QString noConsole = dir.filePath(QStringLiteral("none"));
    PtyPair pty;
    QVERIFY(pty.ok());
    QCOMPARE(serialDeviceProblem(pty.slavePath(), noConsole), DeviceProblem::None);
    const QString toPty = dir.filePath(QStringLiteral("adapter"));
    QVERIFY(QFile::link(pty.slavePath(), toPty));
    QCOMPARE(serialDeviceProblem(toPty, noConsole), DeviceProblem::None);
    // The pty named in the console file is the console.
    const QString active = writeConsoleFile(dir, pty.slavePath().toLocal8Bit() + "\n");
    QCOMPARE(serialDeviceProblem(toPty, active), DeviceProblem::SystemConsole);

    const struct {
        const char* target;
        DeviceProblem problem;
    } links[] = {{"/dev/tty0", DeviceProblem::VirtualConsole},
                 {"/dev/tty", DeviceProblem::OwnTerminal},
                 {"/dev/console", DeviceProblem::SystemConsole},
                 {"/dev/vcs", DeviceProblem::ConsoleMemory}};
    int looked = 0;
    for (const auto& l : links) {
        const QString target = QString::fromLatin1(l.target);
        if (!QFileInfo(target).exists())
            continue;
        const QString link = dir.filePath(QStringLiteral("port%1").arg(looked++));
        QVERIFY(QFile::link(target, link));
        QCOMPARE(serialDeviceProblem(link, noConsole), l.problem);
    }
    if (looked == 0)
        QSKIP("no console devices here to link to");
}

static bool sameTermios(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

void TestSerialPorts::probeLeavesTermiosUnchanged() {
    PtyPair pty;
    QVERIFY(pty.ok());
    // Give the slave distinctive settings: not raw, 1200 baud, 7E2, VMIN 5.
    termios t{};
    QCOMPARE(tcgetattr(pty.slaveFd(), &t), 0);
    t.c_cflag = (t.c_cflag & ~(CSIZE | PARODD)) | CS7 | PARENB | CSTOPB;
    t.c_lflag |= ICANON | ECHO;
    t.c_cc[VMIN] = 5;
    cfsetispeed(&t, B1200);
    cfsetospeed(&t, B1200);
    QCOMPARE(tcsetattr(pty.slaveFd(), TCSANOW, &t), 0);
    termios before{};
    QCOMPARE(tcgetattr(pty.slaveFd(), &before), 0);

    QTemporaryDir dir;
    const QString console = writeConsoleFile(dir, "tty0 ttyS0\n");
    QVERIFY(probePort(pty.slavePath(), console));
    QVERIFY(probePort(pty.slavePath(), console)); // and again: still openable

    termios after{};
    QCOMPARE(tcgetattr(pty.slaveFd(), &after), 0);
    QVERIFY(sameTermios(before, after));
    int flags = 0;
    QCOMPARE(ioctl(pty.slaveFd(), TIOCGEXCL, &flags), 0);
    QCOMPARE(flags, 0);                   // not left in exclusive mode
    QVERIFY(pty.drainMaster().isEmpty()); // nothing written
}

void TestSerialPorts::probeMissingAndNonDevicePaths() {
    QTemporaryDir dir;
    const QString console = writeConsoleFile(dir, "tty0 ttyS0\n");
    QVERIFY(!probePort(QStringLiteral("/dev/leddot-no-such-port"), console));
    QVERIFY(!probePort(QString(), console));
    QVERIFY(!probePort(QStringLiteral("COM 3"), console));
    QFile plain(dir.filePath("plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(!probePort(plain.fileName(), console)); // not below /dev/
    QVERIFY(!probePort(QStringLiteral("/dev/../") + plain.fileName().mid(1), console));
}

void TestSerialPorts::probeRefusesConsoleDevice() {
    PtyPair pty;
    QVERIFY(pty.ok());
    QTemporaryDir dir;
    // Pretend the pty is the console: it must not be opened nor listed.
    const QString name = pty.slavePath().mid(QStringLiteral("/dev/").size());
    const QString console = writeConsoleFile(dir, "tty0 " + name.toLocal8Bit() + "\n");
    QVERIFY(!probePort(pty.slavePath(), console));
    QVERIFY(filterAndSortDevices({pty.slavePath()}, console).isEmpty());
}

void TestSerialPorts::scanListsOpenablePorts() {
    PtyPair a, b;
    QVERIFY(a.ok() && b.ok());
    QTemporaryDir dir;
    const QString console = writeConsoleFile(dir, "tty0 ttyS0\n");
    const PortMap map{{a.slavePath(), QStringLiteral("/dev/leddot-no-such-port"), b.slavePath()}};
    QCOMPARE(scanPortItems(map, console), (QStringList{"COM 1", "COM 3"}));
    QCOMPARE(scanPortItems(PortMap{}, console), QStringList{});
}

void TestSerialPorts::sysfsListingOfDevices() {
    // A fake /sys/class/tty: only entries with a device behind them count, and
    // UART slots without a chip (type 0) are left out; nothing is opened.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString sys = dir.filePath(QStringLiteral("tty"));
    auto entry = [&](const QString& name, bool device, const QByteArray& type) {
        QVERIFY(QDir().mkpath(sys + '/' + name + (device ? "/device" : "")));
        if (!type.isEmpty()) {
            QFile f(sys + '/' + name + "/type");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(type);
        }
    };
    entry(QStringLiteral("ttyS0"), true, "4\n");
    entry(QStringLiteral("ttyS1"), true, "0\n");
    entry(QStringLiteral("ttyS2"), true, "4\n");
    entry(QStringLiteral("ttyUSB0"), true, QByteArray());
    entry(QStringLiteral("ttyACM0"), true, QByteArray());
    entry(QStringLiteral("tty0"), false, QByteArray());
    entry(QStringLiteral("ptmx"), false, QByteArray());
    QStringList listed = sysfsSerialDevices(sys);
    listed.sort();
    QCOMPARE(listed, (QStringList{"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS2", "/dev/ttyUSB0"}));
    const QString console = writeConsoleFile(dir, "tty0 ttyS0\n");
    QCOMPARE(systemSerialDevices(console, sys),
             (QStringList{"/dev/ttyACM0", "/dev/ttyS2", "/dev/ttyUSB0"}));
}

QTEST_GUILESS_MAIN(TestSerialPorts)
#include "tst_serial_ports.moc"
