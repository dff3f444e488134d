// Firmware kinds 2 and 3 (scrolling strip) in the s51 simulator: a HEX file
// written by the program's writer for a known pattern runs; the 74HC595
// column chain and the 74HC154 row decoder are modelled from the pins, and
// every frame (rows 0..15) must show the pattern at its scroll position.
#include "hex/intelhex.h"
#include "simsupport.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace simtest;

namespace {

struct RowShow {
    qint64 start = 0, end = 0;
    int row = 0;
    QList<bool> cols; // leftmost column first
};

// Rebuilds the lit rows from the pins: P1.0 data, P1.1 shift clock, P1.2
// latch, P2.0 enable (0 = on), P2.4..P2.7 row address.
QList<RowShow> rebuildRows(const Dump& d, int width) {
    StripPins pins(width);
    QList<RowShow> shows;
    bool on = false;
    RowShow cur;
    auto closeAt = [&](qint64 t) {
        if (on) {
            cur.end = t;
            shows.append(cur);
        }
        on = false;
    };
    qsizetype i = 0;
    while (i < d.changes.size()) {
        const qint64 t = d.changes[i].ns;
        pins.takeChangesAt(d.changes, &i);
        const bool nowOn = pins.rowsOn();
        const int row = pins.row();
        QList<bool> cols(width);
        for (int x = 0; x < width; ++x)
            cols[x] = pins.lit(x);
        if (on && (!nowOn || row != cur.row || cols != cur.cols))
            closeAt(t);
        if (nowOn && !on) {
            on = true;
            cur = RowShow{t, 0, row, cols};
        }
    }
    return shows;
}

struct Strip {
    QByteArray data; // row bytes, 16 per band
    int windowBands = 0;
    int bands() const { return int(data.size() / 16); }
    int total() const { return 8 * windowBands + 8 * (bands() + 1); }
    bool pixel(int s, int x, int r) const {
        int v = s + x;
        if (v >= total())
            v -= total();
        const int c = v - 8 * windowBands;
        if (c < 0 || c / 8 >= bands())
            return false;
        return (quint8(data[16 * (c / 8) + r]) >> (7 - c % 8)) & 1;
    }
};

// Checks every complete frame against the pattern. The scroll position may
// stay or move one column from frame to frame; frames that look alike
// (blank stretches) leave several positions possible, so all are followed,
// each with the most steps that lead to it. Empty string when all match.
QString checkFrames(const QList<RowShow>& shows, const Strip& strip, bool needFullCycle,
                    int* framesOut = nullptr, int* stepsOut = nullptr) {
    const int w = 8 * strip.windowBands;
    QMap<int, int> cands{{0, 0}}; // position -> most steps taken
    int frames = 0;
    for (qsizetype f = 0; f + 16 <= shows.size(); f += 16) {
        for (int r = 0; r < 16; ++r) {
            const RowShow& rs = shows[f + r];
            if (rs.row != r)
                return QStringLiteral("frame %1: row %2 shown where row %3 belongs (t=%4 us)")
                    .arg(frames)
                    .arg(rs.row)
                    .arg(r)
                    .arg(rs.start / 1000);
            const qint64 dur = rs.end - rs.start;
            if (f + 16 < shows.size() && (dur < 380000 || dur > 420000))
                return QStringLiteral("frame %1 row %2: on for %3 us, not about 400")
                    .arg(frames)
                    .arg(r)
                    .arg(dur / 1000.0);
        }
        auto matches = [&](int pos) {
            for (int r = 0; r < 16; ++r)
                for (int x = 0; x < w; ++x)
                    if (shows[f + r].cols[x] != strip.pixel(pos, x, r))
                        return false;
            return true;
        };
        QMap<int, int> next;
        for (auto it = cands.cbegin(); it != cands.cend(); ++it) {
            const int stay = it.key(), step = (it.key() + 1) % strip.total();
            if (matches(stay))
                next[stay] = qMax(next.value(stay, 0), it.value() + (frames ? 0 : 0));
            if (frames > 0 && matches(step))
                next[step] = qMax(next.value(step, 0), it.value() + 1);
        }
        if (next.isEmpty())
            return QStringLiteral(
                       "frame %1 (t=%2 us) shows none of the scroll positions %3 or the next")
                .arg(frames)
                .arg(shows[f].start / 1000)
                .arg(cands.firstKey());
        cands = next;
        ++frames;
    }
    int steps = 0;
    for (int v : cands)
        steps = qMax(steps, v);
    if (frames < 10)
        return QStringLiteral("only %1 frames").arg(frames);
    if (needFullCycle && steps < strip.total() + 1)
        return QStringLiteral("no full scroll cycle: %1 steps of %2").arg(steps).arg(strip.total());
    if (framesOut)
        *framesOut = frames;
    if (stepsOut)
        *stepsOut = steps;
    return {};
}

} // namespace

