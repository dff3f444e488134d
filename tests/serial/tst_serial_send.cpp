// Sending frames through a real pseudo-terminal pair: the library opens the
// slave device, the test reads the master side.
#include "pty_pair.h"
#include "serial/frames.h"
#include "serial/sender.h"

#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace led::serial;

namespace {
const QString kNoSuchPort = QStringLiteral("/dev/leddot-no-such-port");

// What a failed send reports, for a failing check to show. The words around these are the
// window's and the command line's (tests/ui/tst_windowwords, tests/app/tst_cli_words).
QString said(const SendResult& r) {
    return QStringLiteral("step %1, reason %2 (%3), %4 of %5 bytes sent")
        .arg(int(r.step))
        .arg(int(r.reason))
        .arg(r.systemSays)
        .arg(r.bytesSent)
        .arg(r.bytesTotal);
}

QByteArray randomBytes(int n, quint32 seed) {
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        b[i] = static_cast<char>(seed >> 16);
    }
    return b;
}
} // namespace

class TestSerialSend : public QObject {
    Q_OBJECT
  private slots:
    void sendsEraseFrame();
    void sendsDataFrames_data();
    void sendsDataFrames();
    void emptyCodeSendsHeaderOnly();
    void progressFractions();
    void largeFrameWithReader();
    void deviceBufferFullWaits();
    void portClosedAfterSend();
    void deviceVanishesMidFrame();
    void missingDevice();
    void noDeviceForPortNumber();
    void notASerialDevice();
    void badBaudRefused_data();
    void badBaudRefused();
    void baudRateParsing();
    void baudRateOddTexts_data();
    void baudRateOddTexts();
    void panelRatesTaken();
    void timeLimit_data();
    void timeLimit();
    void deviceThatNeverReadsTimesOut();
    void lineProgress();
    void terminalsRefusedUnopened_data();
    void terminalsRefusedUnopened();
    void portInUse();
    void permissionDenied();
};

void TestSerialSend::sendsEraseFrame() {
    PtyPair pty;
    QVERIFY(pty.ok());
    const SendResult r =
        sendFrame(pty.slavePath(), "COM 1", "9600", frameBytes(eraseFrameText()), {});
    QVERIFY2(r.ok, qPrintable(said(r)));
    QCOMPARE(r.step, SendStep::None);
    QCOMPARE(r.reason, SendReason::None);
    QCOMPARE(r.bytesSent, 4);
    QCOMPARE(pty.readMaster(4), QByteArray::fromHex("3333080d"));
    QVERIFY(pty.drainMaster().isEmpty()); // exactly 4 bytes
}

void TestSerialSend::sendsDataFrames_data() {
    QTest::addColumn<int>("segment");
    QTest::addColumn<QByteArray>("expected");
    const QString hex = QStringLiteral("00FFa50D0a3313");
    QTest::newRow("segment 1") << 0 << QByteArray::fromHex("3333000d00ffa50d0a3313");
    QTest::newRow("segment 8") << 7 << QByteArray::fromHex("3333070d00ffa50d0a3313");
}

void TestSerialSend::sendsDataFrames() {
    QFETCH(int, segment);
    QFETCH(QByteArray, expected);
    PtyPair pty;
    QVERIFY(pty.ok());
    const QByteArray bytes = frameBytes(dataFrameText(segment, "00FFa50D0a3313"));
    QCOMPARE(bytes, expected);
    const SendResult r = sendFrame(pty.slavePath(), "COM 2", "115200", bytes, {});
    QVERIFY2(r.ok, qPrintable(said(r)));
    // 0x0d and 0x0a pass unchanged: the line is raw.
    QCOMPARE(pty.readMaster(expected.size()), expected);
    QVERIFY(pty.drainMaster().isEmpty());
}

void TestSerialSend::emptyCodeSendsHeaderOnly() {
    PtyPair pty;
    QVERIFY(pty.ok());
    int calls = 0;
    const SendResult r =
        sendFrame(pty.slavePath(), "COM 1", "9600", frameBytes(dataFrameText(0, QString())),
                  [&](const QString&, double) { ++calls; });
    QVERIFY2(r.ok, qPrintable(said(r)));
    QCOMPARE(calls, 1); // one block
    QCOMPARE(pty.readMaster(4), QByteArray::fromHex("3333000d"));
    QVERIFY(pty.drainMaster().isEmpty());
}

