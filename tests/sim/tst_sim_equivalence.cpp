// The display simulator against the firmware: HEX files written by the
// program run in s51; the LEDs are rebuilt from the pins and every frame
// (strips) or column slot of a turn (waving stick, rotating displays) must be
// what the simulator shows for the same bytes, jumpers and speed. A flipped data
// bit in the simulator's input must make the comparison fail.
#include "core/firmwarekind.h"
#include "sim/cylindermodel.h"
#include "sim/disctiming.h"
#include "sim/memoryimage.h"
#include "sim/receivingstrip.h"
#include "sim/rotatingdisplay.h"
#include "sim/stripdisplay.h"
#include "sim/wavingdisplay.h"
#include "simsupport.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <future>
#include <vector>

using namespace simtest;
using namespace led::sim;

namespace {

QByteArray randomBytes(int n, quint32 seed) {
    QRandomGenerator rng(seed);
    QByteArray d(n, '\0');
    for (auto& b : d)
        b = char(rng.bounded(256));
    return d;
}

// Column bytes, with one fully lit column: it is content like any other.
QByteArray randomColumns(int columns, quint32 seed) {
    QByteArray d = randomBytes(2 * columns, seed);
    d[2 * (columns / 3)] = d[2 * (columns / 3) + 1] = char(0xFF);
    return d;
}

QByteArray flipped(QByteArray data, int byte, int mask) {
    data[byte] = char(data[byte] ^ mask);
    return data;
}

// --- strips: 74HC595 chain on P1.0-P1.2, 74HC154 on P2.4-P2.7, enable P2.0 ---

struct StripRun {
    QList<LedFrame> frames; // one per complete refresh, rows 0..15
    qint64 firstNs = 0, lastNs = 0;
};

// Rows as they are lit, joined into frames of 16 rows. Empty frames list
// and an error when the rows come out of order.
StripRun rebuildStrip(const Dump& d, int width, QString* error) {
    StripPins pins(width);
    StripRun run;
    LedFrame cur{StripDisplay::kRows, width, QList<bool>(StripDisplay::kRows * width)};
    int expectRow = 0;
    bool on = false;
    qint64 frameStart = 0;
    qsizetype i = 0;
    while (i < d.changes.size()) {
        const qint64 t = d.changes[i].ns;
        pins.takeChangesAt(d.changes, &i);
        const bool nowOn = pins.rowsOn();
        if (nowOn && !on) {
            const int row = pins.row();
            if (row != expectRow) {
                *error = QStringLiteral("row %1 lit where row %2 belongs").arg(row).arg(expectRow);
                return {};
            }
            if (row == 0)
                frameStart = t;
            for (int x = 0; x < width; ++x)
                cur.lit[row * width + x] = pins.lit(x);
            if (++expectRow == StripDisplay::kRows) {
                if (run.frames.isEmpty())
                    run.firstNs = frameStart;
                run.lastNs = frameStart;
                run.frames.append(cur);
                expectRow = 0;
            }
        }
        on = nowOn;
    }
    return run;
}

// Follows the scroll: each frame shows the position of the last one or the
// next. Blank stretches leave several positions open; all are followed with
// the most steps that reach them. Empty when every frame is the simulator's.
// Model: StripDisplay or ReceivingStrip.
template <class Model>
QString compareStrip(const StripRun& run, const Model& model, int* stepsOut) {
    QMap<int, int> cands{{0, 0}};
    const int tape = model.tapeColumns();
    LedFrame shown;
    auto shows = [&](int position, const LedFrame& frame) {
        model.frameAt(position, &shown);
        return shown == frame;
    };
    for (qsizetype f = 0; f < run.frames.size(); ++f) {
        QMap<int, int> next;
        for (auto it = cands.cbegin(); it != cands.cend(); ++it) {
            const int stay = it.key(), step = (it.key() + 1) % tape;
            if (shows(stay, run.frames[f]))
                next[stay] = qMax(next.value(stay, 0), it.value());
            if (f > 0 && shows(step, run.frames[f]))
                next[step] = qMax(next.value(step, 0), it.value() + 1);
        }
        if (next.isEmpty())
            return QStringLiteral("frame %1 is none of the simulator's positions from %2 on")
                .arg(f)
                .arg(cands.firstKey());
        cands = next;
    }
    *stepsOut = 0;
    for (int s : cands)
        *stepsOut = qMax(*stepsOut, s);
    return {};
}

// The share of the time from fromNs to toNs that a row is lit (P2.0 low,
// signal 3 of a strip dump).
double litShare(const Dump& d, qint64 fromNs, qint64 toNs) {
    qint64 lit = 0, since = -1;
    for (const Change& c : d.changes) {
        if (c.signal != 3)
            continue;
        const qint64 t = qBound(fromNs, c.ns, toNs);
        if (c.value == 0 && since < 0)
            since = t;
        else if (c.value != 0 && since >= 0) {
            lit += t - since;
            since = -1;
        }
    }
    if (since >= 0)
        lit += toNs - since;
    return double(lit) / double(toNs - fromNs);
}

// --- waving stick: direct drive on P1 (rows 0-7) and P2 (rows 8-15), active low ---

quint16 kind0Leds(quint8 p1, quint8 p2) {
    quint16 v = 0;
    for (int r = 0; r < 8; ++r) {
        if (!((p1 >> (7 - r)) & 1))
            v |= quint16(1 << (15 - r));
        if (!((p2 >> r) & 1))
            v |= quint16(1 << (7 - r));
    }
    return v;
}

// The 64 slots of each sweep, read at the middle of each column time.
QList<QList<quint16>> kind0Sweeps(const Dump& d, const QList<qint64>& sensorNs) {
    struct S {
        qint64 ns;
        quint8 p1, p2;
    };
    QList<S> states{{0, 0xFF, 0xFF}};
    for (const Change& c : d.changes) {
        S s = states.last();
        s.ns = c.ns;
        (c.signal == 0 ? s.p1 : s.p2) = quint8(c.value);
        if (states.last().ns == c.ns)
            states.last() = s;
        else
            states.append(s);
    }
    auto at = [&](qint64 ns) {
        auto it = std::upper_bound(states.cbegin(), states.cend(), ns,
                                   [](qint64 t, const S& s) { return t < s.ns; });
        --it;
        return kind0Leds(it->p1, it->p2);
    };
    QList<QList<quint16>> sweeps;
    for (int i = 0; i + 1 < sensorNs.size(); ++i) {
        // the window starts with the first change after the pulse
        qint64 start = -1;
        for (const S& s : states)
            if (s.ns > sensorNs[i]) {
                start = s.ns;
                break;
            }
        QList<quint16> shown;
        const double colNs = WavingDisplay::kSlotMicroseconds * 1000;
        for (int k = 0; k < WavingDisplay::kSlots && start >= 0; ++k)
            shown.append(at(start + qint64((k + 0.5) * colNs)));
        sweeps.append(shown);
    }
    return sweeps;
}

QString compareKind0(const QList<QList<quint16>>& sweeps, const WavingDisplay& model) {
    for (int i = 0; i < sweeps.size(); ++i) {
        if (sweeps[i].size() != WavingDisplay::kSlots)
            return QStringLiteral("sweep %1: no window drawn").arg(i);
        for (int k = 0; k < WavingDisplay::kSlots; ++k)
            if (sweeps[i][k] != model.slot(i, k))
                return QStringLiteral("sweep %1 slot %2: LEDs %3, simulator %4")
                    .arg(i)
                    .arg(k)
                    .arg(sweeps[i][k], 4, 16, QLatin1Char('0'))
                    .arg(model.slot(i, k), 4, 16, QLatin1Char('0'));
    }
    return {};
}

// The LEDs over time, from the port changes.
class Kind0Pins {
  public:
    explicit Kind0Pins(const Dump& d) {
        for (const Change& c : d.changes) {
            S s = m_states.last();
            s.ns = c.ns;
            (c.signal == 0 ? s.p1 : s.p2) = quint8(c.value);
            if (m_states.last().ns == c.ns)
                m_states.last() = s;
            else
                m_states.append(s);
        }
    }
    quint16 at(qint64 ns) const {
        auto it = std::upper_bound(m_states.cbegin(), m_states.cend(), ns,
                                   [](qint64 t, const S& s) { return t < s.ns; });
        --it;
        return kind0Leds(it->p1, it->p2);
    }

