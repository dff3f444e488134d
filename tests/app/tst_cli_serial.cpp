// leddot-cli send and erase: the bytes that reach the line are exactly the frame.
#include "../serial/pty_pair.h"
#include "clirunner.h"
#include "serial/frames.h"

using namespace led::test;
namespace ser = leddot::serial;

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
    }
};

QTEST_MAIN(TestCliSerial)
#include "tst_cli_serial.moc"