void TestSerialSend::progressFractions() {
    PtyPair pty;
    QVERIFY(pty.ok());
    const QString text = dataFrameText(3, "0123456789abcdef0123"); // 20 digits
    QCOMPARE(text.size(), 28);
    const QByteArray bytes = frameBytes(text);
    QCOMPARE(bytes.size(), 14);
    QList<double> fractions;
    QList<qsizetype> arrivedBefore; // bytes on the master side when progress is called
    const SendResult r = sendFrame(pty.slavePath(), "COM 1", "9600", bytes,
                                   [&](const QString&, double f) { fractions << f; });
    QVERIFY2(r.ok, qPrintable(said(r)));
    // 14 bytes are one block.
    QCOMPARE(fractions, QList<double>{1.0 / 28.0});
    QCOMPARE(pty.readMaster(14), bytes);
}

void TestSerialSend::largeFrameWithReader() {
    PtyPair pty;
    QVERIFY(pty.ok());
    // 4 + 100000 bytes: more than the pty buffers hold, so sending must wait
    // for the reader and nothing may be lost or reordered.
    const QByteArray bytes = frameBytes(dataFrameText(5, QString())) + randomBytes(100000, 7);
    pty.startReader(bytes.size());
    qsizetype calls = 0;
    double last = 0;
    bool increasing = true;
    const SendResult r =
        sendFrame(pty.slavePath(), "COM 4", "115200", bytes, [&](const QString&, double f) {
            increasing = increasing && f > last;
            last = f;
            ++calls;
        });
    const QByteArray got = pty.stopReader();
    QVERIFY2(r.ok, qPrintable(said(r)));
    QCOMPARE(r.bytesSent, bytes.size());
    // One call per block, each at the fraction of the block's first byte.
    QCOMPARE(calls, (bytes.size() + kSendBlockBytes - 1) / kSendBlockBytes);
    QVERIFY(increasing);
    QVERIFY(last < 1.0);
    QCOMPARE(got.size(), bytes.size());
    QVERIFY(got == bytes);
}

void TestSerialSend::deviceBufferFullWaits() {
    // Nobody reads until the last block has been handed to the sender: the
    // pty's buffers (about 64 KiB) fill up and the device takes no more bytes
    // for a while, as a slow line would. The sender must wait, not fail, and
    // lose nothing.
    PtyPair pty;
    QVERIFY(pty.ok());
    const QByteArray bytes = randomBytes(200000, 11);
    qsizetype calls = 0;
    const SendResult r =
        sendFrame(pty.slavePath(), "COM 1", "9600", bytes, [&](const QString&, double) {
            if (++calls == (bytes.size() + kSendBlockBytes - 1) / kSendBlockBytes)
                pty.startReader(bytes.size());
        });
    const QByteArray got = pty.stopReader();
    QVERIFY2(r.ok, qPrintable(said(r)));
    QCOMPARE(got.size(), bytes.size());
    QVERIFY(got == bytes);
}

void TestSerialSend::portClosedAfterSend() {
    PtyPair pty;
    QVERIFY(pty.ok());
    QVERIFY(sendFrame(pty.slavePath(), "COM 1", "9600", "\x01\x02", {}).ok);
    // The port (and Qt's lock on it) is released: it opens again at once.
    QSerialPort other;
    other.setPortName(pty.slavePath());
    QVERIFY2(other.open(QIODevice::WriteOnly), qPrintable(other.errorString()));
    other.close();
    QVERIFY(sendFrame(pty.slavePath(), "COM 1", "9600", "\x03", {}).ok);
    QCOMPARE(pty.readMaster(3), QByteArray("\x01\x02\x03"));
}

void TestSerialSend::deviceVanishesMidFrame() {
    PtyPair pty;
    QVERIFY(pty.ok());
    const QByteArray bytes = randomBytes(20000, 3);
    int calls = 0;
    const SendResult r =
        sendFrame(pty.slavePath(), "COM 3", "9600", bytes, [&](const QString&, double) {
            if (++calls == 10)
                pty.closeMaster(); // the device goes away after 9 blocks
        });
    QVERIFY(!r.ok);
    const qsizetype sent = 9 * kSendBlockBytes;
    QCOMPARE(r.step, SendStep::Send);
    QCOMPARE(r.reason, SendReason::Gone);
    QCOMPARE(r.portLabel, QStringLiteral("COM 3"));
    QCOMPARE(r.device, pty.slavePath());
    QCOMPARE(r.bytesSent, sent);
    QCOMPARE(r.bytesTotal, 20000);
    QVERIFY(calls >= 10 && calls < bytes.size() / kSendBlockBytes);
    // The port was closed: its lock is free again.
    QSerialPort other;
    other.setPortName(pty.slavePath());
    if (other.open(QIODevice::WriteOnly)) // may fail with EIO on a hung-up pty
        other.close();
    else
        QVERIFY(other.error() != QSerialPort::PermissionError);
}

