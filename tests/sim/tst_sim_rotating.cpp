// Firmware kinds 0 and 1 (rotating displays) in the s51 simulator. HEX files
// written by the program's writer for known patterns run with a hall sensor
// pulsing INT0 once per turn; the LEDs are rebuilt from the pins (kind 0:
// direct drive on P1/P2, active low; kind 1: four cascaded 74HC595s) and
// every column slot of every turn is checked at its scroll position.
//
// s51 answers each command only after about 0.1 s, so a run is mostly
// waiting: the cases of a table run side by side, each in its own s51.
#include "hex/intelhex.h"
#include "simsupport.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <future>
#include <vector>

using namespace simtest;

namespace {

// Column c of column-byte data: 16 bits, bit 15 - r = row r; 0 past the data.
quint16 column(const QByteArray& data, int c) {
    const quint8 hi = 2 * c < data.size() ? quint8(data[2 * c]) : 0;
    const quint8 lo = 2 * c + 1 < data.size() ? quint8(data[2 * c + 1]) : 0;
    return quint16((hi << 8) | lo);
}

// Content width as the firmware finds it: every written record (the writer
// pads the data with 1 to 16 zero bytes to whole records).
int contentColumns(const QByteArray& data) {
    return int(8 * (data.size() / 16 + 1));
}

QByteArray randomColumns(int columns, quint32 seed) {
    QRandomGenerator rng(seed);
    QByteArray d(2 * columns, '\0');
    for (auto& b : d)
        b = char(rng.bounded(256));
    return d;
}

// Greetings as the "旋转点阵" layout gives them (16x64, the window's font at
// 12 pt). Each has a fully lit column; 欢迎光临本店 has one at column 71.
const char* const kGreetings[][2] = {
    {"欢迎光临本店", "20082410226021802641393202040c18f0601380106010181404180200010000"
                     "02000202420433f8000400023ff22022404200023ffe204220223fc200020000"
                     "02010201420222041a1803e00200fe00020003fc0a02120262020202021e0000"
                     "00001ff800000000ffff0200040018fef084188416fc1084108410fe10000000"
                     "000808100820084008900b100c10ffff0c100b10089008400820081000080000"
                     "0002000c3ff020002000207f2042a0427fc2224222422242227f220020000000"
                     "0000"},
    {"中国", "000000000ff00820082008200820ffff08200820082008200ff0000000000000"
             "00007fff400248124912491249124ff2491249524932481240027fff00000000"
             "0000"},
    {"新年快乐", "020422482a52a64163fe26402a50224900063ff82200220023ff420002000000"
                 "002004201820e3e022202220222022203fff2220222022202220202000200000"
                 "008007000000ffff080004811082108c10b0ffc010b0108c1f82008100810000"
                 "00000004070839102160210221012ffe41004100c14041200110010c00000000"
                 "0000"},
    {"营业中", "22002c00281f2bd2fa522a522a522a522a522a52fa522bd2281f2a002c000000"
               "00020802060201c20002fffe000200020002fffe0042008203020c0200020000"
               "000000000ff00820082008200820ffff08200820082008200ff0000000000000"
               "0000"},
};

QByteArray greeting(int i) {
    return QByteArray::fromHex(kGreetings[i][1]);
}

// A logo of vertical bars: fully lit columns at 0-1, 20, 63-64 and a block
// of eight at 72-79 that fills a whole record with 0xFF, on 100 columns.
QByteArray barLogo() {
    QByteArray d = randomColumns(100, 4242);
    for (int c : {0, 1, 20, 63, 64, 72, 73, 74, 75, 76, 77, 78, 79}) {
        d[2 * c] = char(0xFF);
        d[2 * c + 1] = char(0xFF);
    }
    return d;
}

QByteArray allLit(int columns) {
    return QByteArray(2 * columns, char(0xFF));
}

struct PortSample {
    qint64 ns;
    quint8 p1, p2;
};

// Kind 0: LEDs from the port bytes (active low). Rows 0-7 on P1.7..P1.0,
// rows 8-15 on P2.0..P2.7.
quint16 kind0Leds(quint8 p1, quint8 p2) {
    quint16 v = 0;
    for (int r = 0; r < 8; ++r) {
        if (!((p1 >> (7 - r)) & 1))
            v |= quint16(1 << (15 - r));
        if (!((p2 >> r) & 1))
            v |= quint16(1 << (15 - (8 + r)));
    }
    return v;
}

// Kind 0 column time and the delay from the sensor edge to the first column
// (interrupt, wait loop, one column's work), in ns.
constexpr qint64 kKind0ColumnNs = 186000;
constexpr qint64 kKind0LatencyNs = 192000;

QString checkKind0(const Dump& d, const QList<qint64>& sensorNs, const QByteArray& data,
                   int* turnsOut = nullptr) {
    QList<PortSample> states{{0, 0xFF, 0xFF}};
    for (const Change& c : d.changes) {
        PortSample s = states.last();
        s.ns = c.ns;
        (c.signal == 0 ? s.p1 : s.p2) = quint8(c.value);
        if (states.last().ns == c.ns)
            states.last() = s;
        else
            states.append(s);
    }
    auto at = [&](qint64 ns) {
        qsizetype lo = 0, hi = states.size() - 1;
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (states[mid].ns <= ns)
                lo = mid;
            else
                hi = mid - 1;
        }
        return kind0Leds(states[lo].p1, states[lo].p2);
    };
    const qint64 colNs = kKind0ColumnNs;
    const int p = contentColumns(data);
    int w = 0;
    int turns = 0;
    for (int i = 0; i + 1 < sensorNs.size(); ++i) {
        const qint64 t0 = sensorNs[i] + kKind0LatencyNs;
        if (at(sensorNs[i] + kKind0LatencyNs / 2) != 0)
            return QStringLiteral("turn %1: LEDs lit before the window").arg(i);
        for (int k = 0; k < 64; ++k) {
            const int c = w + 63 - k; // past the data: dark
            const quint16 want = c < p ? column(data, c) : 0;
            const quint16 got = at(t0 + k * colNs + colNs / 2);
            if (got != want)
                return QStringLiteral("turn %1 slot %2: shows %3, content column %4 is %5")
                    .arg(i)
                    .arg(k)
                    .arg(got, 4, 16, QLatin1Char('0'))
                    .arg(c)
                    .arg(want, 4, 16, QLatin1Char('0'));
        }
        for (qint64 t = t0 + 64 * colNs + colNs / 2; t < sensorNs[i + 1]; t += colNs)
            if (at(t) != 0)
                return QStringLiteral("turn %1: LEDs lit after the window").arg(i);
        w = (w + 1 + 64 > p) ? 0 : w + 1;
        ++turns;
    }
    if (turnsOut)
        *turnsOut = turns;
    return {};
}

