// Firmware kinds 0 and 1 (rotating displays) in the s51 simulator. HEX files
// written by the program's writer for known patterns run with a hall sensor
// pulsing INT0 once per turn; the LEDs are rebuilt from the pins (kind 0:
// direct drive on P1/P2, active low; kind 1: four cascaded 74HC595s) and
// every column slot of every turn is checked at its scroll position.
#include "hex/intelhex.h"
#include "simsupport.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace simtest;

namespace {

// Column c of column-byte data: 16 bits, bit 15 - r = row r.
quint16 column(const QByteArray& data, int c) {
    if (2 * c + 1 >= data.size() + 1 && 2 * c >= data.size())
        return 0;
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
    for (int c = 0; c < columns; ++c) {
        const quint16 v = quint16(rng.bounded(65536));
        d[2 * c] = char(v >> 8);
        d[2 * c + 1] = char(v & 0xFF);
    }
    return d;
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

QString checkKind0(const Dump& d, const QList<qint64>& sensorNs, const QByteArray& data,
                   int* turnsOut = nullptr) {
    // Port states over time.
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
    // Latency from the sensor edge to the first column: the first change.
    QList<qint64> lat;
    for (qint64 ts : sensorNs)
        for (const PortSample& s : states)
            if (s.ns > ts) {
                if (s.ns - ts < 1000000)
                    lat.append(s.ns - ts);
                break;
            }
    if (lat.isEmpty())
        return QStringLiteral("no column follows a sensor pulse");
    std::sort(lat.begin(), lat.end());
    const qint64 latency = lat[lat.size() / 2];
    const qint64 colNs = 186000; // 186 machine cycles at 12 MHz
    const int p = contentColumns(data);
    int w = 0;
    int turns = 0;
    for (int i = 0; i + 1 < sensorNs.size(); ++i) {
        const qint64 t0 = sensorNs[i] + latency;
        if (at(sensorNs[i] + latency / 2) != 0)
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
        if (at(t0 + 64 * colNs + 40000) != 0)
            return QStringLiteral("turn %1: LEDs still lit after the window").arg(i);
        w = (w + 1 + 64 > p) ? 0 : w + 1;
        ++turns;
    }
    if (turnsOut)
        *turnsOut = turns;
    return {};
}

// Kind 1: latch events of the 32-bit chain, as (time, arm A, arm B).
struct Latch {
    qint64 ns;
    quint16 a, b;
};

QList<Latch> kind1Latches(const Dump& d) {
    quint32 v[3] = {1, 1, 1};
    QList<bool> chain(32, false);
    QList<Latch> out;
    for (const Change& c : d.changes) {
        const quint32 old = v[c.signal];
        v[c.signal] = c.value;
        if (c.signal == 1 && old == 0 && c.value == 1) {
            chain.prepend(v[0] != 0);
            chain.removeLast();
        }
        if (c.signal == 2 && old == 0 && c.value == 1) {
            quint16 a = 0, b = 0;
            for (int r = 0; r < 16; ++r) {
                if (chain[31 - r])
                    a |= quint16(1 << (15 - r));
                if (chain[15 - r])
                    b |= quint16(1 << (15 - r));
            }
            out.append({c.ns, a, b});
        }
    }
    return out;
}

QString checkKind1(const QList<Latch>& latches, const QList<qint64>& sensorNs,
                   const QByteArray& data, qint64 turnNs, int* turnsOut = nullptr) {
    const int p = contentColumns(data);
    int turns = 0;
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
        const int s = i % p;
        for (int k = 0; k < 128; ++k) {
            const int ja = k, jb = k + 64;
            const quint16 wantA = column(data, (s + ja) % p), wantB = column(data, (s + jb) % p);
            if (in[k].a != wantA || in[k].b != wantB)
                return QStringLiteral("turn %1 slot %2: arms show %3/%4, want %5/%6")
                    .arg(i)
                    .arg(k)
                    .arg(in[k].a, 4, 16, QLatin1Char('0'))
                    .arg(in[k].b, 4, 16, QLatin1Char('0'))
                    .arg(wantA, 4, 16, QLatin1Char('0'))
                    .arg(wantB, 4, 16, QLatin1Char('0'));
            if (k > 0 && k < 127) {
                // slots cut the last turn into 128 (the firmware measures it)
                const qint64 len = in[k + 1].ns - in[k].ns;
                const qint64 last = sensorNs[i] - sensorNs[i - 1];
                if (qAbs(len - last / 128) > 3000)
                    return QStringLiteral("turn %1 slot %2: %3 us long, want about %4")
                        .arg(i)
                        .arg(k)
                        .arg(len / 1000.0)
                        .arg(last / 128000.0);
            }
        }
        ++turns;
    }
    if (turnsOut)
        *turnsOut = turns;
    return {};
}

// Runs a HEX file with sensor pulses every turnNs from firstNs on.
bool runWithSensor(const QString& hex, const QString& cpu, const QStringList& sources,
                   const QString& vcd, qint64 firstNs, qint64 turnNs, int turns,
                   QList<qint64>* sensorNs, QString* err) {
    Sim sim;
    if (!sim.start(hex, cpu, sources, vcd, err))
        return false;
    for (int i = 0; i < turns; ++i) {
        const qint64 t = firstNs + i * turnNs;
        if (!sim.runTo(t * 12 / 1000)) {
            *err = sim.lastError();
            return false;
        }
        sensorNs->append(sim.ticks() * 1000 / 12);
        sim.pulsePort(3, 0xFB, 0xFF, 4); // falling edge on INT0
    }
    sim.runTo((firstNs + turns * turnNs) * 12 / 1000);
    return sim.finish();
}

} // namespace