void TestSerialSend::missingDevice() {
    int calls = 0;
    const SendResult r = sendFrame(kNoSuchPort, "COM 3", "9600", "\x33\x33",
                                   [&](const QString&, double) { ++calls; });
    QVERIFY(!r.ok);
    QCOMPARE(r.step, SendStep::Open);
    QCOMPARE(r.reason, SendReason::NoSuchPort);
    QCOMPARE(r.portLabel, QStringLiteral("COM 3"));
    QCOMPARE(r.device, kNoSuchPort);
    QCOMPARE(calls, 0);
    QCOMPARE(r.bytesSent, 0);
}

void TestSerialSend::noDeviceForPortNumber() {
    const SendResult r = sendFrame(QString(), "COM 9", "9600", "\x33", {});
    QVERIFY(!r.ok);
    QCOMPARE(r.step, SendStep::Open);
    QCOMPARE(r.reason, SendReason::NoSuchPort);
    QCOMPARE(r.portLabel, QStringLiteral("COM 9"));
    QCOMPARE(r.device, QString());
}

void TestSerialSend::notASerialDevice() {
    QTemporaryDir dir;
    const QString path = dir.filePath("plain");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const SendResult r = sendFrame(path, "COM 1", "9600", "\x33\x33", {});
    QVERIFY(!r.ok);
    QCOMPARE(r.step, SendStep::Open);
    QCOMPARE(r.reason, SendReason::NotSerialPort);
    QCOMPARE(r.device, path);
    QCOMPARE(QFileInfo(path).size(), 0);
    const SendResult d = sendFrame(dir.path(), "COM 1", "9600", "\x33", {});
    QVERIFY(!d.ok);
    QCOMPARE(d.step, SendStep::Open);
    QCOMPARE(d.reason, SendReason::NotSerialPort);
}

void TestSerialSend::badBaudRefused_data() {
    QTest::addColumn<QString>("baud");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-9600";
    QTest::newRow("plus") << "+9600";
    QTest::newRow("decimal") << "9600.5";
    QTest::newRow("too big") << "99999999999";
    QTest::newRow("above int32") << "2147483648";
    QTest::newRow("settings string") << "9600,n,8,1";
    QTest::newRow("fullwidth") << QStringLiteral("９６００");
}

void TestSerialSend::badBaudRefused() {
    QFETCH(QString, baud);
    PtyPair pty;
    QVERIFY(pty.ok());
    int calls = 0;
    const SendResult r = sendFrame(pty.slavePath(), "COM 5", baud, "\x33\x33\x08\x0d",
                                   [&](const QString&, double) { ++calls; });
    QVERIFY(!r.ok);
    QCOMPARE(r.step, SendStep::Baud);
    QCOMPARE(r.baudText, baud);
    QCOMPARE(r.portLabel, QStringLiteral("COM 5"));
    QCOMPARE(r.device, pty.slavePath());
    QCOMPARE(calls, 0);
    QVERIFY(pty.drainMaster().isEmpty());
    // Checked before the device: a bad baud text on a missing port names the baud.
    QCOMPARE(sendFrame(kNoSuchPort, "COM 5", baud, "\x33", {}).step, SendStep::Baud);
}

void TestSerialSend::baudRateParsing() {
    QCOMPARE(led::serial::parseBaudRate("9600"), std::optional<qint32>(9600));
    QCOMPARE(led::serial::parseBaudRate(" 115200 "), std::optional<qint32>(115200));
    QCOMPARE(led::serial::parseBaudRate("1200"), std::optional<qint32>(1200));
    // Rates a UART runs; below them a frame would hold the line for hours.
    QCOMPARE(led::serial::parseBaudRate("300"), std::optional<qint32>(300));
    QCOMPARE(led::serial::parseBaudRate("4000000"), std::optional<qint32>(4000000));
    QVERIFY(!led::serial::parseBaudRate("299"));
    QVERIFY(!led::serial::parseBaudRate("4000001"));
    QVERIFY(!led::serial::parseBaudRate("2147483647"));
    QVERIFY(!led::serial::parseBaudRate("0"));
    QVERIFY(!led::serial::parseBaudRate("x"));
}

