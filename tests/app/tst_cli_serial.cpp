// leddot-cli send and erase: the bytes that reach the line are exactly the frame, runs one
// after another leave the receiving board its quiet gap, and the machine's own screens are
// refused without being opened.
#include "../serial/pty_pair.h"
#include "clirunner.h"
#include "serial/frames.h"

#include <QFileInfo>

#include <chrono>

using namespace led::test;
namespace ser = led::serial;

class TestCliSerial : public QObject {
    Q_OBJECT

  private slots:
    void erase() {
        PtyPair pty;
        QVERIFY(pty.ok());
        pty.startReader(4);
        const CliRun r = runCli({"erase", "--port", pty.slavePath(), "--baud", "19200"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(pty.stopReader(), QByteArray::fromHex("3333080d"));
        QVERIFY(pty.drainMaster().isEmpty());
    }

    void sendSegment_data() {
        QTest::addColumn<int>("segment");
        QTest::addColumn<QString>("layout");
        QTest::newRow("segment 1, strip") << 1 << "strip";
        QTest::newRow("segment 8, wand") << 8 << "wand";
    }
    void sendSegment() {
        QFETCH(int, segment);
        QFETCH(QString, layout);
        const QStringList content = {"--text", "串口", "--layout", layout};
        const CliRun code = runCli(QStringList{"code", "--format", "hex"} + content);
        QCOMPARE(code.exitCode, 0);
        const QByteArray frame =
            ser::frameBytes(ser::dataFrameText(segment - 1, QString::fromLatin1(code.out)));
        QCOMPARE(frame.left(4), QByteArray::fromHex("3333") + char(segment - 1) + '\r');

        PtyPair pty;
        QVERIFY(pty.ok());
        pty.startReader(frame.size());
        const CliRun r = runCli(
            QStringList{"send", "--port", pty.slavePath(), "--segment", QString::number(segment)} +
            content);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(pty.stopReader(), frame);
        QVERIFY(pty.drainMaster().isEmpty());
        // column bytes: the receiving strip cannot show them, so a warning, and still sent
        QCOMPARE(r.err.contains("warning: the receiving strip needs row bytes"), layout == "wand");
    }

    // What the receiving strip cannot show is warned about; --strict sends nothing instead.
    void sendWarnsAndStrictRefuses_data() {
        QTest::addColumn<QStringList>("content");
        QTest::addColumn<QString>("warning");
        QTest::newRow("fits") << QStringList{"--text", "A"} << QString();
        QTest::newRow("8 rows") << QStringList{"--text", "A", "--preset", "8x64"}
                                << "the receiving strip shows 16 rows";
        QTest::newRow("column bytes")
            << QStringList{"--text", "A", "--layout", "rotate"} << "needs row bytes";
        QTest::newRow("past a segment") << QStringList{"--text", QString(250, QChar(0x4e2d))}
                                        << "a segment of the receiving strip keeps 3584";
    }
    void sendWarnsAndStrictRefuses() {
        QFETCH(QStringList, content);
        QFETCH(QString, warning);
        PtyPair pty;
        QVERIFY(pty.ok());
        const CliRun strict =
            runCli(QStringList{"send", "--port", pty.slavePath(), "--strict"} + content);
        if (warning.isEmpty()) {
            QCOMPARE(strict.exitCode, 0);
            QVERIFY(!strict.err.contains("warning"));
            QVERIFY(!pty.drainMaster().isEmpty());
            return;
        }
        QCOMPARE(strict.exitCode, 1);
        QVERIFY2(strict.err.contains(warning), qPrintable(strict.err));
        QVERIFY(strict.err.contains("--strict: nothing sent"));
        QVERIFY(pty.drainMaster().isEmpty());
    }

    // Two sends in a row, as a script runs them: the receiving board takes a frame as ended
    // once the line is quiet, so the second frame may start only after that gap, or both
    // would be stored as one segment.
    void runsInARowKeepTheQuietGap() {
        PtyPair pty;
        QVERIFY(pty.ok());
        TimedReader reader(pty.masterFd());
        const QStringList common{"--port", pty.slavePath(), "--text", "1", "--baud", "115200"};
        QCOMPARE(runCli(QStringList{"send", "--segment", "1"} + common).exitCode, 0);
        QCOMPARE(runCli(QStringList{"send", "--segment", "2"} + common).exitCode, 0);
        reader.stop();
        const QByteArray secondHeader = QByteArray::fromHex("3333010d");
        QVERIFY(reader.bytes.startsWith(QByteArray::fromHex("3333000d")));
        const qsizetype second = reader.bytes.indexOf(secondHeader, 4);
        QVERIFY(second > 4);
        QCOMPARE(reader.bytes.lastIndexOf(secondHeader), second);
        QCOMPARE(reader.bytes.size(), 2 * second); // the same data, for another segment
        const auto gap = reader.arrived[second] - reader.arrived[second - 1];
        QVERIFY2(gap >= std::chrono::milliseconds(ser::kFrameGapMs),
                 qPrintable(QStringLiteral("%1 ms").arg(
                     std::chrono::duration_cast<std::chrono::milliseconds>(gap).count())));
    }

    // A long send shows how far it is on a terminal, and keeps standard error of a script
    // clean.
    void progressOnATerminalOnly() {
        PtyPair line, terminal;
        QVERIFY(line.ok() && terminal.ok());
        // At 300 baud the frame takes seconds on a real line.
        const QStringList args{"send", "--port", line.slavePath(), "--baud",
                               "300",  "--text", "进度条"};
        const CliRun piped = runCli(args);
        QCOMPARE(piped.exitCode, 0);
        const QByteArray frame = line.drainMaster();
        QVERIFY(frame.size() > 100);
        QVERIFY2(piped.err.isEmpty(), qPrintable(piped.err));

        QProcess p;
        const int errFd = terminal.slaveFd();
        p.setChildProcessModifier([errFd] { ::dup2(errFd, STDERR_FILENO); });
        p.start(QStringLiteral(LEDDOT_CLI_PATH), args);
        const CliRun shown = finishRun(p);
        QCOMPARE(shown.exitCode, 0);
        QCOMPARE(line.drainMaster(), frame);
        const QString total = QString::number(frame.size());
        const QString said = QString::fromUtf8(terminal.drainMaster());
        QVERIFY2(said.startsWith(QStringLiteral("\rsending: 0 of %1 bytes (0%)").arg(total)),
                 qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("\rsending: %1 of %1 bytes (100%)").arg(total)),
                 qPrintable(said));
        QVERIFY2(said.endsWith(u'\r') && !said.contains(u'\n'), qPrintable(said)); // cleared
    }

    // Refused before the port is touched: rates no UART runs, and the machine's own screens,
    // told by name (names that do not exist here, so that nothing could reach a screen).
    void refusedBeforeSending_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("1 baud") << QStringList{"erase", "--baud", "1"} << 2
                                << "bad baud rate: 1 (a whole number from 300 to 4000000, such "
                                   "as 9600)";
        QTest::newRow("virtual console")
            << QStringList{"erase", "--port", "/dev/tty99"} << 1
            << "/dev/tty99 is a virtual console (a text screen of this machine), not a serial port";
        QTest::newRow("screen contents")
            << QStringList{"send", "--text", "a", "--port", "/dev/vcsa99"} << 1
            << "/dev/vcsa99 is the contents of a virtual console's screen, not a serial port";
    }
    void refusedBeforeSending() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        PtyPair pty;
        QVERIFY(pty.ok());
        if (!args.contains("--port"))
            args << "--port" << pty.slavePath();
        const QString port = args[args.indexOf("--port") + 1];
        if (port != pty.slavePath() && QFileInfo::exists(port))
            QSKIP("the device exists here; it is not handed to leddot-cli");
        const CliRun r = runCli(args);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(pty.drainMaster().isEmpty());
    }
};

QTEST_MAIN(TestCliSerial)
#include "tst_cli_serial.moc"