  private:
    struct S {
        qint64 ns;
        quint8 p1, p2;
    };
    QList<S> m_states{{0, 0xFF, 0xFF}};
};

// Every column the cylinder model draws from the first edge (edge0Ns) for
// runUs, read on the pins in its middle; and the LEDs dark, a column time
// apart, wherever the model draws nothing.
QString compareCylinder(const Kind0Pins& pins, qint64 edge0Ns, const CylinderModel& model,
                        double runUs, int* windows) {
    const double col = CylinderModel::kColumnUs;
    const QList<CylinderModel::Column> cols = model.columnsBetween(0, runUs);
    auto pinsAt = [&](double us) { return pins.at(edge0Ns + qint64(us * 1000)); };
    double darkFrom = 0;
    *windows = 0;
    for (const CylinderModel::Column& c : cols) {
        for (double t = darkFrom + col / 2; t < c.startUs - 10; t += col)
            if (pinsAt(t) != 0)
                return QStringLiteral("%1 us: LEDs %2 where the simulator draws nothing")
                    .arg(t)
                    .arg(pinsAt(t), 4, 16, QLatin1Char('0'));
        const quint16 got = pinsAt(c.startUs + col / 2);
        if (got != c.leds)
            return QStringLiteral("window %1 slot %2 (%3 us): LEDs %4, simulator %5")
                .arg(c.window)
                .arg(c.slot)
                .arg(c.startUs)
                .arg(got, 4, 16, QLatin1Char('0'))
                .arg(c.leds, 4, 16, QLatin1Char('0'));
        darkFrom = c.startUs + col;
        *windows = c.window + 1;
    }
    for (double t = darkFrom + col / 2; t < runUs; t += col)
        if (pinsAt(t) != 0)
            return QStringLiteral("%1 us: LEDs lit after the last window").arg(t);
    return {};
}

// --- rotating display: 32-bit 74HC595 chain on P1.0-P1.2 ---

// Every latch of the chain from the first edge (edge0Ns) for runUs against
// the timing model: the same slots of the same turns, within a few
// microseconds, showing the columns the arms show there.
QString compareKind1Timing(const QList<Latch>& latches, qint64 edge0Ns, const DiscTiming& timing,
                           const RotatingDisplay& model, double runUs) {
    const QList<DiscTiming::Latch> want = timing.latchesBetween(0, runUs);
    QList<Latch> got;
    for (const Latch& l : latches)
        if (l.ns >= edge0Ns && (l.ns - edge0Ns) / 1000.0 < runUs)
            got.append(l);
    for (qsizetype i = 0; i < qMin(got.size(), want.size()); ++i) {
        const double us = (got[i].ns - edge0Ns) / 1000.0;
        const DiscTiming::Latch& w = want[i];
        const quint16 a = model.armA(w.turn, w.slot), b = model.armB(w.turn, w.slot);
        // the turn after reset reads arm B's restart address from power-on RAM
        const bool shows = w.turn == 0 || (got[i].a == a && got[i].b == b);
        // and the time it takes, from addresses out of that RAM; where the timer and the
        // shifting run neck and neck the polling adds a cycle now and then
        if (qAbs(us - w.us) > 40.0 || !shows)
            return QStringLiteral("latch %1 at %2 us shows %3/%4; the simulator has turn %5 slot "
                                  "%6 at %7 us showing %8/%9")
                .arg(i)
                .arg(us, 0, 'f', 1)
                .arg(got[i].a, 4, 16, QLatin1Char('0'))
                .arg(got[i].b, 4, 16, QLatin1Char('0'))
                .arg(w.turn)
                .arg(w.slot)
                .arg(w.us, 0, 'f', 1)
                .arg(a, 4, 16, QLatin1Char('0'))
                .arg(b, 4, 16, QLatin1Char('0'));
    }
    double worst = 0;
    for (qsizetype i = 0; i < qMin(got.size(), want.size()); ++i)
        if (want[i].turn > 0)
            worst = qMax(worst, qAbs((got[i].ns - edge0Ns) / 1000.0 - want[i].us));
    qInfo("%d latches, at most %.1f us from the simulator's after the first turn", int(got.size()),
          worst);
    // a latch within a few microseconds of the end may fall either side
    if (qAbs(got.size() - want.size()) > 1)
        return QStringLiteral("%1 latches, the simulator %2").arg(got.size()).arg(want.size());
    return {};
}

// Turns after the first (which only measures) must show the simulator's
// arms slot by slot.
QString compareKind1(const QList<Latch>& latches, const QList<qint64>& sensorNs,
                     const RotatingDisplay& model, int* turnsOut) {
    *turnsOut = 0;
    for (int i = 1; i + 1 < sensorNs.size(); ++i) {
        QList<Latch> in;
        for (const Latch& l : latches)
            if (l.ns > sensorNs[i] && l.ns < sensorNs[i + 1])
                in.append(l);
        if (in.size() != RotatingDisplay::kSlots)
            return QStringLiteral("turn %1: %2 slots").arg(i).arg(in.size());
        for (int k = 0; k < RotatingDisplay::kSlots; ++k)
            if (in[k].a != model.armA(i, k) || in[k].b != model.armB(i, k)) {
                return QStringLiteral("turn %1 slot %2: arms %3/%4, simulator %5/%6")
                    .arg(i)
                    .arg(k)
                    .arg(in[k].a, 4, 16, QLatin1Char('0'))
                    .arg(in[k].b, 4, 16, QLatin1Char('0'))
                    .arg(model.armA(i, k), 4, 16, QLatin1Char('0'))
                    .arg(model.armB(i, k), 4, 16, QLatin1Char('0'));
            }
        ++*turnsOut;
    }
    return {};
}

// The first pulse comes after the firmware's scan for the end of its data
// (about 35 ms for the waving stick, 80 ms for the rotating display).
bool runWithSensor(const QString& hex, const QString& cpu, const QStringList& sources,
                   const QString& vcd, qint64 firstNs, qint64 turnNs, int turns,
                   QList<qint64>* sensorNs, QString* err) {
    Sim sim;
    if (!sim.start(hex, cpu, sources, vcd, err))
        return false;
    for (int i = 0; i < turns; ++i) {
        if (!sim.runTo((firstNs + i * turnNs) * 12 / 1000)) {
            *err = sim.lastError();
            return false;
        }
        sensorNs->append(sim.ticks() * 1000 / 12);
        sim.pulsePort(3, 0xFB, 0xFF, 4); // falling edge on INT0
    }
    sim.runTo((firstNs + turns * turnNs) * 12 / 1000);
    return sim.finish();
}

MemoryImage image(int kind, const QByteArray& data) {
    MemoryImage m;
    m.loadFirmware(led::firmwareKindAt(kind), toHex(data));
    return m;
}

} // namespace