// Every turn but the first (which only measures) shows 128 slots of the
// last turn's length / 128, slot 0 a fixed time after the sensor edge;
// position d shows column (t + d) mod P: arm A is there in slot d, arm B,
// opposite, in slot d + 64 (mod 128).
QString checkKind1(const QList<Latch>& latches, const QList<qint64>& sensorNs,
                   const QByteArray& data, int* turnsOut = nullptr, qint64* delayOut = nullptr) {
    const int p = contentColumns(data);
    int turns = 0;
    QList<qint64> startDelay;
    for (int i = 1; i + 1 < sensorNs.size(); ++i) {
        QList<Latch> in;
        for (const Latch& l : latches)
            if (l.ns > sensorNs[i] && l.ns < sensorNs[i + 1])
                in.append(l);
        if (in.size() != 128)
            return QStringLiteral("turn %1: %2 slots instead of 128 (turns %3 and %4 us)")
                .arg(i)
                .arg(in.size())
                .arg((sensorNs[i] - sensorNs[i - 1]) / 1000)
                .arg((sensorNs[i + 1] - sensorNs[i]) / 1000);
        startDelay.append(in[0].ns - sensorNs[i]);
        // one slot is the last turn / 128, rounded down to whole microseconds
        const qint64 last = sensorNs[i] - sensorNs[i - 1];
        const qint64 slotNs = qRound64((in[127].ns - in[0].ns) / 127000.0) * 1000;
        if (qAbs(slotNs - last / 128) > 2000)
            return QStringLiteral("turn %1: slots of %2 us after a turn of %3 us")
                .arg(i)
                .arg(slotNs / 1000)
                .arg(last / 1000);
        for (int k = 0; k < 128; ++k) {
            const int ja = k, jb = (k + 64) % 128;
            const quint16 wantA = column(data, (i + ja) % p), wantB = column(data, (i + jb) % p);
            if (in[k].a != wantA || in[k].b != wantB)
                return QStringLiteral("turn %1 slot %2: arms show %3/%4, want %5/%6")
                    .arg(i)
                    .arg(k)
                    .arg(in[k].a, 4, 16, QLatin1Char('0'))
                    .arg(in[k].b, 4, 16, QLatin1Char('0'))
                    .arg(wantA, 4, 16, QLatin1Char('0'))
                    .arg(wantB, 4, 16, QLatin1Char('0'));
            // slot k starts k slot times after slot 0 (to the latch polling)
            const qint64 want = in[0].ns + k * slotNs;
            if (qAbs(in[k].ns - want) > 4000)
                return QStringLiteral("turn %1 slot %2: latched %3 us after slot 0, want %4")
                    .arg(i)
                    .arg(k)
                    .arg((in[k].ns - in[0].ns) / 1000.0)
                    .arg((want - in[0].ns) / 1000.0);
        }
        // Both arms draw the same picture: at every angle arm B shows what
        // arm A showed there.
        for (int d = 0; d < 128; ++d)
            if (in[d].a != in[(d + 64) % 128].b)
                return QStringLiteral("turn %1, position %2: arm A shows %3, arm B %4")
                    .arg(i)
                    .arg(d)
                    .arg(in[d].a, 4, 16, QLatin1Char('0'))
                    .arg(in[(d + 64) % 128].b, 4, 16, QLatin1Char('0'));
        ++turns;
    }
    // The picture stays put: slot 0 follows the sensor edge by the same time.
    for (qint64 s : startDelay)
        if (qAbs(s - startDelay.first()) > 4000)
            return QStringLiteral("slot 0 follows the sensor by %1 us in one turn, %2 in another")
                .arg(startDelay.first() / 1000.0)
                .arg(s / 1000.0);
    if (turnsOut)
        *turnsOut = turns;
    if (delayOut && !startDelay.isEmpty())
        *delayOut = *std::max_element(startDelay.cbegin(), startDelay.cend());
    return {};
}