void TestSerialSend::baudRateOddTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("baud"); // -1: refused
    QTest::newRow("tab and CR LF around") << "\t9600\r\n" << qint64(9600);
    QTest::newRow("ideographic space after") << QStringLiteral("9600\u3000") << qint64(9600);
    QTest::newRow("leading zeros") << "009600" << qint64(9600);
    QTest::newRow("ten characters") << "0000009600" << qint64(9600);
    QTest::newRow("leading zeros, lowest") << "0000000300" << qint64(300);
    QTest::newRow("eleven characters") << "00000009600" << qint64(-1);
    QTest::newRow("one") << "1" << qint64(-1);
    QTest::newRow("two zeros") << "00" << qint64(-1);
    QTest::newRow("minus zero") << "-0" << qint64(-1);
    QTest::newRow("plus one") << "+1" << qint64(-1);
    QTest::newRow("space inside") << "9 600" << qint64(-1);
    QTest::newRow("letter O") << "96O0" << qint64(-1);
    QTest::newRow("hex prefix") << "0x10" << qint64(-1);
    QTest::newRow("exponent") << "1e3" << qint64(-1);
    QTest::newRow("spaces only") << "   " << qint64(-1);
    QTest::newRow("ten digits above int32") << "4294967297" << qint64(-1);
    QTest::newRow("arabic-indic digits")
        << QStringLiteral("\u0669\u0666\u0660\u0660") << qint64(-1);
    QTest::newRow("NUL after") << QString(QStringLiteral("9600") + QChar(0)) << qint64(-1);
}

void TestSerialSend::baudRateOddTexts() {
    QFETCH(QString, text);
    QFETCH(qint64, baud);
    const std::optional<qint32> got = parseBaudRate(text);
    if (baud < 0)
        QVERIFY(!got);
    else
        QCOMPARE(got, std::optional<qint32>(static_cast<qint32>(baud)));
}

void TestSerialSend::panelRatesTaken() {
    QCOMPARE(kBaudRates.size(), 10);
    QVERIFY(std::is_sorted(kBaudRates.cbegin(), kBaudRates.cend()));
    QVERIFY(kBaudRates.contains(kDefaultBaudRate));
    for (const qint32 rate : kBaudRates)
        QCOMPARE(parseBaudRate(QString::number(rate)), std::optional<qint32>(rate));
}

// The frame's time on the line (10 bits a byte, rounded up) twice over, and the margin.
void TestSerialSend::timeLimit_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<int>("baud");
    QTest::addColumn<qint64>("limitMs");
    QTest::newRow("erase frame, 9600") << qint64(4) << 9600 << qint64(2 * 5 + kSendMarginMs);
    QTest::newRow("full segment, 300") << qint64(3588) << 300 << qint64(2 * 119600 + kSendMarginMs);
    QTest::newRow("full segment, 115200")
        << qint64(3588) << 115200 << qint64(2 * 312 + kSendMarginMs);
    QTest::newRow("nothing") << qint64(0) << 9600 << qint64(kSendMarginMs);
}

void TestSerialSend::timeLimit() {
    QFETCH(qint64, bytes);
    QFETCH(int, baud);
    QFETCH(qint64, limitMs);
    QCOMPARE(sendTimeLimitMs(bytes, baud), limitMs);
}

// A device that never reads: its buffers fill and it takes no more. The send gives up after
// the frame's time limit, names it, and leaves the port free.
void TestSerialSend::deviceThatNeverReadsTimesOut() {
    PtyPair pty;
    QVERIFY(pty.ok());
    // More than the pty holds, at the fastest rate so that the limit is short.
    const QByteArray bytes = randomBytes(80000, 5);
    const SendResult r = sendFrame(pty.slavePath(), "COM 1", "4000000", bytes, {});
    QVERIFY(!r.ok);
    QCOMPARE(r.step, SendStep::Send);
    QCOMPARE(r.reason, SendReason::NotAllWritten);
    QCOMPARE(r.timeLimitMs, sendTimeLimitMs(bytes.size(), 4000000));
    QVERIFY(r.bytesSent > 0 && r.bytesSent < bytes.size());
    QCOMPARE(r.bytesTotal, bytes.size());
    pty.drainMaster();
    QVERIFY(sendFrame(pty.slavePath(), "COM 1", "9600", "\x33", {}).ok);
}

