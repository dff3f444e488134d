// leddot-cli simulate: the GIF decodes with Qt's reader to the asked frames
// and size, and its LEDs are the simulator's for the same code.
#include "clirunner.h"
#include "sim/ledpainter.h"
#include "sim/simulation.h"

#include <QImageReader>
#include <QTemporaryDir>

using namespace led::test;
using namespace led::sim;

namespace {

// The LEDs of a grid picture, read at their centres: lit where red stands out.
LedFrame ledsOf(const QImage& img, int rows, int columns, int pitch) {
    LedFrame f{rows, columns, QList<bool>(rows * columns)};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const QRgb px = img.pixel(c * pitch + pitch / 2, r * pitch + pitch / 2);
            f.lit[r * columns + c] = qRed(px) > 200 && qGreen(px) < 60;
        }
    return f;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestCliSimulate : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

  private slots:
    void stripGif() {
        const QStringList content{"--text", "滚动 Scroll", "--preset", "16x64"};
        const CliRun code =
            runCli(QStringList{"code", "--format", "hex", "--layout", "strip"} + content);
        QCOMPARE(code.exitCode, 0);
        const QString gif = dir.filePath(QStringLiteral("strip.gif"));
        const CliRun r = runCli(QStringList{"simulate", "--kind", "2", "--window", "32", "--speed",
                                            "0", "--frames", "40", "--fps", "20", "--out", gif} +
                                content);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));

        SimSettings s;
        s.kind = DisplayKind::Strip;
        s.widthJumper = 3;
        s.speedJumper = 0;
        const Simulation sim(QString::fromLatin1(code.out), s);
        QVERIFY(sim.valid());
        const int pitch = 8;
        QImageReader reader(gif);
        QCOMPARE(reader.format(), QByteArray("gif"));
        QCOMPARE(reader.imageCount(), 40);
        QCOMPARE(reader.size(), QSize(32 * pitch, 16 * pitch));
        int lit = 0;
        for (int i = 0; i < 40; ++i) {
            const QImage frame = reader.read();
            QVERIFY2(!frame.isNull(), qPrintable(reader.errorString()));
            const LedFrame want = sim.sceneAt(i / 20.0).frame;
            QCOMPARE(ledsOf(frame, 16, 32, pitch), want);
            if (i == 0) // the tape starts with a blank window
                QVERIFY(!want.lit.contains(true));
            lit += int(want.lit.count(true));
        }
        QVERIFY(lit > 0); // the text scrolled in
    }

    void otherKinds_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("size");
        QTest::newRow("single frame 16x64") << "frame" << QSize(64 * 8, 16 * 8);
        QTest::newRow("rotating") << "1" << QSize(70 * 5, 70 * 5);
        QTest::newRow("receiving strip") << "4" << QSize(64 * 8, 16 * 8);
        QTest::newRow("kind 0's cylinder") << "0" << QSize(118 * 5, 36 * 5);
        QTest::newRow("hand-waved stick") << "wand" << QSize(519, 42 * 8);
    }
    void otherKinds() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        const QString gif = dir.filePath(QStringLiteral("k%1.gif").arg(kind));
        const CliRun r =
            runCli({"simulate", "--kind", kind, "--text", "你好", "--frames", "3", "--out", gif});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QImageReader reader(gif);
        QCOMPARE(reader.imageCount(), 3);
        QCOMPARE(reader.size(), size);
    }

    // A pattern file brings its own grid: the single frame of an 8x8 file is 8 by 8 LEDs lit
    // as its dots are (a diamond, the same whichever way its bytes run), not the preset's.
    void frameOfPatternFile() {
        const QString led = dir.filePath(QStringLiteral("eight.led"));
        QFile f(led);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\"0|db 00h,18h,3ch,7eh,7eh,3ch,18h,00h|||||||||0\"\r\n");
        f.close();
        const QString gif = dir.filePath(QStringLiteral("eight.gif"));
        const CliRun r = runCli(
            {"simulate", "--kind", "frame", "--pattern", led, "--frames", "1", "--out", gif});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QImageReader reader(gif);
        QCOMPARE(reader.size(), QSize(8 * 8, 8 * 8));
        const QImage frame = reader.read();
        QVERIFY2(!frame.isNull(), qPrintable(reader.errorString()));
        LedFrame diamond{8, 8, QList<bool>(64)};
        const int rowBits[8] = {0x00, 0x18, 0x3c, 0x7e, 0x7e, 0x3c, 0x18, 0x00};
        for (int row = 0; row < 8; ++row)
            for (int c = 0; c < 8; ++c)
                diamond.lit[row * 8 + c] = rowBits[row] & (0x80 >> c);
        QCOMPARE(ledsOf(frame, 8, 8, 8), diamond);
    }

    // Turned outside its firmware's working range, a display says what it
    // then does; within it, nothing.
    void warnsOutsideTheWorkingRange_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("turns");
        QTest::addColumn<QString>("warning");
        QTest::newRow("kind 0, 1200 rpm") << "0"
                                          << "20" << QString();
        QTest::newRow("kind 0, 6000 rpm") << "0"
                                          << "100"
                                          << "a window is drawn every 2 turns";
        QTest::newRow("kind 1, 1200 rpm") << "1"
                                          << "20" << QString();
        QTest::newRow("kind 1, 600 rpm") << "1"
                                         << "10"
                                         << "Timer 0 overflows";
        QTest::newRow("kind 1, 1800 rpm") << "1"
                                          << "30"
                                          << "the picture drifts";
    }
    void warnsOutsideTheWorkingRange() {
        QFETCH(QString, kind);
        QFETCH(QString, turns);
        QFETCH(QString, warning);
        const CliRun r = runCli({"simulate", "--kind", kind, "--turns", turns, "--text", "你好",
                                 "--frames", "1", "--out", dir.filePath(QStringLiteral("w.gif"))});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        if (warning.isEmpty())
            QVERIFY2(!r.err.contains(QStringLiteral("working range")), qPrintable(r.err));
        else
            QVERIFY2(r.err.contains(warning), qPrintable(r.err));
    }

    void errors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no kind") << QStringList{"simulate", "--text", "a", "--out", "x.gif"}
                                 << "simulate needs --kind";
        QTest::newRow("no output")
            << QStringList{"simulate", "--kind", "2", "--text", "a"} << "simulate needs --out";
        QTest::newRow("bad kind") << QStringList{"simulate", "--kind", "5",    "--text",
                                                 "a",        "--out",  "x.gif"}
                                  << "--kind must be 0 to 4, frame or wand";
        QTest::newRow("window not in bands")
            << QStringList{"simulate", "--kind", "2",     "--window", "20",
                           "--text",   "a",      "--out", "x.gif"}
            << "--window must be a multiple of 8";
        QTest::newRow("fps out of range")
            << QStringList{"simulate", "--kind", "2", "--fps", "0", "--text", "a", "--out", "x.gif"}
            << "--fps must be 1 to 50";
        QTest::newRow("frames with code") << QStringList{"code", "--text", "a", "--frames", "3"}
                                          << "--frames does not apply to code";
        // An option of another display is refused alike for every kind, naming it.
        const QStringList sim{"simulate", "--text", "a", "--out", "x.gif", "--kind"};
        QTest::newRow("speed for the stick")
            << sim + QStringList{"wand", "--speed", "3"}
            << "--speed applies to --kind 2, 3 and 4 only, not to --kind wand";
        QTest::newRow("window for the disc")
            << sim + QStringList{"1", "--window", "32"}
            << "--window applies to --kind 2, 3 and 4 only, not to --kind 1";
        QTest::newRow("segment for a strip that keeps none")
            << sim + QStringList{"2", "--segment", "2"}
            << "--segment applies to --kind 4 only, not to --kind 2";
        QTest::newRow("speed for the frame")
            << sim + QStringList{"frame", "--speed", "0"}
            << "--speed applies to --kind 2, 3 and 4 only, not to --kind frame";
        QTest::newRow("turns for the strip")
            << sim + QStringList{"3", "--turns", "5"}
            << "--turns applies to --kind 0, 1 and wand only, not to --kind 3";
    }
    void errors() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const CliRun r = runCli(args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    // The stick is waved as fast as the window's simulator starts it, which a hand can do:
    // no warning about the tool's own default.
    void stickStartsAtTheWindowsSpeed() {
        const QString gif = dir.filePath(QStringLiteral("wand.gif"));
        const QString text = QStringLiteral("欢迎光临 新年快乐");
        const CliRun r = runCli({"simulate", "--kind", "wand", "--text", text, "--frames", "4",
                                 "--fps", "10", "--out", gif});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        SimSettings s;
        s.kind = DisplayKind::Waving;
        QCOMPARE(s.sweepsPerSecond, double(kDefaultSweepsPerSecond));
        QVERIFY(kDefaultSweepsPerSecond <= kHandSweepsPerSecond);
        // The very GIF of the window's speed asked for, and not that of 40 sweeps a second.
        const auto gifAt = [&](const QString& turns) {
            const QString named = dir.filePath(QStringLiteral("wand%1.gif").arg(turns));
            const CliRun run = runCli({"simulate", "--kind", "wand", "--text", text, "--frames",
                                       "4", "--fps", "10", "--turns", turns, "--out", named});
            return run.exitCode == 0 ? readAll(named) : QByteArray();
        };
        const QByteArray gifBytes = readAll(gif);
        QVERIFY(!gifBytes.isEmpty());
        QCOMPARE(gifAt(QString::number(kDefaultSweepsPerSecond)), gifBytes);
        QVERIFY(gifAt(QStringLiteral("40")) != gifBytes);
    }

    void unwritableOutput() {
        const QString gif = dir.filePath(QStringLiteral("no/such/folder/a.gif"));
        const CliRun r =
            runCli({"simulate", "--kind", "2", "--text", "a", "--frames", "2", "--out", gif});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("cannot write")), qPrintable(r.err));
        QVERIFY(!QFile::exists(gif));
    }
};

QTEST_MAIN(TestCliSimulate)
#include "tst_cli_simulate.moc"
