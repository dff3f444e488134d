#include "simsupport.h"

#include "hex/hexfile.h"
#include "hex/intelhex.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace simtest {

Dump readVcd(const QString& path) {
    Dump d;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return d;
    QHash<QString, int> ids;
    qint64 nowNs = 0;
    bool inDefs = true;
    while (!f.atEnd()) {
        const QByteArray raw = f.readLine().trimmed();
        if (raw.isEmpty())
            continue;
        const QString line = QString::fromLatin1(raw);
        if (inDefs) {
            if (line.startsWith(QLatin1String("$var"))) {
                const QStringList p = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (p.size() >= 5) {
                    ids.insert(p[3], int(d.signals_.size()));
                    d.signals_.append(Signal{p[4], {}});
                }
            } else if (line.startsWith(QLatin1String("$enddefinitions"))) {
                inDefs = false;
            }
            continue;
        }
        if (line.startsWith(QLatin1Char('#'))) {
            nowNs = line.mid(1).toLongLong() / 1000;
            continue;
        }
        if (line.startsWith(QLatin1Char('$')))
            continue;
        QString id;
        quint32 value = 0;
        if (line.startsWith(QLatin1Char('b'))) {
            const int sp = int(line.indexOf(QLatin1Char(' ')));
            value = line.mid(1, sp - 1).toUInt(nullptr, 2);
            id = line.mid(sp + 1);
        } else {
            value = line[0] == QLatin1Char('1') ? 1 : 0;
            id = line.mid(1);
        }
        const int s = ids.value(id, -1);
        if (s < 0)
            continue;
        d.signals_[s].changes.append({nowNs, value});
        d.changes.append(Change{nowNs, s, value});
    }
    return d;
}

Sim::~Sim() {
    if (m_proc.state() != QProcess::NotRunning) {
        m_proc.kill();
        m_proc.waitForFinished(5000);
    }
}

bool haveS51() {
    return !QStandardPaths::findExecutable(QStringLiteral("s51")).isEmpty();
}

bool Sim::start(const QString& hexPath, const QString& cpu, const QStringList& vcdSources,
                const QString& vcdPath, QString* error, int ramSeed) {
    m_proc.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{QStringLiteral("-t"), cpu, QStringLiteral("-X"), m_clock,
                     QStringLiteral("-b")};
    args << m_extraArgs;
    if (ramSeed != 0)
        args << QStringLiteral("-R") << QString::number(ramSeed);
    m_proc.start(QStringLiteral("s51"), args << hexPath);
    if (!m_proc.waitForStarted(10000)) {
        if (error)
            *error = m_proc.errorString();
        return false;
    }
    QStringList cmds{QStringLiteral("set hw vcd[0] output \"%1\"").arg(vcdPath)};
    for (const QString& s : vcdSources)
        cmds << QStringLiteral("set hw vcd[0] add %1").arg(s);
    cmds << QStringLiteral("set hw vcd[0] start");
    for (const QString& c : cmds) {
        if (!command(c)) {
            if (error)
                *error = m_error;
            return false;
        }
    }
    return true;
}

// Sends one command followed by "timer get time", whose answer marks the
// end of the reply and gives the simulated time.
bool Sim::command(const QString& cmd, QString* reply) {
    m_proc.write((cmd + QStringLiteral("\ntimer get time\n")).toLatin1());
    static const QRegularExpression re(QStringLiteral("\\(\"time\"\\)[^\\n]*\\((\\d+) clks\\)"));
    QByteArray buf;
    for (;;) {
        const int nl = buf.lastIndexOf('\n');
        if (nl >= 0) {
            const QRegularExpressionMatch m = re.match(QString::fromLatin1(buf.left(nl + 1)));
            if (m.hasMatch()) {
                m_ticks = m.captured(1).toLongLong();
                if (reply)
                    *reply = QString::fromLatin1(buf);
                return true;
            }
        }
        if (!m_proc.waitForReadyRead(60000)) {
            m_error = QStringLiteral("s51 gave no answer to \"%1\": %2")
                          .arg(cmd, QString::fromLatin1(buf.right(500)));
            return false;
        }
        buf += m_proc.readAll();
    }
}

void Sim::setPort(int port, int value) {
    command(QStringLiteral("set hw port[%1] 0x%2").arg(port).arg(value, 2, 16, QLatin1Char('0')));
}

qint64 Sim::ticks() {
    return m_ticks;
}

bool Sim::runTo(qint64 tick) {
    // Each answer of s51 costs about 0.1 s of waiting, so few steps are
    // taken: by the most ticks per instruction seen lately, at least those
    // of a wait loop (2 cycles, 24 ticks) which firmware may enter at any
    // time, aiming a little short, and at most by the slowest instruction
    // (4 cycles, 48 ticks) once close.
    double perInstr = qMax(24.0, m_lastPerInstr);
    while (m_ticks < tick - 48) {
        const qint64 remaining = tick - m_ticks;
        qint64 n = remaining / 48;
        if (perInstr > 0 && remaining > 2400)
            n = qMax<qint64>(n, qint64(remaining / perInstr * 0.9));
        n = qMax<qint64>(1, n);
        const qint64 before = m_ticks;
        if (!command(QStringLiteral("step %1").arg(n)))
            return false;
        m_instructions += n;
        const double rate = double(m_ticks - before) / n;
        perInstr = qMax(perInstr, rate);
        m_lastPerInstr = rate;
    }
    return true;
}