// How far the frame is on the line: never backwards, and the whole frame at the end.
void TestSerialSend::lineProgress() {
    PtyPair pty;
    QVERIFY(pty.ok());
    const QByteArray bytes = randomBytes(150000, 9);
    pty.startReader(bytes.size());
    QList<qint64> out;
    const SendResult r =
        sendFrame(pty.slavePath(), "COM 1", "115200", bytes, {}, [&](qint64 sent, qint64 total) {
            QCOMPARE(total, bytes.size());
            out << sent;
        });
    QVERIFY2(r.ok, qPrintable(said(r)));
    QCOMPARE(pty.stopReader().size(), bytes.size());
    QVERIFY(!out.isEmpty());
    QVERIFY(std::is_sorted(out.cbegin(), out.cend()));
    QCOMPARE(out.last(), bytes.size());
}

// The machine's screens are refused by name before anything opens them. Only names that do
// not exist here are handed to the sender, so that nothing could reach a screen.
void TestSerialSend::terminalsRefusedUnopened_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<DeviceProblem>("problem");
    QTest::newRow("virtual console") << "/dev/tty99" << DeviceProblem::VirtualConsole;
    QTest::newRow("screen contents") << "/dev/vcsa99" << DeviceProblem::ConsoleMemory;
    QTest::newRow("virtual console, dotted") << "/dev/./tty98" << DeviceProblem::VirtualConsole;
}

void TestSerialSend::terminalsRefusedUnopened() {
    QFETCH(QString, path);
    QFETCH(DeviceProblem, problem);
    if (QFileInfo::exists(path))
        QSKIP("the device exists here; it is not handed to the sender");
    const SendResult r = sendFrame(path, "COM 1", "9600", "\x33\x33\x08\x0d", {});
    QVERIFY(!r.ok);
    QCOMPARE(r.step, SendStep::Open);
    QCOMPARE(r.reason, SendReason::Terminal);
    QCOMPARE(r.deviceProblem, problem);
    QCOMPARE(r.device, path);
    QCOMPARE(r.bytesSent, 0);
}

void TestSerialSend::portInUse() {
    PtyPair pty;
    QVERIFY(pty.ok());
    QSerialPort holder; // another user of the port holds it (and its lock)
    holder.setPortName(pty.slavePath());
    QVERIFY2(holder.open(QIODevice::WriteOnly), qPrintable(holder.errorString()));
    const SendResult r = sendFrame(pty.slavePath(), "COM 2", "9600", "\x33\x33\x08\x0d", {});
    QVERIFY(!r.ok);
    QCOMPARE(r.step, SendStep::Open);
    QCOMPARE(r.reason, SendReason::InUse);
    QCOMPARE(r.device, pty.slavePath());
    holder.close();
    QVERIFY(pty.drainMaster().isEmpty());
    QVERIFY(sendFrame(pty.slavePath(), "COM 2", "9600", "\x33", {}).ok);
}

void TestSerialSend::permissionDenied() {
    // The check needs a user without rights on the device: as root, run the
    // send in a child process that drops to "nobody"; otherwise use a pty
    // made unreadable for us.
    PtyPair pty;
    QVERIFY(pty.ok());
    const QByteArray path = QFile::encodeName(pty.slavePath());
    QCOMPARE(::chmod(path.constData(), 0600), 0);
    // The step and the reason, as the child process writes them.
    const QString expected =
        QStringLiteral("%1 %2").arg(int(SendStep::Open)).arg(int(SendReason::PermissionDenied));
    const auto outcome = [](const SendResult& r) {
        return QStringLiteral("%1 %2").arg(int(r.step)).arg(int(r.reason));
    };
    if (::geteuid() != 0) {
        QCOMPARE(::chmod(path.constData(), 0000), 0);
        const SendResult r = sendFrame(pty.slavePath(), "COM 4", "9600", "\x33", {});
        ::chmod(path.constData(), 0600);
        QVERIFY(!r.ok);
        QCOMPARE(outcome(r), expected);
        QCOMPARE(r.device, pty.slavePath());
        return;
    }
    int fds[2];
    QCOMPARE(::pipe(fds), 0);
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        ::close(fds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(2);
        const SendResult r = sendFrame(pty.slavePath(), "COM 4", "9600", "\x33", {});
        const QByteArray msg = outcome(r).toUtf8();
        (void)!::write(fds[1], msg.constData(), msg.size());
        ::_exit(r.ok ? 1 : 0);
    }
    ::close(fds[1]);
    QByteArray out;
    char buf[1024];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, n);
    ::close(fds[0]);
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        QSKIP("cannot drop privileges here");
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(QString::fromUtf8(out), expected);
    QVERIFY(pty.drainMaster().isEmpty());
}

QTEST_GUILESS_MAIN(TestSerialSend)
#include "tst_serial_send.moc"
