// The figures that the receiving strip's page (ui/pages/kind4.html) gives a
// builder, measured on its firmware (kind 4) in s51: the refresh at 16, 32,
// 64 and 128 columns, the scroll time per column at speed jumpers 0 to 3,
// and the brightness while a data frame arrives at 115200 baud. The page
// keeps them in tables (ids k4-refresh, k4-scroll, k4-receiving); each
// figure there must be what the firmware does, to the digits shown.
//
// s51 runs from command files, the widths side by side: no console
// exchanges on the way, so the whole test takes about a second.
#include "core/firmwarekind.h"
#include "simsupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <future>
#include <vector>

using namespace simtest;

namespace {

constexpr double kClock = 11059200.0; // ticks per second
constexpr int kBaud = 115200;
constexpr int kDataBytes = 3000; // the data frame played while the rows are timed
constexpr int kFiller = 32;      // zero bytes ahead of the frame (see receiving())

const int kWidths[] = {16, 32, 64, 128};

// A row as P2 shows it: the 74HC154's enable (P2.0, 0 = lit) and address (P2.4-P2.7).
struct LitRow {
    qint64 onNs, offNs;
    int row;
};

QList<LitRow> litRows(const Dump& d) {
    quint32 v[5] = {1, 1, 1, 1, 1};
    QList<LitRow> rows;
    for (const Change& c : d.changes) {
        const quint32 old = v[c.signal];
        v[c.signal] = c.value;
        if (c.signal != 0 || old == c.value)
            continue;
        if (c.value == 0)
            rows.append({c.ns, -1, int(v[1] | (v[2] << 1) | (v[3] << 2) | (v[4] << 3))});
        else if (!rows.isEmpty() && rows.last().offNs < 0)
            rows.last().offNs = c.ns;
    }
    if (!rows.isEmpty() && rows.last().offNs < 0)
        rows.removeLast();
    return rows;
}

// What a stretch of rows shows: the mean time from one row 0 to the next,
// the mean on-time of a row, and the share of the time that a row is lit.
struct Refresh {
    double frameUs = 0, litUs = 0, litShare = 0;
    int frames = 0;
};

Refresh refreshBetween(const QList<LitRow>& rows, qint64 fromNs, qint64 toNs) {
    QList<qint64> starts;
    for (const LitRow& r : rows)
        if (r.row == 0 && r.onNs >= fromNs && r.onNs <= toNs)
            starts.append(r.onNs);
    Refresh f;
    if (starts.size() < 2)
        return f;
    f.frames = int(starts.size() - 1);
    f.frameUs = (starts.last() - starts.first()) / 1000.0 / f.frames;
    qint64 lit = 0;
    int n = 0;
    for (const LitRow& r : rows)
        if (r.onNs >= starts.first() && r.onNs < starts.last()) {
            lit += r.offNs - r.onNs;
            ++n;
        }
    f.litUs = lit / 1000.0 / n;
    f.litShare = double(lit) / double(starts.last() - starts.first());
    return f;
}

QList<qint64> timesIn(const QString& out) {
    static const QRegularExpression re(QStringLiteral("\\(\"time\"\\)[^\\n]*\\((\\d+) clks\\)"));
    QList<qint64> t;
    for (auto it = re.globalMatch(out); it.hasNext();)
        t.append(qint64(it.next().captured(1).toLongLong() * 1e9 / kClock));
    return t;
}

// The bytes of a "dump iram" in the console's text, in address order.
QByteArray iramIn(const QString& out) {
    static const QRegularExpression line(
        QStringLiteral("^0x([0-9a-f]{2})\\s+((?:[0-9a-f]{2}\\s+)+)"),
        QRegularExpression::MultilineOption);
    QByteArray bytes;
    for (auto it = line.globalMatch(out); it.hasNext();)
        for (const QString& b : it.next().captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            bytes.append(char(b.toInt(nullptr, 16)));
    return bytes;
}

// The window's width in columns as the jumpers on P1.0-P1.3 set it; P1.4
// to ground with P3.1 and P3.2 open picks 115200 baud.
QStringList jumpers(int columns) {
    return {QStringLiteral("set hw port[1] 0x%1").arg(0xE0 | (columns / 8 - 1), 0, 16),
            QStringLiteral("set hw port[3] 0xc7")};
}

struct Measured {
    int columns = 0;
    Refresh quiet, receiving;
    QString error;
};

// The board at a width with an empty chip: rows while the line is quiet,
// then a data frame of kDataBytes arriving back to back. Until s51 is told
// to look at its input at every cycle it may take a byte per command, so
// zero bytes lead the frame; the firmware hunts through them for the sync.
Measured measure(int columns) {
    Measured m;
    m.columns = columns;
    QTemporaryDir dir;
    const QString hex =
        writeFirmware(dir.path(), led::indexOf(led::FirmwareKind::ReceivingStrip), QString());
    const QString input = dir.filePath(QStringLiteral("line.bin"));
    QFile f(input);
    if (hex.isEmpty() || !f.open(QIODevice::WriteOnly)) {
        m.error = QStringLiteral("no HEX file");
        return m;
    }
    QByteArray data(kDataBytes, '\0');
    for (int i = 0; i < kDataBytes; ++i)
        data[i] = char(i * 37);
    f.write(QByteArray(kFiller, '\0') + QByteArray::fromHex("3333040d") + data);
    f.close();
    ScriptRun r;
    r.hexPath = hex;
    r.clock = QStringLiteral("11.0592M");
    r.vcdPath = dir.filePath(QStringLiteral("rows.vcd"));
    r.vcdSources = {"bits[0xa0]", "bits[0xa4]", "bits[0xa5]", "bits[0xa6]", "bits[0xa7]"};
    const double byteNs = 1e10 / kBaud;
    const int lineInstructions = int(0.8 * (kFiller + 4 + kDataBytes) * byteNs / 1000.0) + 10000;
    // rows with the line quiet (at least 200 ms), then the frame, then the
    // receiver's state: data (4) and the bytes counted (bank 1, R2, R4, R5)
    r.commands = jumpers(columns) + QStringList{QStringLiteral("step 150000"),
                                                QStringLiteral("timer get time"),
                                                QStringLiteral("set mem uart_0_cfg 1 1"),
                                                QStringLiteral("step %1").arg(lineInstructions),
                                                QStringLiteral("timer get time"),
                                                QStringLiteral("dump iram 0x0a 0x0d")};
    r.extraArgs = {QStringLiteral("-S"), QStringLiteral("in=%1,out=/dev/null").arg(input)};
    QString out;
    if (!runScript(r, &out, &m.error))
        return m;
    const QList<qint64> t = timesIn(out);
    const QByteArray receiver = iramIn(out);
    if (t.size() != 2 ||
        receiver != QByteArray::fromHex("0404") + char(kDataBytes >> 8) + char(kDataBytes & 0xFF)) {
        m.error = QStringLiteral("the frame was not taken as data: ") + out.right(400);
        return m;
    }
    const QList<LitRow> rows = litRows(readVcd(r.vcdPath));
    m.quiet = refreshBetween(rows, 30000000, t[0]);
    const qint64 dataFrom = t[0] + qint64((kFiller + 4 + 10) * byteNs);
    const qint64 dataTo = t[0] + qint64((kFiller + 4 + kDataBytes) * byteNs);
    if (t[1] < dataTo) {
        m.error = QStringLiteral("the run ended before the frame");
        return m;
    }
    m.receiving = refreshBetween(rows, dataFrom, dataTo);
    if (m.quiet.frames < 8 || m.receiving.frames < 3)
        m.error = QStringLiteral("%1 and %2 frames").arg(m.quiet.frames).arg(m.receiving.frames);
    return m;
}

// The scroll clock: the times Timer 1's interrupt is taken.
double tickUs(QString* error) {
    QTemporaryDir dir;
    const QString hex =
        writeFirmware(dir.path(), led::indexOf(led::FirmwareKind::ReceivingStrip), QString());
    ScriptRun r;
    r.hexPath = hex;
    r.clock = QStringLiteral("11.0592M");
    r.vcdPath = dir.filePath(QStringLiteral("none.vcd"));
    r.commands = jumpers(16) << QStringLiteral("break 0x001b");
    for (int i = 0; i < 10; ++i)
        r.commands << QStringLiteral("run") << QStringLiteral("timer get time");
    QString out;
    if (hex.isEmpty() || !runScript(r, &out, error))
        return 0;
    const QList<qint64> t = timesIn(out);
    if (t.size() != 10) {
        *error = QStringLiteral("%1 ticks").arg(t.size());
        return 0;
    }
    return (t.last() - t.first()) / 1000.0 / (t.size() - 1);
}

// The cells of the page's table `id`, row by row, tags left out.
QList<QStringList> pageTable(const QString& html, const QString& id) {
    const QRegularExpression table(QStringLiteral("<table id=\"%1\"[^>]*>(.*?)</table>").arg(id),
                                   QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QList<QStringList> rows;
    const QRegularExpressionMatch t = table.match(html);
    for (auto r = row.globalMatch(t.captured(1)); r.hasNext();) {
        QStringList cells;
        for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();)
            cells << c.next().captured(1).remove(tag).trimmed();
        if (!cells.isEmpty())
            rows << cells;
    }
    return rows;
}

// A figure as the page shows it ("6.92 ms", "1/17.2", "82 %": the last
// number in the text) stands for `measured` when they differ by no more than
// half a unit of its last digit and 0.2 % for rounding on the way. Empty
// when it does.
QString figure(const QString& what, const QString& text, double measured) {
    static const QRegularExpression number(QStringLiteral("(\\d+)(?:\\.(\\d+))?"));
    QRegularExpressionMatch last;
    for (auto it = number.globalMatch(text); it.hasNext();)
        last = it.next();
    if (!last.hasMatch())
        return QStringLiteral("%1: no figure in \"%2\"").arg(what, text);
    const double shown = last.captured(0).toDouble();
    const double unit = std::pow(10.0, -double(last.captured(2).size()));
    if (qAbs(shown - measured) > unit / 2 + 0.002 * measured)
        return QStringLiteral("%1: the page says %2, measured %3").arg(what, text).arg(measured);
    return {};
}

} // namespace

class TstSimReceivingFigures : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        if (!haveS51())
            QSKIP("s51 (sdcc-ucsim) is not installed");
        QFile page(QStringLiteral(LEDDOT_PAGES_DIR "/kind4.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        m_html = QString::fromUtf8(page.readAll());
    }

    void pageGivesTheFirmwaresFigures() {
        std::vector<std::future<Measured>> running;
        for (int w : kWidths)
            running.push_back(std::async(std::launch::async, measure, w));
        QString tickError;
        const double tick = tickUs(&tickError);
        QVERIFY2(tickError.isEmpty(), qPrintable(tickError));
        QMap<int, Measured> at;
        for (auto& r : running) {
            const Measured m = r.get();
            QVERIFY2(m.error.isEmpty(),
                     qPrintable(QStringLiteral("%1 columns: ").arg(m.columns) + m.error));
            at.insert(m.columns, m);
            qInfo("%d columns: a row lit %.1f us, a row every %.1f us, a frame every %.1f us "
                  "(%.1f Hz), lit 1/%.2f; receiving at %d baud: a frame every %.1f us, "
                  "%.1f %% as bright",
                  m.columns, m.quiet.litUs, m.quiet.frameUs / 16, m.quiet.frameUs,
                  1e6 / m.quiet.frameUs, m.quiet.frameUs / m.quiet.litUs, kBaud,
                  m.receiving.frameUs, 100 * m.receiving.litShare / m.quiet.litShare);
        }
        qInfo("scroll tick %.1f us", tick);

        QStringList wrong;
        auto check = [&](const QString& e) {
            if (!e.isEmpty())
                wrong << e;
        };
        const QList<QStringList> refresh = pageTable(m_html, QStringLiteral("k4-refresh"));
        QCOMPARE(refresh.size(), 4);
        for (const QStringList& row : refresh) {
            QCOMPARE(row.size(), 6);
            const int w = row[0].section(QLatin1Char(' '), 0, 0).toInt();
            QVERIFY2(at.contains(w), qPrintable(row[0]));
            const Refresh& f = at[w].quiet;
            const QString where = QStringLiteral("k4-refresh, %1 columns").arg(w);
            check(figure(where + QStringLiteral(", row lit (us)"), row[1], f.litUs));
            check(figure(where + QStringLiteral(", row (ms)"), row[2], f.frameUs / 16000));
            check(figure(where + QStringLiteral(", frame (ms)"), row[3], f.frameUs / 1000));
            check(figure(where + QStringLiteral(", Hz"), row[4], 1e6 / f.frameUs));
            check(figure(where + QStringLiteral(", lit 1/x"), row[5], f.frameUs / f.litUs));
        }
        // A column takes a tick of the scroll clock times (jumper + 1), at least a frame.
        const QList<QStringList> scroll = pageTable(m_html, QStringLiteral("k4-scroll"));
        QCOMPARE(scroll.size(), 4);
        for (const QStringList& row : scroll) {
            QCOMPARE(row.size(), 6);
            const int j = row[0].toInt();
            const double ticks = (j + 1) * tick / 1000;
            check(figure(QStringLiteral("k4-scroll, jumper %1, tick").arg(j), row[1], ticks));
            for (int k = 0; k < 4; ++k)
                check(figure(
                    QStringLiteral("k4-scroll, jumper %1, %2 columns").arg(j).arg(kWidths[k]),
                    row[2 + k], qMax(ticks, at[kWidths[k]].quiet.frameUs / 1000)));
        }
        const QList<QStringList> receiving = pageTable(m_html, QStringLiteral("k4-receiving"));
        QCOMPARE(receiving.size(), 4);
        for (const QStringList& row : receiving) {
            QCOMPARE(row.size(), 3);
            const int w = row[0].section(QLatin1Char(' '), 0, 0).toInt();
            QVERIFY2(at.contains(w), qPrintable(row[0]));
            const Measured& m = at[w];
            const QString where = QStringLiteral("k4-receiving, %1 columns").arg(w);
            check(figure(where + QStringLiteral(", brightness (%)"), row[1],
                         100 * m.receiving.litShare / m.quiet.litShare));
            check(
                figure(where + QStringLiteral(", frame (ms)"), row[2], m.receiving.frameUs / 1000));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

  private:
    QString m_html;
};

QTEST_GUILESS_MAIN(TstSimReceivingFigures)
#include "tst_sim_receivingfigures.moc"
