// Firmware kind 4 (the strip that receives its segments) end to end: the
// frames are what `leddot-cli send` and `leddot-cli erase` write into a
// pseudo-terminal; the test reads them there and plays them into s51's UART.
// The memory chip on the external bus is s51's external RAM; the LEDs are
// rebuilt from the pins (74HC595 chain, 74HC154 rows) as in the strip tests.
//
// Line timing: s51 reads its serial input file only between console commands
// unless its UART option "check input file at every cycle"
// (uart_0_cfg[1]) is set. With it set, the simulated receiver takes the next
// byte from the FIFO as soon as it has shifted in the last one, so a frame
// written into the FIFO at once arrives back to back at the baud rate of the
// firmware's Timer 2, and a pause on the line is simulated time in which the
// test writes nothing. The option is on only while a frame is on the line:
// looking at the file every cycle makes simulated time several times dearer.
//
// Stop bits: s51's UART gives every byte a good one and leaves RB8 alone.
// A byte whose stop bit is 0 is played by clearing RB8 while it arrives, as
// the 8051's receiver loads it, and setting it again for the next byte.
#include "../serial/pty_pair.h"
#include "../ui/recorderplatform.h"
#include "../ui/windowdriver.h"
#include "hex/intelhex.h"
#include "serial/frames.h"
#include "sim/receivingstrip.h"
#include "simsupport.h"
#include "ui/clicklabel.h"
#include "ui/form1.h"
#include "ui/linebox.h"
#include <QPushButton>
#include <QTimer>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace simtest;