class TstSimRotating : public QObject {
    Q_OBJECT
  private slots:
    void kind0_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("turns");
        QTest::newRow("90 columns") << 90 << 36;
        QTest::newRow("64 columns") << 64 << 6;
    }
    void kind0() {
        if (!haveS51())
            QSKIP("s51 (sdcc-ucsim) is not installed");
        QFETCH(int, columns);
        QFETCH(int, turns);
        const QByteArray data = randomColumns(columns, 77 + columns);
        QTemporaryDir dir;
        const QString hex = writeFirmware(dir.path(), 0, toHex(data));
        QVERIFY(!hex.isEmpty());
        const QString vcd = dir.filePath(QStringLiteral("pins.vcd"));
        QList<qint64> sensor;
        QString err;
        QVERIFY2(runWithSensor(hex, QStringLiteral("C51"), {"sfr[0x90]", "sfr[0xa0]"}, vcd,
                               50000000, 15000000, turns, &sensor, &err),
                 qPrintable(err));
        const Dump d = readVcd(vcd);
        QCOMPARE(d.signals_.size(), 2);
        int checked = 0;
        const QString res = checkKind0(d, sensor, data, &checked);
        QVERIFY2(res.isEmpty(), qPrintable(res));
        QCOMPARE(checked, turns - 1);
        qInfo("kind 0: %d turns of 64 columns checked", checked);
        QByteArray flipped = data;
        flipped[2 * 10 + 1] = char(flipped[2 * 10 + 1] ^ 0x04);
        QVERIFY(!checkKind0(d, sensor, flipped).isEmpty());
    }

    void kind1_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("turns");
        QTest::newRow("100 columns") << 100 << 7;
        QTest::newRow("64 columns") << 64 << 5;
    }
    void kind1() {
        if (!haveS51())
            QSKIP("s51 (sdcc-ucsim) is not installed");
        QFETCH(int, columns);
        QFETCH(int, turns);
        const QByteArray data = randomColumns(columns, 99 + columns);
        QTemporaryDir dir;
        const QString hex = writeFirmware(dir.path(), 1, toHex(data));
        QVERIFY(!hex.isEmpty());
        const QString vcd = dir.filePath(QStringLiteral("pins.vcd"));
        QList<qint64> sensor;
        QString err;
        const qint64 turnNs = 60000000; // 1000 turns per minute
        QVERIFY2(runWithSensor(hex, QStringLiteral("C52"),
                               {"bits[0x90]", "bits[0x91]", "bits[0x92]"}, vcd, 100000000, turnNs,
                               turns, &sensor, &err),
                 qPrintable(err));
        const Dump d = readVcd(vcd);
        QCOMPARE(d.signals_.size(), 3);
        const QList<Latch> latches = kind1Latches(d);
        int checked = 0;
        const QString res = checkKind1(latches, sensor, data, turnNs, &checked);
        QVERIFY2(res.isEmpty(), qPrintable(res));
        QCOMPARE(checked, turns - 2);
        qInfo("kind 1: %d turns of 128 slots checked", checked);
        QByteArray flipped = data;
        flipped[2 * 3] = char(flipped[2 * 3] ^ 0x20);
        QVERIFY(!checkKind1(latches, sensor, flipped, turnNs).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstSimRotating)
#include "tst_sim_rotating.moc"
