#pragma once
// Shared helpers of the firmware simulation tests: run a HEX file in s51
// (Debian package sdcc-ucsim), drive input pins at given times, record the
// output pins as a value-change dump and read it back.
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace simtest {

// One recorded signal of the dump: changes as (time in ns, value).
struct Signal {
    QString name;
    QList<QPair<qint64, quint32>> changes;
};

// A change of any recorded signal, in time order (ties in file order).
struct Change {
    qint64 ns;
    int signal; // index into the dump's signals, in the order they were added
    quint32 value;
};

struct Dump {
    QList<Signal> signals_;
    QList<Change> changes;
};

// Parses a VCD written by ucsim; empty on failure.
Dump readVcd(const QString& path);

// s51 driven interactively over its console (stdin/stdout).
class Sim {
  public:
    ~Sim();
    // Starts s51 (-t cpu, 12 MHz) on hexPath and records the given VCD
    // sources (for example "sfr[0x90]" or "bits[0x91]") into vcdPath. A
    // ramSeed other than 0 fills the power-on RAM with s51's random values
    // for that seed (-R).
    bool start(const QString& hexPath, const QString& cpu, const QStringList& vcdSources,
               const QString& vcdPath, QString* error, int ramSeed = 0);
    // Before start: the crystal ("12M" unless set) and further s51 options.
    void setClock(const QString& clock) { m_clock = clock; }
    void setExtraArgs(const QStringList& args) { m_extraArgs = args; }
    // One console command; its output in *reply.
    bool command(const QString& cmd, QString* reply = nullptr);
    // Sets the external level of a port (jumpers, sensor).
    void setPort(int port, int value);
    // Simulated time in clock ticks (12 per machine cycle, 1/12 us each).
    qint64 ticks();
    // Runs until the simulated time reaches tick (overshoot below 4 cycles).
    bool runTo(qint64 tick);
    // Sets a port to active, runs holdInstructions, sets it to idle: one
    // exchange with s51.
    bool pulsePort(int port, int active, int idle, int holdInstructions);
    // Instructions stepped since the start.
    qint64 instructions() const { return m_instructions; }
    // Turns of a steady sensor without waiting for each answer: per turn,
    // step instructionsPerTurn - holdInstructions, then pulse the port as
    // pulsePort does. sensorTicks receives the time of each pulse. Much
    // faster than runTo per turn where the firmware's turn takes the same
    // instructions every time.
    bool pulseEvery(int port, int active, int idle, int holdInstructions,
                    qint64 instructionsPerTurn, int turns, QList<qint64>* sensorTicks);
    // Stops recording and ends s51; the VCD is complete afterwards.
    bool finish();
    QString lastError() const { return m_error; }

  private:
    QProcess m_proc;
    QString m_clock = QStringLiteral("12M");
    QStringList m_extraArgs;
    QString m_error;
    qint64 m_ticks = 0;
    qint64 m_instructions = 0;
    double m_lastPerInstr = 0;
};

// Runs s51 without waiting for its console: loads hexPath, records the VCD
// sources into vcdPath, runs the commands (for example "set hw port[1] 0x1f",
// "step 100000"), then quits. A run that needs no answer on the way costs
// a fraction of Sim's exchanges. The console's text in *output.
struct ScriptRun {
    QString hexPath;
    QString cpu = QStringLiteral("C52");
    QString clock = QStringLiteral("12M");
    QStringList vcdSources;
    QString vcdPath;
    QStringList commands;
    QStringList extraArgs; // for example "-S", "in=FILE,out=/dev/null"
    int ramSeed = 0;
};
bool runScript(const ScriptRun& run, QString* output, QString* error);

// The strip board as its chips see the pins, recorded in this order: the 74HC595 chain's data,
// shift clock and latch (P1.0-P1.2; P1.5-P1.7 on kind 4), P2.0 enable (0 = rows on), P2.4..P2.7
// row address (74HC154).
struct StripPins {
    explicit StripPins(int width) : chain(width, false), latched(width, false) {}
    QList<bool> chain;   // stage 0 = first after the data input
    QList<bool> latched; // what the column outputs show
    quint32 v[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    // Takes every change at the time of changes[*i] and moves *i past them.
    void takeChangesAt(const QList<Change>& changes, qsizetype* i);
    bool rowsOn() const { return v[3] == 0; }
    int row() const { return int(v[4] | (v[5] << 1) | (v[6] << 2) | (v[7] << 3)); }
    bool lit(int x) const { return latched[latched.size() - 1 - x]; } // x from the left
};

// True when s51 can be run.
bool haveS51();

// Writes a firmware HEX file for kind and code hex with the program's own
// writer (led::buildFirmwareHex + led::writeHexFile) into dir.
QString writeFirmware(const QString& dir, int kind, const QString& codeHex);

// Lower-case hex string of bytes.
QString toHex(const QByteArray& bytes);

// Kind 1: the latch events of its 32-bit 74HC595 chain on P1.0-P1.2, as (time, arm A, arm B).
struct Latch {
    qint64 ns;
    quint16 a, b;
};
QList<Latch> kind1Latches(const Dump& d);

} // namespace simtest