class TstSimEquivalence : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        if (!haveS51())
            QSKIP("s51 (sdcc-ucsim) is not installed");
    }

    void strip_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("widthJumper");
        QTest::addColumn<int>("speedJumper");
        QTest::addColumn<int>("dataBytes");
        QTest::addColumn<int>("runMs");
        QTest::addColumn<bool>("fullCycle");
        // fast jumper: the refresh limits the speed; slow jumper: the tick does
        QTest::newRow("kind 2, 16 columns, refresh-limited") << 2 << 1 << 0 << 48 << 420 << true;
        QTest::newRow("kind 3, 8 columns, 12 ms ticks, a part band")
            << 3 << 0 << 1 << 21 << 560 << true;
        QTest::newRow("kind 2, 8 columns, refresh-limited") << 2 << 0 << 0 << 32 << 400 << true;
        QTest::newRow("kind 3, 32 columns, refresh-limited") << 3 << 3 << 0 << 64 << 500 << false;
        // 128 columns: shifting a row out takes longer than its on-time
        QTest::newRow("kind 2, 128 columns, shift-limited") << 2 << 15 << 0 << 64 << 400 << false;
    }
    void strip() {
        QFETCH(int, kind);
        QFETCH(int, widthJumper);
        QFETCH(int, speedJumper);
        QFETCH(int, dataBytes);
        QFETCH(int, runMs);
        QFETCH(bool, fullCycle);
        const QByteArray data = randomBytes(dataBytes, 4321 + kind);
        QTemporaryDir dir;
        const QString hex = writeFirmware(dir.path(), kind, toHex(data));
        QVERIFY(!hex.isEmpty());
        const QString vcd = dir.filePath(QStringLiteral("pins.vcd"));
        Sim sim;
        QString err;
        QVERIFY2(sim.start(hex, QStringLiteral("C51"),
                           {"bits[0x90]", "bits[0x91]", "bits[0x92]", "bits[0xa0]", "bits[0xa4]",
                            "bits[0xa5]", "bits[0xa6]", "bits[0xa7]"},
                           vcd, &err),
                 qPrintable(err));
        sim.setPort(1, 0x0F | (widthJumper << 4));
        sim.setPort(3, 0xC7 | (speedJumper << 3));
        QVERIFY2(sim.runTo(qint64(runMs) * 12000), qPrintable(sim.lastError()));
        QVERIFY(sim.finish());

        const MemoryImage memory = image(kind, data);
        const StripDisplay model(memory, widthJumper, speedJumper);
        const StripRun run = rebuildStrip(readVcd(vcd), model.windowColumns(), &err);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        int steps = 0;
        const QString res = compareStrip(run, model, &steps);
        QVERIFY2(res.isEmpty(), qPrintable(res));
        QVERIFY2(
            !fullCycle || steps > model.tapeColumns(),
            qPrintable(QStringLiteral("%1 steps, tape of %2").arg(steps).arg(model.tapeColumns())));
        // The speed the window shows: steps over the time they took.
        const double seen = steps / ((run.lastNs - run.firstNs) / 1e9);
        // Where the refresh sets the pace the speed is exact; a tick-limited
        // scroll waits for the next frame start, which a short run measures
        // coarsely.
        const double tolerance =
            model.tickMicroseconds() < model.refreshMicroseconds() ? 0.005 : 0.04;
        QVERIFY2(qAbs(seen - model.columnsPerSecond()) < tolerance * model.columnsPerSecond(),
                 qPrintable(QStringLiteral("%1 columns/s on the pins, %2 in the simulator")
                                .arg(seen)
                                .arg(model.columnsPerSecond())));
        qInfo("kind %d, %d columns: %d frames, %d steps, %.2f columns/s, a frame every %.1f us",
              kind, model.windowColumns(), int(run.frames.size()), steps, seen,
              (run.lastNs - run.firstNs) / 1000.0 / (run.frames.size() - 1));

        const MemoryImage wrong = image(kind, flipped(data, 2, 0x10));
        const StripDisplay wrongModel(wrong, widthJumper, speedJumper);
        QVERIFY(!compareStrip(run, wrongModel, &steps).isEmpty());
    }

    // Firmware kind 4, the receiving strip, with its content burnt in (a new
    // chip keeps it as segment 1): the same scroll frame by frame, the same
    // speed and the same brightness (the share of the time a LED is lit).
    // s51 runs from a command file; the widths run side by side.
    void receivingStrip() {
        struct Case {
            const char* name;
            int widthJumper, speedJumper, bands, runMs;
        };
        const Case cases[] = {
            {"8 columns, refresh-limited", 0, 0, 3, 320},
            {"32 columns, refresh-limited", 3, 0, 4, 230},
            {"128 columns, shift-limited", 15, 0, 6, 300},
            {"32 columns, 18.3 ms ticks", 3, 2, 2, 300},
        };
        auto run = [](const Case& c) -> QString {
            const QByteArray data = randomBytes(16 * c.bands, 77 + c.widthJumper + c.speedJumper);
            QTemporaryDir dir;
            const QString hex = writeFirmware(
                dir.path(), led::indexOf(led::FirmwareKind::ReceivingStrip), toHex(data));
            if (hex.isEmpty())
                return QStringLiteral("no HEX file");
            ScriptRun r;
            r.hexPath = hex;
            r.clock = QStringLiteral("11.0592M");
            r.vcdPath = dir.filePath(QStringLiteral("pins.vcd"));
            // its column chain on P1.5-P1.7
            r.vcdSources = QStringList{"bits[0x95]", "bits[0x96]", "bits[0x97]", "bits[0xa0]",
                                       "bits[0xa4]", "bits[0xa5]", "bits[0xa6]", "bits[0xa7]"};
            // jumpers: P1.0-P1.3 width, P1.4 open; P3.3-P3.5 speed. At most
            // about 700 instructions a millisecond.
            r.commands = QStringList{
                QStringLiteral("set hw port[1] 0x%1").arg(0xF0 | c.widthJumper, 0, 16),
                QStringLiteral("set hw port[3] 0x%1").arg(0xC7 | (c.speedJumper << 3), 0, 16),
                QStringLiteral("step %1").arg(700 * c.runMs)};
            QString out, err;
            if (!runScript(r, &out, &err))
                return err;
            ReceivingStrip model(c.widthJumper, c.speedJumper);
            model.receive(QByteArray::fromHex("3333000d") + data);
            const Dump d = readVcd(r.vcdPath);
            const StripRun frames = rebuildStrip(d, model.windowColumns(), &err);
            if (!err.isEmpty())
                return err;
            if (frames.frames.size() < 12)
                return QStringLiteral("%1 frames").arg(frames.frames.size());
            int steps = 0;
            if (const QString res = compareStrip(frames, model, &steps); !res.isEmpty())
                return res;
            const double seconds = (frames.lastNs - frames.firstNs) / 1e9;
            const double seen = steps / seconds;
            // a tick-limited scroll waits for the next frame start, which a
            // short run measures coarsely
            const bool refreshLimited = model.tickMicroseconds() < model.refreshMicroseconds();
            const double tolerance = refreshLimited ? 0.005 : 0.04;
            if (qAbs(seen - model.columnsPerSecond()) > tolerance * model.columnsPerSecond())
                return QStringLiteral("%1 columns/s on the pins, %2 in the simulator")
                    .arg(seen)
                    .arg(model.columnsPerSecond());
            const double duty = litShare(d, frames.firstNs, frames.lastNs) / 16.0;
            if (qAbs(duty - model.duty()) > 0.005 * model.duty())
                return QStringLiteral(
                           "LEDs lit 1/%1 of the time on the pins, 1/%2 in the simulator")
                    .arg(1 / duty)
                    .arg(1 / model.duty());
            const double frameUs = seconds * 1e6 / (frames.frames.size() - 1);
            if (qAbs(frameUs - model.refreshMicroseconds()) > 0.005 * frameUs)
                return QStringLiteral("a frame every %1 us on the pins, %2 in the simulator")
                    .arg(frameUs)
                    .arg(model.refreshMicroseconds());
            qInfo("kind 4, %d columns, speed jumper %d: %d frames, %d steps, %.2f columns/s, a "
                  "frame every %.1f us, lit 1/%.2f",
                  model.windowColumns(), c.speedJumper, int(frames.frames.size()), steps, seen,
                  frameUs, 1 / duty);
            ReceivingStrip wrong(c.widthJumper, c.speedJumper);
            wrong.receive(QByteArray::fromHex("3333000d") + flipped(data, 2, 0x10));
            if (compareStrip(frames, wrong, &steps).isEmpty())
                return QStringLiteral("a flipped data bit goes unnoticed");
            return {};
        };
        std::vector<std::future<QString>> running;
        for (const Case& c : cases)
            running.push_back(std::async(std::launch::async, run, c));
        QStringList failures;
        for (size_t i = 0; i < running.size(); ++i)
            if (const QString e = running[i].get(); !e.isEmpty())
                failures << QString::fromUtf8(cases[i].name) + QStringLiteral(": ") + e;
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    void waving_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("sweeps");
        QTest::addColumn<int>("cycle");
        // 70 columns fill 72 with the writer's padding: the window comes back
        // to column 0 after 9 sweeps. 20 columns (24) stand still, dark after.
        QTest::newRow("70 columns") << 70 << 12 << 9;
        QTest::newRow("20 columns") << 20 << 4 << 1;
    }
    void waving() {
        QFETCH(int, columns);
        QFETCH(int, sweeps);
        QFETCH(int, cycle);
        const QByteArray data = randomColumns(columns, 17 + columns);
        QTemporaryDir dir;
        const QString hex = writeFirmware(dir.path(), 0, toHex(data));
        QVERIFY(!hex.isEmpty());
        const QString vcd = dir.filePath(QStringLiteral("pins.vcd"));
        QList<qint64> sensor;
        QString err;
        QVERIFY2(runWithSensor(hex, QStringLiteral("C51"), {"sfr[0x90]", "sfr[0xa0]"}, vcd,
                               50000000, 14000000, sweeps, &sensor, &err),
                 qPrintable(err));
        const MemoryImage memory = image(0, data);
        const WavingDisplay model(memory);
        QCOMPARE(model.cycleSweeps(), cycle);
        const QList<QList<quint16>> shown = kind0Sweeps(readVcd(vcd), sensor);
        QCOMPARE(shown.size(), sweeps - 1);
        const QString res = compareKind0(shown, model);
        QVERIFY2(res.isEmpty(), qPrintable(res));

        const MemoryImage wrong = image(0, flipped(data, 2 * (columns / 2) + 1, 0x08));
        QVERIFY(!compareKind0(shown, WavingDisplay(wrong)).isEmpty());
    }

    // Firmware kind 0 on its cylinder: the columns after each edge the
    // firmware takes, dark in between; above the working range it loses the
    // edges that come while it draws, and the window runs past a turn. s51
    // answers slowly, so the speeds run side by side, each in its own s51.
    void cylinder() {
        struct Case {
            const char* name;
            qint64 turnNs;
            int turns;
            int edgesPerWindow;
        };
        const Case cases[] = {
            {"1200 rpm", 50000000, 3, 1},
            {"12.14 ms a turn, just within", 12140000, 4, 1},
            {"12.08 ms a turn, just above", 12080000, 5, 2},
            {"6000 rpm, far above", 10000000, 5, 2},
        };
        const QByteArray data = randomColumns(70, 29);
        const MemoryImage memory = image(0, data);
        const MemoryImage wrongMemory = image(0, flipped(data, 2 * 40 + 1, 0x08));
        auto run = [&](const Case& c) -> QString {
            QTemporaryDir dir;
            const QString hex = writeFirmware(dir.path(), 0, toHex(data));
            const QString vcd = dir.filePath(QStringLiteral("pins.vcd"));
            QList<qint64> sensor;
            QString err;
            if (hex.isEmpty() ||
                !runWithSensor(hex, QStringLiteral("C51"), {"sfr[0x90]", "sfr[0xa0]"}, vcd,
                               50000000, c.turnNs, c.turns, &sensor, &err))
                return QStringLiteral("no run: ") + err;
            SimSettings settings;
            settings.kind = DisplayKind::Cylinder;
            settings.turnsPerSecond = 1e9 / c.turnNs;
            const CylinderModel model(memory, settings);
            if (model.edgesPerWindow() != c.edgesPerWindow ||
                (model.warning().issue == SimIssue::None) != (c.edgesPerWindow == 1))
                return QStringLiteral("the model takes one edge of %1").arg(model.edgesPerWindow());
            const Kind0Pins pins(readVcd(vcd));
            const double runUs = c.turns * c.turnNs / 1000.0;
            int windows = 0;
            if (const QString res = compareCylinder(pins, sensor.first(), model, runUs, &windows);
                !res.isEmpty())
                return res;
            if (windows != (c.turns + c.edgesPerWindow - 1) / c.edgesPerWindow)
                return QStringLiteral("%1 windows").arg(windows);
            if (compareCylinder(pins, sensor.first(), CylinderModel(wrongMemory, settings), runUs,
                                &windows)
                    .isEmpty())
                return QStringLiteral("a flipped data bit goes unnoticed");
            return {};
        };
        std::vector<std::future<QString>> running;
        for (const Case& c : cases)
            running.push_back(std::async(std::launch::async, run, c));
        QStringList failures;
        for (size_t i = 0; i < running.size(); ++i)
            if (const QString e = running[i].get(); !e.isEmpty())
                failures << QString::fromUtf8(cases[i].name) + QStringLiteral(": ") + e;
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // Kind 1 outside its working range, slot by slot: below it Timer 0
    // overflows and the slots crowd into part of the turn (at 750 rpm they
    // go at the pace of shifting them out); above it the firmware never
    // waits for the sensor and the picture drifts (1500 rpm: the timer sets
    // the pace; 1800 rpm: the shifting does).
    void rotatingOutsideTheRange() {
        struct Case {
            const char* name;
            qint64 turnNs;
            int turns;
        };
        const Case cases[] = {
            {"750 rpm", 80000000, 3},
            {"1500 rpm", 40000000, 5},
            // Turn 0 reads power-on RAM, so the model is off by some microseconds when turn 1
            // starts; above the range each turn's slot time comes from the last turn's length, and
            // where that lands a microsecond apart the slots part by 128 us a turn: two turns.
            {"1800 rpm", 33333000, 2},
        };
        const QByteArray data = randomColumns(100, 31);
        const MemoryImage memory = image(1, data);
        const MemoryImage wrongMemory = image(1, flipped(data, 2 * 50, 0x40));
        auto run = [&](const Case& c) -> QString {
            QTemporaryDir dir;
            const QString hex = writeFirmware(dir.path(), 1, toHex(data));
            const QString vcd = dir.filePath(QStringLiteral("pins.vcd"));
            QList<qint64> sensor;
            QString err;
            if (hex.isEmpty() || !runWithSensor(hex, QStringLiteral("C52"),
                                                {"bits[0x90]", "bits[0x91]", "bits[0x92]"}, vcd,
                                                130000000, c.turnNs, c.turns, &sensor, &err))
                return QStringLiteral("no run: ") + err;
            const DiscTiming timing(c.turnNs / 1000.0, RotatingDisplay(memory).contentColumns());
            const QList<Latch> latches = kind1Latches(readVcd(vcd));
            const double runUs = c.turns * c.turnNs / 1000.0;
            if (const QString res = compareKind1Timing(latches, sensor.first(), timing,
                                                       RotatingDisplay(memory), runUs);
                !res.isEmpty())
                return res;
            if (compareKind1Timing(latches, sensor.first(), timing, RotatingDisplay(wrongMemory),
                                   runUs)
                    .isEmpty())
                return QStringLiteral("a flipped data bit goes unnoticed");
            return {};
        };
        std::vector<std::future<QString>> running;
        for (const Case& c : cases)
            running.push_back(std::async(std::launch::async, run, c));
        QStringList failures;
        for (size_t i = 0; i < running.size(); ++i)
            if (const QString e = running[i].get(); !e.isEmpty())
                failures << QString::fromUtf8(cases[i].name) + QStringLiteral(": ") + e;
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    void rotating() {
        const QByteArray data = randomColumns(64, 23);
        QTemporaryDir dir;
        const QString hex = writeFirmware(dir.path(), 1, toHex(data));
        QVERIFY(!hex.isEmpty());
        const QString vcd = dir.filePath(QStringLiteral("pins.vcd"));
        QList<qint64> sensor;
        QString err;
        QVERIFY2(runWithSensor(hex, QStringLiteral("C52"),
                               {"bits[0x90]", "bits[0x91]", "bits[0x92]"}, vcd, 100000000, 55000000,
                               5, &sensor, &err),
                 qPrintable(err));
        const MemoryImage memory = image(1, data);
        const RotatingDisplay model(memory);
        const QList<Latch> latches = kind1Latches(readVcd(vcd));
        int turns = 0;
        const QString res = compareKind1(latches, sensor, model, &turns);
        QVERIFY2(res.isEmpty(), qPrintable(res));
        QCOMPARE(turns, 3);

        const MemoryImage wrong = image(1, flipped(data, 2 * 50, 0x40));
        QVERIFY(!compareKind1(latches, sensor, RotatingDisplay(wrong), &turns).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstSimEquivalence)
#include "tst_sim_equivalence.moc"