bool Sim::pulsePort(int port, int active, int idle, int holdInstructions) {
    const bool ok = command(QStringLiteral("set hw port[%1] 0x%2\nstep %3\nset hw port[%1] 0x%4")
                                .arg(port)
                                .arg(active, 2, 16, QLatin1Char('0'))
                                .arg(holdInstructions)
                                .arg(idle, 2, 16, QLatin1Char('0')));
    m_instructions += holdInstructions;
    return ok;
}

bool Sim::pulseEvery(int port, int active, int idle, int holdInstructions,
                     qint64 instructionsPerTurn, int turns, QList<qint64>* sensorTicks) {
    const QString pulse = QStringLiteral("step %1\ntimer get time\n"
                                         "set hw port[%2] 0x%3\nstep %4\nset hw port[%2] 0x%5\n")
                              .arg(instructionsPerTurn - holdInstructions)
                              .arg(port)
                              .arg(active, 2, 16, QLatin1Char('0'))
                              .arg(holdInstructions)
                              .arg(idle, 2, 16, QLatin1Char('0'));
    QString all;
    for (int i = 0; i < turns; ++i)
        all += pulse;
    m_proc.write(all.toLatin1());
    m_instructions += instructionsPerTurn * turns;
    static const QRegularExpression re(QStringLiteral("\\(\"time\"\\)[^\\n]*\\((\\d+) clks\\)"));
    QByteArray buf;
    int seen = 0;
    qsizetype from = 0;
    while (seen < turns) {
        if (!m_proc.waitForReadyRead(60000)) {
            m_error = QStringLiteral("s51 stopped answering after %1 of %2 turns: %3")
                          .arg(seen)
                          .arg(turns)
                          .arg(QString::fromLatin1(buf.right(300)));
            return false;
        }
        buf += m_proc.readAll();
        const qsizetype nl = buf.lastIndexOf('\n');
        if (nl < from)
            continue;
        const QString text = QString::fromLatin1(buf.mid(from, nl + 1 - from));
        from = nl + 1;
        for (auto it = re.globalMatch(text); it.hasNext();) {
            m_ticks = it.next().captured(1).toLongLong();
            sensorTicks->append(m_ticks);
            ++seen;
        }
    }
    return true;
}

bool Sim::finish() {
    const bool ok = command(QStringLiteral("set hw vcd[0] stop"));
    m_proc.write("quit\n");
    m_proc.closeWriteChannel();
    if (!m_proc.waitForFinished(20000)) {
        m_proc.kill();
        m_proc.waitForFinished(5000);
    }
    return ok;
}

bool runScript(const ScriptRun& run, QString* output, QString* error) {
    QStringList cmds{QStringLiteral("load \"%1\"").arg(run.hexPath),
                     QStringLiteral("set hw vcd[0] output \"%1\"").arg(run.vcdPath)};
    for (const QString& s : run.vcdSources)
        cmds << QStringLiteral("set hw vcd[0] add %1").arg(s);
    cmds << QStringLiteral("set hw vcd[0] start") << run.commands
         << QStringLiteral("set hw vcd[0] stop") << QStringLiteral("quit");
    QFile script(run.vcdPath + QStringLiteral(".cmd"));
    if (!script.open(QIODevice::WriteOnly) ||
        script.write((cmds.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1()) < 0) {
        *error = QStringLiteral("cannot write %1").arg(script.fileName());
        return false;
    }
    script.close();
    QStringList args{QStringLiteral("-t"), run.cpu, QStringLiteral("-X"), run.clock,
                     QStringLiteral("-b")};
    if (run.ramSeed != 0)
        args << QStringLiteral("-R") << QString::number(run.ramSeed);
    args << run.extraArgs;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("s51"), args << QStringLiteral("-C") << script.fileName());
    p.closeWriteChannel();
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished(5000);
        *error = QStringLiteral("s51 did not finish: ") + p.errorString();
        return false;
    }
    *output = QString::fromLatin1(p.readAll());
    return true;
}

QString writeFirmware(const QString& dir, int kind, const QString& codeHex) {
    const led::HexBuild b = led::buildFirmwareHex(led::firmwareKindAt(kind), codeHex);
    if (!b.ok)
        return {};
    const QString path = QDir(dir).filePath(QStringLiteral("kind%1.hex").arg(kind));
    if (!led::writeHexFile(path, b.text, nullptr))
        return {};
    return path;
}

QString toHex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex());
}

void StripPins::takeChangesAt(const QList<Change>& changes, qsizetype* i) {
    const qint64 t = changes[*i].ns;
    for (; *i < changes.size() && changes[*i].ns == t; ++*i) {
        const Change& c = changes[*i];
        const quint32 old = v[c.signal];
        v[c.signal] = c.value;
        if (c.signal == 1 && old == 0 && c.value == 1) { // shift clock rises
            chain.prepend(v[0] != 0);
            chain.removeLast();
        }
        if (c.signal == 2 && old == 0 && c.value == 1) // latch rises
            latched = chain;
    }
}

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

} // namespace simtest