struct Case {
    QString name;
    int kind = 0;
    QByteArray data; // column bytes as the "旋转点阵" layout gives them
    qint64 turnNs = 0;
    int turns = 0;
    int ramSeed = 0; // s51 -R; 0 = its default power-on RAM
};

// Turns after which a long run stops waiting for s51 after each pulse.
constexpr int kInteractiveTurns = 6;

struct Outcome {
    QString error; // empty: every checked turn was right
    int turns = 0;
    qint64 delayNs = 0; // kind 1: the latest slot 0 after its sensor edge
};

// Writes the firmware for the case, runs it with a sensor edge every turn and
// checks the pins. A data bit flipped in a shown column must be noticed.
Outcome runCase(const Case& c) {
    Outcome out;
    QTemporaryDir dir;
    const QString hex = writeFirmware(dir.path(), c.kind, toHex(c.data));
    if (hex.isEmpty()) {
        out.error = QStringLiteral("no firmware file");
        return out;
    }
    const QString vcd = dir.filePath(QStringLiteral("pins.vcd"));
    const bool k0 = c.kind == 0;
    const QStringList sources = k0 ? QStringList{"sfr[0x90]", "sfr[0xa0]"}
                                   : QStringList{"bits[0x90]", "bits[0x91]", "bits[0x92]"};
    // after the start-up scan of the flash (kind 0: up to 37 ms, kind 1: up
    // to 123 ms)
    const qint64 firstNs = k0 ? 40000000 : 130000000;
    QList<qint64> sensorNs;
    {
        Sim sim;
        if (!sim.start(hex, k0 ? QStringLiteral("C51") : QStringLiteral("C52"), sources, vcd,
                       &out.error, c.ramSeed))
            return out;
        // A long run times the first turns exactly and then repeats the
        // instructions of the last of them: the firmware's turn is the same
        // every time, so the sensor keeps its time (checked below).
        const bool batch = c.turns > 2 * kInteractiveTurns;
        const int exact = batch ? kInteractiveTurns : c.turns;
        QList<qint64> steps;
        for (int i = 0; i < exact; ++i) {
            if (!sim.runTo((firstNs + i * c.turnNs) * 12 / 1000)) {
                out.error = sim.lastError();
                return out;
            }
            sensorNs.append(sim.ticks() * 1000 / 12);
            steps.append(sim.instructions());
            sim.pulsePort(3, 0xFB, 0xFF, 4); // falling edge on INT0
        }
        if (batch) {
            QList<qint64> ticks;
            const qint64 perTurn = steps[exact - 1] - steps[exact - 2];
            if (!sim.pulseEvery(3, 0xFB, 0xFF, 4, perTurn, c.turns - exact, &ticks)) {
                out.error = sim.lastError();
                return out;
            }
            for (qint64 t : ticks) {
                const qint64 ns = t * 1000 / 12;
                if (qAbs(ns - sensorNs.last() - c.turnNs) > 4000) {
                    out.error = QStringLiteral("sensor drifts: a turn of %1 us instead of %2")
                                    .arg((ns - sensorNs.last()) / 1000.0)
                                    .arg(c.turnNs / 1000.0);
                    return out;
                }
                sensorNs.append(ns);
            }
        }
        sim.runTo(sensorNs.last() * 12 / 1000 + c.turnNs * 12 / 1000);
        if (!sim.finish()) {
            out.error = sim.lastError();
            return out;
        }
    }
    const Dump d = readVcd(vcd);
    QByteArray flipped = c.data;
    const int bit = k0 ? 2 * 10 + 1 : 2 * 3; // column 10 (kind 0) or 3 (kind 1)
    if (flipped.size() <= bit)
        flipped.append(QByteArray(bit + 1 - flipped.size(), '\0'));
    flipped[bit] = char(flipped[bit] ^ 0x04);
    if (k0) {
        out.error = checkKind0(d, sensorNs, c.data, &out.turns);
        if (out.error.isEmpty() && checkKind0(d, sensorNs, flipped).isEmpty())
            out.error = QStringLiteral("a flipped data bit goes unnoticed");
    } else {
        const QList<Latch> latches = kind1Latches(d);
        out.error = checkKind1(latches, sensorNs, c.data, &out.turns, &out.delayNs);
        if (out.error.isEmpty() && checkKind1(latches, sensorNs, flipped).isEmpty())
            out.error = QStringLiteral("a flipped data bit goes unnoticed");
    }
    return out;
}