namespace {

constexpr qint64 kClock = 11059200;    // ticks per second
constexpr int kWindowBands = 2;        // width jumpers: 16 columns
constexpr int kRoom = 3584;            // bytes a segment holds
constexpr int kChipBytes = 0x8000;     // 32 KB
constexpr double kQuietSeconds = 0.25; // the firmware commits after 0.2 s

// The baud jumpers of a rate: P3.1 and P3.2 closed (0) or open (1), and
// P1.4's three-way header: to ground, open, or on P1.5 (the 74HC595 data line).
enum class OnP14 { Ground, Open, DataLine };
struct BaudJumpers {
    int p31 = 1, p32 = 1;
    OnP14 p14 = OnP14::Open;
};
std::optional<BaudJumpers> baudJumpers(int baud) {
    using enum OnP14;
    static const QHash<int, BaudJumpers> table{{1200, {0, 0, Ground}},    {2400, {0, 0, Open}},
                                               {4800, {0, 1, Ground}},    {9600, {1, 1, Open}},
                                               {14400, {1, 1, DataLine}}, {19200, {0, 1, Open}},
                                               {28800, {1, 0, DataLine}}, {38400, {1, 0, Ground}},
                                               {57600, {1, 0, Open}},     {115200, {1, 1, Ground}}};
    const auto it = table.find(baud);
    return it == table.end() ? std::nullopt : std::optional<BaudJumpers>(*it);
}

// Chip address C sits at xram (C >> 8) * 512 + 256 + (C & 0xFF): the chip's
// A8-A14 are on P2.1-P2.7 and the firmware keeps P2.0 high while it reads.
int xramAddress(int c) {
    return ((c >> 8) << 9) | 0x100 | (c & 0xFF);
}

// The bytes a leddot-cli command writes to a serial port, read from the
// master side of a pseudo-terminal.
QByteArray cliBytes(const QStringList& args) {
    PtyPair pty;
    if (!pty.ok())
        return {};
    QProcess p;
    p.start(QStringLiteral(LEDDOT_CLI_PATH),
            args + QStringList{QStringLiteral("--port"), pty.slavePath()});
    QByteArray out;
    p.waitForStarted(10000);
    for (;;) {
        out += pty.readMaster(1 << 20, 50);
        if (p.state() == QProcess::NotRunning || p.waitForFinished(10)) {
            out += pty.readMaster(1 << 20, 100);
            break;
        }
    }
    if (p.exitCode() != 0)
        qWarning("leddot-cli: %s", p.readAllStandardError().constData());
    return p.exitCode() == 0 ? out : QByteArray();
}

QByteArray sendBytes(int segment, const QString& text, int baud = 9600) {
    return cliBytes({QStringLiteral("send"), QStringLiteral("--preset"), QStringLiteral("16x32"),
                     QStringLiteral("--layout"), QStringLiteral("strip"), QStringLiteral("--text"),
                     text, QStringLiteral("--segment"), QString::number(segment + 1),
                     QStringLiteral("--baud"), QString::number(baud)});
}

// What a segment holds after its data frame: the data, at most the room,
// its last band filled with zeros.
QByteArray stored(const QByteArray& frame) {
    QByteArray d = frame.mid(4).left(kRoom);
    while (d.size() % 16)
        d.append('\0');
    return d;
}

struct Frame {
    qint64 ns = 0;
    QList<bool> lit; // 16 rows x width, row-major
};

// Frames of 16 rows as the pins light them.
QList<Frame> rebuildFrames(const Dump& d, int width) {
    StripPins pins(width);
    QList<Frame> frames;
    Frame cur;
    cur.lit.resize(16 * width);
    int expect = 0;
    bool on = false;
    qsizetype i = 0;
    while (i < d.changes.size()) {
        const qint64 t = d.changes[i].ns;
        pins.takeChangesAt(d.changes, &i);
        const bool nowOn = pins.rowsOn();
        if (nowOn && !on) {
            const int row = pins.row();
            if (row != expect) { // a frame broken off: start again at row 0
                expect = 0;
                if (row != 0) {
                    on = nowOn;
                    continue;
                }
            }
            if (row == 0)
                cur.ns = t;
            for (int x = 0; x < width; ++x)
                cur.lit[row * width + x] = pins.lit(x);
            if (++expect == 16) {
                frames.append(cur);
                expect = 0;
            }
        }
        on = nowOn;
    }
    return frames;
}

// The strip's tape from segment `first` on: for each segment that holds
// something, in segment order, a blank window and its bands.
struct Tape {
    QList<QByteArray> segments; // row bytes, 16 per band, per segment
    int first = 0;
    QList<QPair<int, int>> parts; // (segment, first column of its content)
    int columns = 0;
    void build() {
        parts.clear();
        columns = 0;
        for (int k = 0; k < 8; ++k) {
            const int s = (first + k) % 8;
            if (segments[s].isEmpty())
                continue;
            columns += 8 * kWindowBands;
            parts.append({s, columns});
            columns += 8 * int(segments[s].size() / 16);
        }
    }
    bool pixel(int col, int row) const {
        for (const auto& [s, start] : parts) {
            const int c = col - start;
            if (c >= 0 && c < 8 * segments[s].size() / 16)
                return (quint8(segments[s][16 * (c / 8) + row]) >> (7 - c % 8)) & 1;
        }
        return false;
    }
};

// Every frame from `fromNs` to `toNs` shows the tape at a position that stays
// or moves on by one column from frame to frame, starting at most
// `startSlack` columns in. With needCycle the frames pass the whole tape.
QString checkTape(const QList<Frame>& frames, const Tape& tape, qint64 fromNs, qint64 toNs,
                  int startSlack, bool needCycle) {
    const int w = 8 * kWindowBands;
    QSet<int> cands;
    QHash<int, int> steps;
    for (int p = 0; p <= startSlack; ++p) {
        cands.insert(p);
        steps[p] = 0;
    }
    int checked = 0, most = 0;
    for (const Frame& f : frames) {
        if (f.ns < fromNs || f.ns > toNs)
            continue;
        auto matches = [&](int pos) {
            for (int r = 0; r < 16; ++r)
                for (int x = 0; x < w; ++x) {
                    const bool want = tape.columns > 0 && tape.pixel((pos + x) % tape.columns, r);
                    if (f.lit[r * w + x] != want)
                        return false;
                }
            return true;
        };
        QSet<int> next;
        QHash<int, int> nextSteps;
        for (int p : cands) {
            const int mod = qMax(1, tape.columns);
            for (int d : {0, 1}) {
                const int q = (p + d) % mod;
                if (matches(q)) {
                    next.insert(q);
                    nextSteps[q] = qMax(nextSteps.value(q, 0), steps[p] + d);
                }
            }
        }
        if (next.isEmpty())
            return QStringLiteral("frame at %1 ms does not show the tape (%2 columns) near the "
                                  "expected position")
                .arg(f.ns / 1e6, 0, 'f', 1)
                .arg(tape.columns);
        cands = next;
        steps = nextSteps;
        ++checked;
    }
    for (int s : steps)
        most = qMax(most, s);
    if (checked < 5)
        return QStringLiteral("only %1 frames between %2 and %3 ms")
            .arg(checked)
            .arg(fromNs / 1e6)
            .arg(toNs / 1e6);
    if (needCycle && most < tape.columns)
        return QStringLiteral("the frames pass %1 of the tape's %2 columns")
            .arg(most)
            .arg(tape.columns);
    return {};
}

// The simulator's model, fed the same bytes, shows the same tape frame for frame.
QString modelMatches(const led::sim::ReceivingStrip& model, const Tape& tape) {
    if (model.tapeColumns() != tape.columns)
        return QStringLiteral("the simulator's tape has %1 columns, the firmware's %2")
            .arg(model.tapeColumns())
            .arg(tape.columns);
    led::sim::LedFrame f;
    for (int p = 0; p < qMax(1, tape.columns); ++p) {
        model.frameAt(p, &f);
        for (int r = 0; r < 16; ++r)
            for (int x = 0; x < 8 * kWindowBands; ++x)
                if (f.at(r, x) != (tape.columns > 0 && tape.pixel((p + x) % tape.columns, r)))
                    return QStringLiteral("the simulator differs at position %1").arg(p);
    }
    return {};
}

// One s51 run of the receiving strip.
class Board {
  public:
    ~Board() {
        if (m_fifo >= 0)
            ::close(m_fifo);
    }
    // Without pins the LEDs are not recorded: a run that looks only at the chip.
    bool start(const QString& dir, const QString& hex, int baud, int ramSeed,
               const QByteArray& chip, QString* error, bool pins = true) {
        const QString fifo = QDir(dir).filePath(QStringLiteral("rx%1.fifo").arg(ramSeed));
        ::unlink(QFile::encodeName(fifo).constData());
        if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0) {
            *error = QStringLiteral("mkfifo failed");
            return false;
        }
        // read-write: the open does not wait for s51 to open the other end
        m_fifo = ::open(QFile::encodeName(fifo).constData(), O_RDWR);
        m_vcd = QDir(dir).filePath(QStringLiteral("pins%1.vcd").arg(ramSeed));
        m_sim.setClock(QStringLiteral("11.0592M"));
        m_sim.setExtraArgs({QStringLiteral("-S"), QStringLiteral("in=%1,out=/dev/null").arg(fifo)});
        const QStringList sources =
            pins ? QStringList{"bits[0x95]", "bits[0x96]", "bits[0x97]", "bits[0xa0]",
                               "bits[0xa4]", "bits[0xa5]", "bits[0xa6]", "bits[0xa7]"}
                 : QStringList{};
        if (!m_sim.start(hex, QStringLiteral("C52"), sources, m_vcd, error, ramSeed))
            return false;
        if (!chip.isEmpty())
            loadChip(dir, chip);
        const std::optional<BaudJumpers> j = baudJumpers(baud);
        if (!j) {
            *error = QStringLiteral("no jumpers for %1 baud").arg(baud);
            return false;
        }
        // P1.0-P1.3 window bands - 1, P1.4 baud (P1.5-P1.7 drive the column chain, 1 at
        // reset); P3.3-P3.5 speed 0, P3.2 and P3.1 baud
        const int p1 = 0xE0 | (kWindowBands - 1);
        m_sim.setPort(1, p1 | (j->p14 == OnP14::Ground ? 0 : 0x10));
        m_sim.setPort(3, 0xC1 | (j->p32 << 2) | (j->p31 << 1));
        m_baud = baud;
        if (j->p14 == OnP14::DataLine && !followDataLine(p1, error))
            return false;
        return receiverOn(error);
    }
    // The rate Timer 2 clocks the receiver at (RCAP2H, RCAP2L), 0 if none.
    int receiverBaud() {
        const int reload = (sfr(0xCB) << 8) | sfr(0xCA);
        return reload < 0xFFFF ? int(kClock / (32 * (0x10000 - reload))) : 0;
    }
    qint64 ns() { return m_sim.ticks() * 1000000000 / kClock; }
    // Writes the bytes into the line at once and runs until the last is in
    // (and two byte times more): once the line is no longer watched, a byte
    // still in the FIFO would come only with a later console command.
    bool feed(const QByteArray& bytes) {
        if (::write(m_fifo, bytes.constData(), size_t(bytes.size())) != bytes.size())
            return false;
        return lineWatched(true) && step(double(bytes.size() + 2) * 10.0 / m_baud, true);
    }
    // One byte whose stop bit is 0, between bytes with good ones; the line
    // stays busy (a few byte times) far below the quiet that ends a frame.
    bool feedBroken(char byte) {
        return run(20.0 / m_baud) && m_sim.command(QStringLiteral("set mem bits 0x9a 0")) &&
               feed(QByteArray(1, byte)) && run(20.0 / m_baud) &&
               m_sim.command(QStringLiteral("set mem bits 0x9a 1"));
    }
    // At least about `seconds` with the line idle.
    bool run(double seconds) { return lineWatched(false) && step(seconds); }
    // At least about `seconds` (all of it with `whole`), in one step: s51
    // answers a step only every 0.1 s unless serial input wakes it, so steps
    // are few and long.
    bool step(double seconds, bool whole = false) {
        const qint64 want = qint64(seconds * kClock);
        const qint64 n = qMax<qint64>(1, qint64(want / m_ticksPerInstruction));
        const qint64 before = m_sim.ticks();
        if (!m_sim.command(QStringLiteral("step %1").arg(n)))
            return false;
        const qint64 got = m_sim.ticks() - before;
        m_ticksPerInstruction = qMax(12.0, double(got) / double(n));
        return got >= (whole ? want : want * 9 / 10) || step(double(want - got) / kClock, whole);
    }
    // The memory chip's 32 KB, or only the (address, length) ranges given
    // (the rest left 0): s51 prints a whole dump slowly.
    QByteArray chip(const QList<QPair<int, int>>& ranges = {{0, kChipBytes}}) {
        QStringList dumps;
        for (const auto& [from, n] : ranges)
            dumps << QStringLiteral("dump xram 0x%1 0x%2 16")
                         .arg(xramAddress(from), 0, 16)
                         .arg(xramAddress(from + n - 1), 0, 16);
        QString reply;
        m_sim.command(dumps.join(QLatin1Char('\n')), &reply);
        QByteArray x(0x10000, '\0');
        static const QRegularExpression line(QStringLiteral("^0x([0-9a-f]+)\\s+(.*)$"));
        for (const QString& l : reply.split(QLatin1Char('\n'))) {
            const auto m = line.match(l.trimmed());
            if (!m.hasMatch())
                continue;
            int a = m.captured(1).toInt(nullptr, 16);
            const QStringList tok = m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (int i = 0; i < 16 && i < tok.size() && a < 0x10000; ++i)
                x[a++] = char(tok[i].toInt(nullptr, 16));
        }
        QByteArray c(kChipBytes, '\0');
        for (int i = 0; i < kChipBytes; ++i)
            c[i] = x[xramAddress(i)];
        return c;
    }
    // The segments as the chip's directory names them, read from it alone.
    QList<QByteArray> segments(QString* error);
    // Through a command file: s51 takes it in one console command.
    void loadChip(const QString& dir, const QByteArray& c) {
        QStringList cmds;
        for (int a = 0; a < kChipBytes; a += 16) {
            QString cmd = QStringLiteral("set mem xram 0x%1").arg(xramAddress(a), 0, 16);
            for (int i = 0; i < 16; ++i)
                cmd += QStringLiteral(" 0x%1").arg(quint8(c[a + i]), 0, 16);
            cmds << cmd;
        }
        QFile f(QDir(dir).filePath(QStringLiteral("chip.cmd")));
        if (f.open(QIODevice::WriteOnly))
            f.write((cmds.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1());
        f.close();
        m_sim.command(QStringLiteral("exec \"%1\"").arg(f.fileName()));
    }
    QList<Frame> finish() {
        m_sim.finish();
        return rebuildFrames(readVcd(m_vcd), 8 * kWindowBands);
    }
    QString error() const { return m_sim.lastError(); }

  private:
    // s51 takes bytes at the line's pace only with uart_0_cfg[1] set.
    bool lineWatched(bool on) {
        if (m_lineWatched == on)
            return true;
        m_lineWatched = on;
        return m_sim.command(QStringLiteral("set mem uart_0_cfg 1 %1").arg(on ? 1 : 0));
    }
    // An SFR as the program reads it (pins: latch and outside level).
    int sfr(int address, const QString& before = {}) {
        QString reply;
        m_sim.command(before + QStringLiteral("dump sfr 0x%1 0x%1").arg(address, 0, 16), &reply);
        m_reply = reply;
        static const QRegularExpression value(QStringLiteral("0b[01]{8}\\s+0x([0-9a-f]{2})"));
        const auto m = value.match(reply);
        return m.hasMatch() ? m.captured(1).toInt(nullptr, 16) : -1;
    }
    // Runs until the firmware has switched its receiver on (SCON's REN): a
    // frame fed during the start-up would be taken late, and its last bytes
    // would come only with later console commands.
    bool receiverOn(QString* error) {
        for (int n = 2000; n < 2000000; n *= 2) {
            const int scon = sfr(0x98, QStringLiteral("step %1\n").arg(n));
            if (scon >= 0 && (scon & 0x10))
                return true;
        }
        *error = QStringLiteral("the receiver never came on: ") + m_sim.lastError();
        return false;
    }
    // P1.4 on P1.5: s51 has no wires between pins, so at every write of P1.5
    // the test gives P1.4 the same outside level, until the first column is
    // shifted (P1.6 set); the firmware has read its jumpers by then.
    bool followDataLine(int p1, QString* error) {
        m_sim.command(QStringLiteral("break bits w 0x95"));
        m_sim.command(QStringLiteral("break bits w 0x96"));
        for (int i = 0; i < 50; ++i) {
            const int v = sfr(0x90, QStringLiteral("step 100000\n"));
            if (v < 0)
                break;
            const QString& reply = m_reply;
            if (reply.contains(QLatin1String("bits[0x96]")) && (v & 0x40)) {
                m_sim.command(QStringLiteral("delete"));
                return true;
            }
            if (reply.contains(QLatin1String("bits[0x95]")))
                m_sim.setPort(1, p1 | (((v >> 5) & 1) << 4));
        }
        *error = QStringLiteral("the strip never started shifting: ") + m_sim.lastError();
        return false;
    }

    Sim m_sim;
    int m_fifo = -1;
    int m_baud = 9600;
    double m_ticksPerInstruction = 18.0;
    QString m_vcd;
    QString m_reply; // of the last sfr()
    bool m_lineWatched = false;
};

// The segment slots as the directory names them: 8 segments, empty ones empty.
QList<QByteArray> segmentsOnChip(const QByteArray& chip, QString* error) {
    QList<QByteArray> out(8);
    if (chip.left(2) != QByteArray("L4")) {
        *error = QStringLiteral("no directory on the chip");
        return out;
    }
    for (int s = 0; s < 8; ++s) {
        const int e = quint8(chip[8 + s]);
        if (e & 0x80)
            continue;
        const int slot = e & 0x0F;
        const int len = (quint8(chip[0x10 + 2 * slot]) << 8) | quint8(chip[0x11 + 2 * slot]);
        QByteArray d = chip.mid(0x100 + slot * 0xE00, len);
        while (d.size() % 16)
            d.append(chip[0x100 + slot * 0xE00 + d.size()]);
        out[s] = d;
    }
    return out;
}

QList<QByteArray> Board::segments(QString* error) {
    const QByteArray head = chip({{0, 0x30}});
    QList<QPair<int, int>> ranges{{0, 0x30}};
    for (int s = 0; s < 8 && head.startsWith("L4"); ++s) {
        const int e = quint8(head[8 + s]);
        const int slot = e & 0x0F;
        if (!(e & 0x80) && slot < 9) {
            const int len = (quint8(head[0x10 + 2 * slot]) << 8) | quint8(head[0x11 + 2 * slot]);
            if (len > 0)
                ranges.append({0x100 + slot * 0xE00, qMin((len + 15) / 16 * 16, 0xE00)});
        }
    }
    return segmentsOnChip(chip(ranges), error);
}

QString hexOf(const QList<QByteArray>& segs) {
    QStringList l;
    for (const QByteArray& s : segs)
        l << QString::fromLatin1(s.toHex());
    return l.join(QLatin1Char('|'));
}

} // namespace

