// leddot-cli send and erase: the bytes that reach the line are exactly the frame.
#include "../serial/pty_pair.h"
#include "clirunner.h"
#include "serial/frames.h"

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
};

QTEST_MAIN(TestCliSerial)
#include "tst_cli_serial.moc"
