// The display models read the firmware file's bytes as the firmware does:
// the strip's tape and window, the single frame, the memory image.
#include "sim/cylindermodel.h"
#include "sim/disctiming.h"
#include "sim/ledpainter.h"
#include "sim/memoryimage.h"
#include "sim/rotatingdisplay.h"
#include "sim/simulation.h"
#include "sim/stripdisplay.h"
#include "sim/wavingdisplay.h"

#include <QtTest>

using namespace led::sim;

namespace {

QByteArray pattern(int n, int seed) {
    QByteArray d(n, '\0');
    for (int i = 0; i < n; ++i)
        d[i] = char((i * 37 + seed * 11 + 5) & 0xFF);
    return d;
}

} // namespace

class TstDisplayModels : public QObject {
    Q_OBJECT
  private slots:
    // The window reuses one scene from view to view: the strip and the frame show no arm left
    // over from the stick or the disc.
    void gridViewsDrawNoArms_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("stick, then strip") << int(DisplayKind::Waving) << int(DisplayKind::Strip);
        QTest::newRow("disc, then frame") << int(DisplayKind::Rotating) << int(DisplayKind::Frame);
    }
    void gridViewsDrawNoArms() {
        QFETCH(int, before);
        QFETCH(int, after);
        const QString hex = QString::fromLatin1(pattern(256, 3).toHex());
        Scene scene;
        SimSettings s;
        s.kind = DisplayKind(before);
        const Simulation first(hex, s);
        QVERIFY(first.valid());
        first.sceneAt(0.01, &scene);
        QVERIFY(!scene.arms.isEmpty());
        s.kind = DisplayKind(after);
        const Simulation second(hex, s);
        QVERIFY(second.valid());
        second.sceneAt(0.01, &scene);
        QVERIFY(scene.grid);
        QVERIFY(scene.arms.isEmpty());
        QVERIFY(scene.leds.isEmpty());
    }

    void memoryImage() {
        MemoryImage m;
        QVERIFY(m.loadFirmware(led::FirmwareKind::NarrowStrip, QStringLiteral("00ff0aa0")));
        QCOMPARE(m.byte(0x0280), quint8(0x00));
        QCOMPARE(m.byte(0x0281), quint8(0xFF));
        QCOMPARE(m.byte(0x0283), quint8(0xA0));
        QCOMPARE(m.byte(0x028F), quint8(0x00)); // the record's padding
        QCOMPARE(m.byte(0x0290), quint8(0xFF)); // nothing written
        QCOMPARE(m.byte(0x024E), quint8(0x00)); // length word 4 + 16
        QCOMPARE(m.byte(0x024F), quint8(0x14));
        QCOMPARE(m.byte(0x0000), quint8(0x80)); // the template's first record
    }

    // The tape as a maker would draw it: a blank window, the content's bands
    // (rows past the data blank), one blank band, and again.
    void stripTape_data() {
        QTest::addColumn<int>("widthJumper");
        QTest::addColumn<int>("dataBytes");
        QTest::newRow("8 columns, one band") << 0 << 16;
        QTest::newRow("32 columns, five bands") << 3 << 80;
        QTest::newRow("64 columns, a part band") << 7 << 37;
        QTest::newRow("128 columns, no data") << 15 << 0;
    }
    void stripTape() {
        QFETCH(int, widthJumper);
        QFETCH(int, dataBytes);
        const QByteArray data = pattern(dataBytes, widthJumper);
        MemoryImage m;
        QVERIFY(m.loadFirmware(led::FirmwareKind::NarrowStrip, QString::fromLatin1(data.toHex())));
        const StripDisplay strip(m, widthJumper, 7);
        const int w = 8 * (widthJumper + 1);
        const int bands = dataBytes / 16 + 1;
        QCOMPARE(strip.windowColumns(), w);
        QCOMPARE(strip.tapeColumns(), w + 8 * bands);
        auto tape = [&](int c, int r) {
            c -= w;
            if (c < 0)
                return false;
            const int i = 16 * (c / 8) + r;
            return i < dataBytes && ((quint8(data[i]) >> (7 - c % 8)) & 1);
        };
        const int total = strip.tapeColumns();
        for (int p : {0, 1, w - 1, w, w + 7, total - 1, total, total + 3}) {
            const LedFrame f = strip.frameAt(p);
            QCOMPARE(f.columns, w);
            for (int r = 0; r < 16; ++r)
                for (int x = 0; x < w; ++x)
                    QVERIFY2(
                        f.at(r, x) == tape((p + x) % total, r),
                        qPrintable(
                            QStringLiteral("position %1 row %2 column %3").arg(p).arg(r).arg(x)));
        }
    }

    void singleFrame() {
        // 8x8, only the dot at column 1, row 0: row bytes 40 then zeros.
        QByteArray d(16, '\0');
        d[0] = 0x40;
        const LedFrame f = led::sim::singleFrame(d, 8, 8);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                QCOMPARE(f.at(r, c), r == 0 && c == 1);
        // The column-byte data of the same dot read as row bytes: the
        // board shows another picture, as it would.
        QByteArray col(9, '\0');
        col[1] = char(0x80);
        const LedFrame g = led::sim::singleFrame(col, 8, 8);
        QVERIFY(g.at(1, 0));
        QVERIFY(!g.at(0, 1));
    }

    void rotatingContent_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("width");
        QTest::newRow("64 columns") << 64 << 72;
        QTest::newRow("100 columns") << 100 << 104;
        QTest::newRow("5 columns") << 5 << 8;
    }
    void rotatingContent() {
        QFETCH(int, columns);
        QFETCH(int, width);
        MemoryImage m;
        QVERIFY(m.loadFirmware(led::FirmwareKind::FlatDisc, QString::fromLatin1(pattern(2 * columns, 3).toHex())));
        QCOMPARE(RotatingDisplay(m).contentColumns(), width);
        MemoryImage w0;
        QVERIFY(w0.loadFirmware(led::FirmwareKind::CrossedCylinder, QString::fromLatin1(pattern(2 * columns, 3).toHex())));
        if (width >= 64)
            QCOMPARE(WavingDisplay(w0).cycleSweeps(), width - 63);
    }

    // What the window shows after some time: a strip scrolls at the speed its
    // figure says; a step is one column.
    void stripPositionOverTime() {
        MemoryImage m;
        QVERIFY(m.loadFirmware(led::FirmwareKind::NarrowStrip, QString::fromLatin1(pattern(160, 1).toHex())));
        const StripDisplay strip(m, 3, 7);
        const double v = strip.columnsPerSecond();
        QVERIFY(qAbs(v - 1e6 / (6144.0 * 8)) < 0.01); // the tick is slower than the refresh
        QCOMPARE(strip.positionAt(0.0), 0);
        QCOMPARE(strip.positionAt(10.5 / v), 10);
        QCOMPARE(strip.positionAt((strip.tapeColumns() + 2.5) / v), 2);
    }

    // Kind 0's cylinder: the 64 columns after the edge cover the angle that
    // their time takes at the speed (about 87 degrees at 1200 turns a
    // minute, from the sensor), the rest of the turn stays dark; the
    // window faces the viewer at that speed.
    void cylinderCoversItsAngle_data() {
        QTest::addColumn<double>("rpm");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<int>("frontLeds");
        QTest::newRow("1200 rpm") << 1200.0 << 87.1 << 64 * 16;
        QTest::newRow("600 rpm") << 600.0 << 43.5 << 64 * 16;
        // 174 degrees: the columns past 134 degrees lie on the far side
        QTest::newRow("2400 rpm") << 2400.0 << 174.2 << 49 * 16;
    }
    void cylinderCoversItsAngle() {
        QFETCH(double, rpm);
        QFETCH(double, degrees);
        QFETCH(int, frontLeds);
        SimSettings s;
        s.kind = DisplayKind::Cylinder;
        s.turnsPerSecond = rpm / 60.0;
        MemoryImage m;
        QVERIFY(m.loadFirmware(led::FirmwareKind::CrossedCylinder, QString::fromLatin1(pattern(200, 2).toHex())));
        const CylinderModel model(m, s);
        const double turnUs = 60e6 / rpm;
        const auto cols = model.columnsBetween(0, turnUs);
        QCOMPARE(cols.size(), 64);
        const double end = model.degreesAfterSensor(cols.last().startUs) +
                           180.0 * CylinderModel::kColumnUs / turnUs;
        QVERIFY2(qAbs(end - degrees) < 0.1, qPrintable(QString::number(end)));
        QVERIFY(model.warning().issue == SimIssue::None);
        const Simulation sim(QString::fromLatin1(pattern(200, 2).toHex()), s);
        QVERIFY(sim.summary().contains(QStringLiteral("约 %1°").arg(qRound(degrees))));
        // In a later turn the window has moved on by one column.
        const Scene first = sim.sceneAt(0.5 * turnUs * 1e-6);
        const Scene later = sim.sceneAt(1.5 * turnUs * 1e-6);
        QCOMPARE(first.leds.size(), frontLeds);
        QVERIFY(!first.marks.isEmpty());
        QVERIFY(!first.arms.isEmpty());
        QVERIFY(!led::sim::LedPainter::sameLeds(first, later));
    }

    // Kind 1's slots far into a run: skipping the turns that repeat gives
    // the slots that going turn by turn gives.
    void discTimingSkipsOnlyWhatRepeats_data() {
        QTest::addColumn<double>("rpm");
        QTest::addColumn<int>("columns");
        QTest::newRow("600 rpm") << 600.0 << 104;
        QTest::newRow("1200 rpm") << 1200.0 << 40;
        QTest::newRow("1450 rpm, creeping") << 1450.0 << 104;
        QTest::newRow("2400 rpm") << 2400.0 << 304;
    }
    void discTimingSkipsOnlyWhatRepeats() {
        QFETCH(double, rpm);
        QFETCH(int, columns);
        const double turnUs = 60e6 / rpm;
        const DiscTiming timing(turnUs, columns);
        const double from = 3000 * turnUs + 0.3 * turnUs, to = from + 3 * turnUs;
        const auto all = timing.latchesBetween(0, to);
        const auto part = timing.latchesBetween(from, to);
        QVERIFY(part.size() > 128);
        qsizetype i = all.size() - part.size();
        for (const DiscTiming::Latch& l : part) {
            QCOMPARE(l.turn, all[i].turn);
            QCOMPARE(l.slot, all[i].slot);
            QVERIFY2(qAbs(l.us - all[i].us) < 1e-3, qPrintable(QString::number(l.us - all[i].us)));
            ++i;
        }
    }

    // Outside the firmware's working range, or beyond a hand, the
    // simulation says what goes wrong; inside it says nothing. The words
    // are the edges' (tst_windowwords, tst_cli_words).
    void warnsOutsideTheWorkingRange_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("perSecond");
        QTest::addColumn<int>("issue");
        const int rotating = int(led::sim::DisplayKind::Rotating);
        const int waving = int(led::sim::DisplayKind::Waving);
        const auto i = [](SimIssue x) { return int(x); };
        QTest::newRow("900 rpm") << rotating << 900 / 60.0 << i(SimIssue::DiscTooSlow);
        QTest::newRow("916 rpm") << rotating << 916 / 60.0 << i(SimIssue::None);
        QTest::newRow("1200 rpm") << rotating << 20.0 << i(SimIssue::None);
        QTest::newRow("1395 rpm") << rotating << 1395 / 60.0 << i(SimIssue::None);
        QTest::newRow("1500 rpm") << rotating << 25.0 << i(SimIssue::DiscTooFast);
        QTest::newRow("6 sweeps") << waving << 6.0 << i(SimIssue::None);
        QTest::newRow("40 sweeps") << waving << 40.0 << i(SimIssue::StickBeyondHand);
        const int cylinder = int(led::sim::DisplayKind::Cylinder);
        QTest::newRow("kind 0, 1200 rpm") << cylinder << 20.0 << i(SimIssue::None);
        QTest::newRow("kind 0, 4900 rpm") << cylinder << 4900 / 60.0 << i(SimIssue::None);
        QTest::newRow("kind 0, 5000 rpm") << cylinder << 5000 / 60.0
                                          << i(SimIssue::CylinderTooFast);
    }
    void warnsOutsideTheWorkingRange() {
        QFETCH(int, kind);
        QFETCH(double, perSecond);
        QFETCH(int, issue);
        led::sim::SimSettings s;
        s.kind = led::sim::DisplayKind(kind);
        s.turnsPerSecond = s.sweepsPerSecond = perSecond;
        const led::sim::Simulation sim(QStringLiteral("00ff"), s);
        QCOMPARE(int(sim.warning().issue), issue);
    }
};

QTEST_GUILESS_MAIN(TstDisplayModels)
#include "tst_displaymodels.moc"