class TstSimReceiving : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        if (!haveS51())
            QSKIP("s51 (sdcc-ucsim) is not installed");
    }

    // Erase, segments 1, 3 and 8, a resend of 3, noise and a frame cut off;
    // then a second run from the chip's contents, with random power-on RAM.
    void receivesAndKeeps() {
        QTemporaryDir dir;
        if (qEnvironmentVariableIsSet("SIMDEBUG")) {
            dir.setAutoRemove(false);
            qInfo("files in %s", qPrintable(dir.path()));
        }
        const QByteArray erase =
            cliBytes({QStringLiteral("erase"), QStringLiteral("--baud"), QStringLiteral("9600")});
        QCOMPARE(erase, QByteArray::fromHex("3333080d"));
        const QByteArray s1 = sendBytes(0, QStringLiteral("1")),
                         s3 = sendBytes(2, QStringLiteral("AB")),
                         s8 = sendBytes(7, QStringLiteral("8")),
                         s3b = sendBytes(2, QStringLiteral("Z")),
                         s2 = sendBytes(1, QStringLiteral("C"));
        for (const QByteArray* f : {&s1, &s3, &s8, &s3b, &s2})
            QVERIFY(f->size() > 20);
        QCOMPARE(s8.left(4), QByteArray::fromHex("3333070d"));

        // A new chip shows what was burnt with the firmware, as segment 1.
        const QByteArray burnt = stored(sendBytes(0, QStringLiteral("0")));
        const QString hex =
            writeFirmware(dir.path(), led::indexOf(led::FirmwareKind::ReceivingStrip),
                          QString::fromLatin1(burnt.toHex()));
        QVERIFY(!hex.isEmpty());
        Board b;
        QString err;
        QVERIFY2(b.start(dir.path(), hex, 9600, 0, {}, &err), qPrintable(err));
        QList<QByteArray> segs(8);
        segs[0] = burnt;
        // The simulator: a new chip holding the burnt content as segment 1.
        led::sim::ReceivingStrip model(kWindowBands - 1, 0);
        model.receive(QByteArray::fromHex("3333000d") + burnt);
        struct Window {
            Tape tape;
            qint64 from, to;
            int slack;
            bool cycle;
            QString what;
        };
        QList<Window> windows;
        // From 12 ms on, when the frame shown last may still be on, a few columns in; from
        // power-up, every frame from the first, which shows the blank window.
        auto watch = [&](int first, double seconds, bool cycle, const QString& what) {
            const bool powerUp = windows.isEmpty();
            Window w{{segs, first}, powerUp ? 0 : b.ns() + 12000000, 0, powerUp ? 0 : 10, cycle,
                     what};
            w.tape.build();
            const QString m = modelMatches(model, w.tape);
            QVERIFY2(m.isEmpty(), qPrintable(what + QStringLiteral(": ") + m));
            QVERIFY(b.run(seconds));
            w.to = b.ns();
            windows.append(w);
        };
        watch(0, 0.35, true, QStringLiteral("burnt content"));

        QVERIFY(b.feed(erase));
        QCOMPARE(b.receiverBaud(), 9600);
        model.receive(erase);
        QVERIFY(b.run(kQuietSeconds));
        segs = QList<QByteArray>(8);
        watch(0, 0.1, false, QStringLiteral("dark after the erase"));

        QVERIFY(b.feed(s1));
        model.receive(s1);
        QVERIFY(b.run(kQuietSeconds));
        segs[0] = stored(s1);
        QVERIFY(b.feed(s3));
        model.receive(s3);
        QVERIFY(b.run(kQuietSeconds));
        segs[2] = stored(s3);
        QVERIFY(b.feed(s8));
        model.receive(s8);
        QVERIFY(b.run(kQuietSeconds));
        segs[7] = stored(s8);
        watch(7, 0.9, true, QStringLiteral("segments 8, 1, 3 in turn"));

        QVERIFY(b.feed(s3b));
        model.receive(s3b);
        QVERIFY(b.run(kQuietSeconds));
        segs[2] = stored(s3b);
        watch(2, 0.2, false, QStringLiteral("segment 3 replaced"));

        // Noise, broken headers and a segment byte above 8 before a good frame.
        QVERIFY(b.feed(QByteArray::fromHex("0033413333093333050a0d") + s2));
        model.receive(QByteArray::fromHex("0033413333093333050a0d") + s2);
        QVERIFY(b.run(kQuietSeconds));
        segs[1] = stored(s2);
        // A header alone cut off, and a sync with no segment: nothing changes.
        QVERIFY(b.feed(QByteArray::fromHex("333304")));
        model.receive(QByteArray::fromHex("333304"));
        QVERIFY(b.run(kQuietSeconds));
        QVERIFY(b.feed(QByteArray::fromHex("3333")));
        model.receive(QByteArray::fromHex("3333"));
        QVERIFY(b.run(kQuietSeconds));
        // A frame cut off half-way: what came before the cut is the segment.
        const QByteArray cut = s8.left(4 + 20);
        QVERIFY(b.feed(cut));
        model.receive(cut);
        QVERIFY(b.run(kQuietSeconds));
        segs[7] = stored(cut);
        watch(7, 0.2, false, QStringLiteral("after noise and a cut frame"));
        const QByteArray chip = b.chip();
        QString chipErr;
        QCOMPARE(hexOf(segmentsOnChip(chip, &chipErr)), hexOf(segs));
        QVERIFY2(chipErr.isEmpty(), qPrintable(chipErr));
        const QList<Frame> frames = b.finish();
        for (const Window& w : windows) {
            const QString r = checkTape(frames, w.tape, w.from, w.to, w.slack, w.cycle);
            QVERIFY2(r.isEmpty(),
                     qPrintable(w.what + QStringLiteral(" (from %1 ms): ").arg(w.from / 1e6) + r));
        }
        // The same frames cannot pass for a flipped bit.
        Window last = windows.last();
        last.tape.segments[7][5] = char(last.tape.segments[7][5] ^ 0x80);
        last.tape.build();
        QVERIFY(!checkTape(frames, last.tape, last.from, last.to, last.slack, false).isEmpty());

        // Power off and on: a second run from the chip, RAM random. From its first frame it
        // shows the blank window, then segment 1.
        Board again;
        QVERIFY2(again.start(dir.path(), hex, 9600, 5, chip, &err), qPrintable(err));
        QVERIFY(again.run(1.1));
        const qint64 to = again.ns();
        const QByteArray chip2 = again.chip();
        const QList<Frame> frames2 = again.finish();
        Tape tape{segs, 0};
        tape.build();
        const QString r = checkTape(frames2, tape, 0, to, 0, true);
        QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("after power-up: ") + r));
        QCOMPARE(hexOf(segmentsOnChip(chip2, &chipErr)), hexOf(segs));
    }

    // The window's own download panel writes segment 2 to the same board.
    void windowPanelSends() {
        PtyPair pty;
        QVERIFY(pty.ok());
        led::test::RecorderPlatform platform;
        platform.devices = {pty.slavePath()};
        platform.openable = {pty.slavePath()};
        led::Form1 w(platform);
        w.show();
        w.tickerTimer->stop();
        led::test::clickWidget(w.segmentTabs[1]);
        w.segmentTextBox->selectAll();
        QTest::keyClick(w.segmentTextBox, Qt::Key_Delete);
        led::test::typeChars(w.segmentTextBox, QStringLiteral("S2"));
        w.layoutButtons[3]->click(); // 条形点阵
        w.downloadButtons[2]->click();
        const QByteArray sent = pty.readMaster(4 + w.codeHex().size() / 2);
        QCOMPARE(sent.left(4), QByteArray::fromHex("3333010d"));
        QCOMPARE(sent.size(), 4 + w.codeHex().size() / 2);
        QCOMPARE(platform.messages.size(), 1); // the completion message, nothing asked first

        QTemporaryDir dir;
        const QString hex =
            writeFirmware(dir.path(), led::indexOf(led::FirmwareKind::ReceivingStrip), QString());
        Board b;
        QString err;
        QVERIFY2(b.start(dir.path(), hex, 9600, 0, {}, &err), qPrintable(err));
        QVERIFY(b.run(0.05));
        QVERIFY(b.feed(sent));
        QVERIFY(b.run(kQuietSeconds));
        QList<QByteArray> segs(8);
        segs[1] = stored(sent);
        Tape tape{segs, 1};
        tape.build();
        const qint64 from = b.ns();
        QVERIFY(b.run(0.2));
        const qint64 to = b.ns();
        QString chipErr;
        QCOMPARE(hexOf(b.segments(&chipErr)), hexOf(segs));
        const QString r = checkTape(b.finish(), tape, from + 12000000, to, 10, false);
        QVERIFY2(r.isEmpty(), qPrintable(r));
    }

    // Two `leddot-cli send` runs in a row, as a script runs them: the board gets the quiet
    // line the first run leaves after its frame (measured where the bytes arrive) and stores
    // two segments, not one with the second header in its data.
    void sendsInARowStaySeparate() {
        PtyPair pty;
        QVERIFY(pty.ok());
        TimedReader reader(pty.masterFd());
        for (const QString segment : {QStringLiteral("1"), QStringLiteral("2")}) {
            QProcess p;
            p.start(QStringLiteral(LEDDOT_CLI_PATH),
                    {"send", "--preset", "16x32", "--layout", "strip", "--text", segment,
                     "--segment", segment, "--baud", "115200", "--port", pty.slavePath()});
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 0);
        }
        reader.stop();
        const qsizetype second = reader.bytes.indexOf(QByteArray::fromHex("3333010d"), 4);
        QVERIFY(second > 4);
        const QByteArray first = reader.bytes.left(second), next = reader.bytes.mid(second);
        const double gap =
            std::chrono::duration<double>(reader.arrived[second] - reader.arrived[second - 1])
                .count();
        QVERIFY(gap >= led::serial::kFrameGapMs / 1000.0);

        QTemporaryDir dir;
        const QString hex =
            writeFirmware(dir.path(), led::indexOf(led::FirmwareKind::ReceivingStrip), QString());
        Board b;
        QString err;
        QVERIFY2(b.start(dir.path(), hex, 115200, 1, {}, &err, false), qPrintable(err));
        QVERIFY(b.run(0.05)); // past the start-up
        QVERIFY(b.feed(first));
        QVERIFY(b.run(gap));
        QVERIFY(b.feed(next));
        QVERIFY(b.run(kQuietSeconds));
        QList<QByteArray> segs(8);
        segs[0] = stored(first);
        segs[1] = stored(next);
        QString chipErr;
        QCOMPARE(hexOf(b.segments(&chipErr)), hexOf(segs));
        QVERIFY2(chipErr.isEmpty(), qPrintable(chipErr));
        b.finish();
    }

    // The highest rate of the download panel, bytes back to back, on a new
    // chip with random power-on RAM and external RAM.
    void fastestRate() {
        QTemporaryDir dir;
        const QByteArray frame = sendBytes(4, QStringLiteral("ABCDEFGHIJ"), 115200);
        QVERIFY(frame.size() > 150);
        const QString hex =
            writeFirmware(dir.path(), led::indexOf(led::FirmwareKind::ReceivingStrip), QString());
        Board b;
        QString err;
        QVERIFY2(b.start(dir.path(), hex, 115200, 9, {}, &err), qPrintable(err));
        QVERIFY(b.run(0.05));
        QCOMPARE(b.receiverBaud(), 115200);
        QVERIFY(b.feed(frame));

        QVERIFY(b.run(kQuietSeconds));
        QList<QByteArray> segs(8);
        segs[4] = stored(frame);
        Tape tape{segs, 4};
        tape.build();
        const qint64 from = b.ns();
        QVERIFY(b.run(0.25));
        const qint64 to = b.ns();
        QString chipErr;
        QCOMPARE(hexOf(b.segments(&chipErr)), hexOf(segs));
        const QList<Frame> frames = b.finish();
        const QString r = checkTape(frames, tape, from + 12000000, to, 10, false);
        QVERIFY2(r.isEmpty(), qPrintable(r));
        qInfo("115200 baud: %lld data bytes back to back, all stored", qint64(frame.size() - 4));
    }

    // Every other rate of the download panel: its jumpers give the receiver
    // that rate, and a frame sent back to back is stored whole. Short frames
    // keep the slow rates quick.
    void everyRate_data() {
        QTest::addColumn<int>("baud");
        QTest::addColumn<QString>("text");
        for (int baud : {1200, 2400, 4800, 14400, 19200, 28800, 38400, 57600})
            QTest::addRow("%d", baud)
                << baud << (baud < 9600 ? QStringLiteral("1") : QStringLiteral("ABCD"));
    }
    void everyRate() {
        QFETCH(int, baud);
        QFETCH(QString, text);
        const QByteArray frame = sendBytes(5, text, baud);
        QVERIFY(frame.size() > 20);
        QTemporaryDir dir;
        const QString hex =
            writeFirmware(dir.path(), led::indexOf(led::FirmwareKind::ReceivingStrip), QString());
        Board b;
        QString err;
        QVERIFY2(b.start(dir.path(), hex, baud, 3, {}, &err, false), qPrintable(err));
        QVERIFY(b.feed(frame));
        QCOMPARE(b.receiverBaud(), baud);
        QVERIFY(b.run(kQuietSeconds));
        QList<QByteArray> segs(8);
        segs[5] = stored(frame);
        QString chipErr;
        QCOMPARE(hexOf(b.segments(&chipErr)), hexOf(segs));
        QVERIFY2(chipErr.isEmpty(), qPrintable(chipErr));
        b.finish();
    }

    // A byte whose stop bit is 0 inside the data voids the frame: the segment
    // keeps its old data, also when the line drops (a module unplugged) right
    // after the last byte. In a header it is noise. Then frames are taken again.
    void brokenStopBit() {
        QTemporaryDir dir;
        const QByteArray s3 = sendBytes(2, QStringLiteral("AB")),
                         s3b = sendBytes(2, QStringLiteral("Z")),
                         s2 = sendBytes(1, QStringLiteral("C")),
                         s8 = sendBytes(7, QStringLiteral("8")),
                         s1 = sendBytes(0, QStringLiteral("1"));
        for (const QByteArray* f : {&s3, &s3b, &s2, &s8, &s1})
            QVERIFY(f->size() > 20);
        const QString hex =
            writeFirmware(dir.path(), led::indexOf(led::FirmwareKind::ReceivingStrip), QString());
        Board b;
        QString err;
        QVERIFY2(b.start(dir.path(), hex, 9600, 0, {}, &err, false), qPrintable(err));
        QList<QByteArray> segs(8);
        QVERIFY(b.feed(s3));
        QVERIFY(b.run(kQuietSeconds));
        segs[2] = stored(s3);

        // Segment 3 again, a byte in its data broken: the old segment 3 stays.
        QVERIFY(b.feed(s3b.left(14)));
        QVERIFY(b.feedBroken(s3b[14]));
        QVERIFY(b.feed(s3b.mid(15)));
        QVERIFY(b.run(kQuietSeconds));

        // A whole frame for segment 8, then the line drops: a 00 without its
        // stop bit before the frame has ended. Segment 8 stays empty.
        QVERIFY(b.feed(s8));
        QVERIFY(b.feedBroken('\0'));
        QVERIFY(b.run(kQuietSeconds));

        // A broken second sync byte: no frame there, but the next one is taken.
        QVERIFY(b.feed(QByteArray::fromHex("33")));
        QVERIFY(b.feedBroken('\x33'));
        QVERIFY(b.feed(QByteArray::fromHex("010d") + s2));
        QVERIFY(b.run(kQuietSeconds));
        segs[1] = stored(s2);

        // After the quiet a frame is taken as ever.
        QVERIFY(b.feed(s1));
        QVERIFY(b.run(kQuietSeconds));
        segs[0] = stored(s1);
        QString chipErr;
        QCOMPARE(hexOf(b.segments(&chipErr)), hexOf(segs));
        QVERIFY2(chipErr.isEmpty(), qPrintable(chipErr));
        b.finish();
    }
};

QTEST_MAIN(TstSimReceiving)
#include "tst_sim_receiving.moc"