class TstSimStrip : public QObject {
    Q_OBJECT
  private slots:
    void scrolls_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("windowBands");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("contentBands");
        QTest::addColumn<int>("runMs");
        QTest::addColumn<bool>("fullCycle");
        QTest::addColumn<int>("ramSeed");
        QTest::newRow("kind 2, 32 columns, 5 bands") << 2 << 4 << 1 << 5 << 1100 << true << 0;
        QTest::newRow("kind 3, 16 columns, 3 bands") << 3 << 2 << 0 << 3 << 400 << true << 0;
        QTest::newRow("kind 2, 128 columns, 20 bands") << 2 << 16 << 0 << 20 << 250 << false << 0;
        QTest::newRow("kind 3, 24 columns, empty") << 3 << 3 << 0 << 0 << 250 << true << 0;
        // power-on RAM as s51 randomises it for a seed (-R)
        for (int seed : {3, 4, 8})
            for (int kind : {2, 3})
                QTest::newRow(
                    qPrintable(QStringLiteral("kind %1, RAM seed %2").arg(kind).arg(seed)))
                    << kind << 2 << 0 << 2 << 250 << false << seed;
    }
    void scrolls() {
        if (!haveS51())
            QSKIP("s51 (sdcc-ucsim) is not installed");
        QFETCH(int, kind);
        QFETCH(int, windowBands);
        QFETCH(int, speed);
        QFETCH(int, contentBands);
        QFETCH(int, runMs);
        QFETCH(bool, fullCycle);
        QFETCH(int, ramSeed);

        Strip strip;
        strip.windowBands = windowBands;
        QRandomGenerator rng(1234 + kind * 7 + contentBands);
        strip.data.resize(16 * contentBands);
        for (auto& b : strip.data)
            b = char(rng.bounded(256));
        QTemporaryDir dir;
        if (qEnvironmentVariableIsSet("SIMDEBUG")) {
            dir.setAutoRemove(false);
            qInfo("files in %s", qPrintable(dir.path()));
        }
        const QString hex = writeFirmware(dir.path(), kind, toHex(strip.data));
        QVERIFY(!hex.isEmpty());
        const QString vcd = dir.filePath(QStringLiteral("pins.vcd"));

        Sim sim;
        QString err;
        QVERIFY2(sim.start(hex, QStringLiteral("C51"),
                           {"bits[0x90]", "bits[0x91]", "bits[0x92]", "bits[0xa0]", "bits[0xa4]",
                            "bits[0xa5]", "bits[0xa6]", "bits[0xa7]"},
                           vcd, &err, ramSeed),
                 qPrintable(err));
        // Jumpers: P1.4-P1.7 window bands - 1, P3.3-P3.5 speed (open = 1).
        sim.setPort(1, 0x0F | ((windowBands - 1) << 4));
        sim.setPort(3, 0xC7 | (speed << 3));
        QVERIFY2(sim.runTo(qint64(runMs) * 12000), qPrintable(sim.lastError()));
        QVERIFY(sim.finish());

        const Dump d = readVcd(vcd);
        QCOMPARE(d.signals_.size(), 8);
        const QList<RowShow> shows = rebuildRows(d, 8 * windowBands);
        int frames = 0, steps = 0;
        const QString res = checkFrames(shows, strip, fullCycle, &frames, &steps);
        QVERIFY2(res.isEmpty(), qPrintable(res));
        // row period and frame time, the figures on the strip pages
        const double rowUs =
            (shows.last().start - shows.first().start) / 1000.0 / double(shows.size() - 1);
        qInfo("kind %d: %d frames, %d scroll steps checked; a row every %.2f ms, a frame every "
              "%.1f ms",
              kind, frames, steps, rowUs / 1000, 16 * rowUs / 1000);

        // A flipped data bit must be noticed.
        if (contentBands > 0) {
            Strip flipped = strip;
            flipped.data[5] ^= 0x80; // band 0, row 5, leftmost column
            QVERIFY(!checkFrames(shows, flipped, fullCycle).isEmpty());
        } else {
            Strip other = strip;
            other.data = QByteArray(16, '\0');
            other.data[3] = 1;
            QVERIFY(!checkFrames(shows, other, fullCycle).isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TstSimStrip)
#include "tst_sim_strip.moc"