// Widest kind 1 content: the 8 KB of an 89C52 hold 472 records from 0x0280.
constexpr int kKind1MaxColumns = 3775;
// The turn range stated on kind 1's page, from kind1TurnSweep.
// A turn of a whole multiple of 128 us is the hardest (no spare time after
// slot 127): 42.0 ms fails there, 43.0 ms works; Timer 0 overflows at 65.536.
constexpr qint64 kKind1MinTurnNs = 43008000;
constexpr qint64 kKind1MaxTurnNs = 65500000;

// Runs all cases side by side and reports every one that fails.
void runAll(const QList<Case>& cases) {
    std::vector<std::future<Outcome>> running;
    for (const Case& c : cases)
        running.push_back(std::async(std::launch::async, runCase, c));
    QStringList failures;
    for (int i = 0; i < cases.size(); ++i) {
        const Outcome o = running[i].get();
        const Case& c = cases[i];
        const int wantTurns = c.kind == 0 ? c.turns - 1 : c.turns - 2;
        if (o.error.isEmpty() && o.turns != wantTurns)
            failures << QStringLiteral("%1: %2 turns checked of %3")
                            .arg(c.name)
                            .arg(o.turns)
                            .arg(wantTurns);
        else if (!o.error.isEmpty())
            failures << c.name + QStringLiteral(": ") + o.error;
        else
            qInfo("kind %d, %s: %d turns checked, slot 0 at most %.1f us after the sensor", c.kind,
                  qPrintable(c.name), o.turns, o.delayNs / 1000.0);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

} // namespace

class TstSimRotating : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        if (!haveS51())
            QSKIP("s51 (sdcc-ucsim) is not installed");
    }

    // Kind 0 draws 64 columns per turn: random content, the greetings (欢迎光临本店
    // through a whole scroll cycle, past its fully lit column 71), a
    // bar logo, an all-lit picture, short texts (dark after them) and
    // several power-on RAM contents.
    void kind0Shows() {
        const qint64 turn = 15000000;
        QList<Case> cases{
            {QStringLiteral("90 random columns"), 0, randomColumns(90, 167), turn, 6, 0},
            {QStringLiteral("64 columns"), 0, randomColumns(64, 141), turn, 5, 0},
            {QStringLiteral("bar logo"), 0, barLogo(), turn, 6, 0},
            {QStringLiteral("all lit, 128 columns"), 0, allLit(128), turn, 4, 0},
            {QStringLiteral("all lit, 40 columns"), 0, allLit(40), turn, 3, 0},
            {QStringLiteral("欢迎 (33 columns)"), 0, randomColumns(33, 33), turn, 3, 0},
            {QStringLiteral("8 columns"), 0, randomColumns(8, 8), turn, 3, 0},
        };
        for (int g = 0; g < 4; ++g)
            cases.append(
                {QString::fromUtf8(kGreetings[g][0]), 0, greeting(g), turn, g == 0 ? 44 : 5, 0});
        for (int seed : {3, 4, 8, 11})
            cases.append({QStringLiteral("RAM seed %1").arg(seed), 0, randomColumns(70, seed), turn,
                          4, seed});
        runAll(cases);
    }

    // Kind 1 draws 128 slots per turn on two arms.
    void kind1Shows() {
        const qint64 turn = 55000000;
        QList<Case> cases{
            {QStringLiteral("100 random columns"), 1, randomColumns(100, 199), turn, 5, 0},
            {QStringLiteral("bar logo"), 1, barLogo(), turn, 4, 0},
            {QStringLiteral("all lit, 128 columns"), 1, allLit(128), turn, 4, 0},
            {QStringLiteral("33 columns"), 1, randomColumns(33, 133), turn, 4, 0},
            {QStringLiteral("300 columns"), 1, randomColumns(300, 300), turn, 4, 0},
        };
        for (int g = 0; g < 4; ++g)
            cases.append({QString::fromUtf8(kGreetings[g][0]), 1, greeting(g), turn, 4, 0});
        for (int seed : {3, 4, 8, 11})
            cases.append({QStringLiteral("RAM seed %1").arg(seed), 1, randomColumns(90, seed), turn,
                          4, seed});
        runAll(cases);
    }

    // The ends of kind 1's turn range (its page gives them), with the
    // narrowest and the widest content.
    void kind1TurnRange() {
        QList<Case> cases;
        for (qint64 turn : {kKind1MinTurnNs, kKind1MaxTurnNs})
            for (int columns : {8, kKind1MaxColumns})
                cases.append(
                    {QStringLiteral("%1 columns, %2 ms per turn").arg(columns).arg(turn / 1e6), 1,
                     randomColumns(columns, columns), turn, 4, 0});
        runAll(cases);
    }

    // Every width draws one picture with both arms, over 200 turns at the
    // ends of the turn range: slot 0 keeps its place after the sensor.
    void kind1BothArmsHold() {
        QList<Case> cases;
        for (qint64 turn : {kKind1MinTurnNs, kKind1MaxTurnNs})
            for (int columns : {40, 100, 300})
                cases.append({QStringLiteral("%1 columns, %2 ms per turn, 200 turns")
                                  .arg(columns)
                                  .arg(turn / 1e6),
                              1, randomColumns(columns, 7 * columns), turn, 202, 0});
        runAll(cases);
    }

    // Measures kind 1's turn range: LEDDOT_SIM_SWEEP=1 tst_sim_rotating
    // kind1TurnSweep prints which turn times work for narrow and wide content.
    void kind1TurnSweep() {
        if (!qEnvironmentVariableIsSet("LEDDOT_SIM_SWEEP"))
            QSKIP("measures only with LEDDOT_SIM_SWEEP set");
        QList<Case> cases;
        // whole multiples of 128 us leave no spare time after slot 127; 200
        // turns show a creep that a few turns hide
        for (qint64 us : {42496, 42752, 43008, 65500, 65536})
            for (int columns : {40})
                cases.append({QStringLiteral("%1 columns, %2 ms").arg(columns).arg(us / 1000.0), 1,
                              randomColumns(columns, columns), us * 1000, 202, 0});
        std::vector<std::future<Outcome>> running;
        for (const Case& c : cases)
            running.push_back(std::async(std::launch::async, runCase, c));
        for (int i = 0; i < cases.size(); ++i) {
            const Outcome o = running[i].get();
            qInfo("%s: %s", qPrintable(cases[i].name),
                  o.error.isEmpty() ? "works" : qPrintable(o.error));
        }
    }
};

QTEST_GUILESS_MAIN(TstSimRotating)
#include "tst_sim_rotating.moc"
