// leddot-cli simulate: the display's animation as a GIF, from the same bytes
// a firmware file of the kind would carry.
#include "app/cli/commands.h"
#include "app/cli/contentoptions.h"
#include "app/cli/hardwarewarnings.h"
#include "app/cli/output.h"
#include "app/cli/plural.h"
#include "app/cli/report.h"
#include "app/cli/sharedoptions.h"
#include "app/cli/simulatorwords.h"
#include "core/presets.h"
#include "sim/gifwriter.h"
#include "sim/ledpainter.h"
#include "sim/simulation.h"
#include <QCommandLineParser>
#include <cmath>
#include <optional>

namespace led::cli {

namespace {

// The display that --kind 0..4 shows: the firmware kind's own.
sim::DisplayKind displayOf(FirmwareKind kind) {
    switch (kind) {
    case FirmwareKind::CrossedCylinder:
        return sim::DisplayKind::Cylinder;
    case FirmwareKind::FlatDisc:
        return sim::DisplayKind::Rotating;
    case FirmwareKind::ReceivingStrip:
        return sim::DisplayKind::Receiving;
    case FirmwareKind::NarrowStrip:
    case FirmwareKind::PanelStrip:
        break;
    }
    return sim::DisplayKind::Strip;
}

// The displays that turn, or are waved, at a speed that --turns sets.
bool turns(sim::DisplayKind kind) {
    return kind == sim::DisplayKind::Cylinder || kind == sim::DisplayKind::Rotating ||
           kind == sim::DisplayKind::Waving;
}

// The strips, whose jumpers --window and --speed set.
bool scrolls(sim::DisplayKind kind) {
    return kind == sim::DisplayKind::Strip || kind == sim::DisplayKind::Receiving;
}

// The strip that keeps the segment --segment names.
bool keepsSegments(sim::DisplayKind kind) {
    return kind == sim::DisplayKind::Receiving;
}

// The options of one display or a few, each refused alike for the others rather than ignored.
struct DisplayOption {
    Opt option;
    bool (*appliesTo)(sim::DisplayKind);
    const char* kinds; // where it applies, as --kind names them
};
constexpr DisplayOption kDisplayOptions[] = {
    {Opt::Window, scrolls, "2, 3 and 4"},
    {Opt::Speed, scrolls, "2, 3 and 4"},
    {Opt::Turns, turns, "0, 1 and wand"},
    {Opt::Segment, keepsSegments, "4"},
};

// Why an option of another display is refused, naming the kind given; empty when none is.
QString otherDisplaysOption(const QCommandLineParser& parser, sim::DisplayKind display,
                            const QString& kind) {
    for (const DisplayOption& o : kDisplayOptions) {
        if (!isSet(parser, o.option) || o.appliesTo(display))
            continue;
        QString text = QStringLiteral("--%1 applies to --kind %2 only, not to --kind %3")
                           .arg(optionName(o.option), QString::fromLatin1(o.kinds), kind);
        // The speed of this display is set by the other option.
        if (o.option == Opt::Turns && scrolls(display))
            text += QStringLiteral("; a strip's speed is --speed");
        else if (o.option == Opt::Speed && turns(display))
            text += QStringLiteral("; its speed is --turns");
        return text;
    }
    return {};
}

class SimulateCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("simulate"); }
    QString summary() const override {
        return QStringLiteral("write an animated GIF of what a display shows with the data "
                              "(--kind 0..4,\nframe or wand, --out FILE.gif); the firmware's own "
                              "rules, from the file's bytes");
    }
    QList<Opt> options() const override {
        return contentOptions() + QList<Opt>{Opt::Layout, Opt::Kind,  Opt::Out,
                                             Opt::Frames, Opt::Fps,   Opt::Window,
                                             Opt::Speed,  Opt::Turns, Opt::Segment};
    }
    Outcome read(const QCommandLineParser& parser) override;
    int run() override;

  private:
    ContentRequest m_content;
    QString m_out; // empty: standard output
    // The display (--kind frame: the single-frame strip; wand: the hand-waved stick), the
    // firmware whose warnings apply (none for the frame), the animation, the strip's jumpers
    // and the turning speed of the other kinds.
    sim::DisplayKind m_display = sim::DisplayKind::Strip;
    std::optional<FirmwareKind> m_firmware;
    int m_segment = 0; // 0 to 7
    int m_frames = 200;
    int m_fps = 25;
    int m_windowColumns = 64;
    int m_speedJumper = 7;
    double m_turnsPerSecond = 0; // 0: the kind's default
};

Outcome SimulateCommand::read(const QCommandLineParser& parser) {
    if (!isSet(parser, Opt::Kind))
        return usageError(QStringLiteral("simulate needs --kind"));
    if (!isSet(parser, Opt::Out))
        return usageError(QStringLiteral("simulate needs --out FILE.gif"));
    const QString k = value(parser, Opt::Kind);
    bool ok = false;
    if (k == QLatin1String("frame")) {
        m_display = sim::DisplayKind::Frame;
    } else if (k == QLatin1String("wand")) {
        m_display = sim::DisplayKind::Waving;
        m_firmware = sim::firmwareKindOf(m_display);
    } else {
        const int n = k.toInt(&ok);
        if (!ok || !isKnown(firmwareKindAt(n)))
            return usageError(QStringLiteral("--kind must be 0 to 4, frame or wand"));
        m_firmware = firmwareKindAt(n);
        m_display = displayOf(*m_firmware);
    }
    if (const QString refused = otherDisplaysOption(parser, m_display, k); !refused.isEmpty())
        return usageError(refused);
    // The data a firmware file of the kind carries, unless asked otherwise.
    m_content.layoutButton = sim::layoutButtonForKind(m_display);
    if (isSet(parser, Opt::Layout))
        if (Outcome o = readLayout(parser, &m_content); !o.goOn())
            return o;
    struct Range {
        Opt option;
        int* value;
        int low, high;
    };
    for (const Range& r :
         {Range{Opt::Frames, &m_frames, 1, 10000}, Range{Opt::Fps, &m_fps, 1, 50},
          Range{Opt::Window, &m_windowColumns, 8, 128}, Range{Opt::Speed, &m_speedJumper, 0, 7}}) {
        *r.value = value(parser, r.option).toInt(&ok);
        if (!ok || *r.value < r.low || *r.value > r.high)
            return usageError(QStringLiteral("--%1 must be %2 to %3")
                                  .arg(optionName(r.option))
                                  .arg(r.low)
                                  .arg(r.high));
    }
    if (m_windowColumns % 8 != 0)
        return usageError(QStringLiteral("--window must be a multiple of 8"));
    if (Outcome o = readSegment(parser, &m_segment); !o.goOn())
        return o;
    if (isSet(parser, Opt::Turns)) {
        m_turnsPerSecond = value(parser, Opt::Turns).toDouble(&ok);
        // "nan" and "inf" read as numbers but fail every comparison.
        if (!ok || !std::isfinite(m_turnsPerSecond) || m_turnsPerSecond < 0.5 ||
            m_turnsPerSecond > 200)
            return usageError(QStringLiteral("--turns must be 0.5 to 200"));
    }
    if (Outcome o = readOut(parser, &m_out); !o.goOn())
        return o;
    m_content.segment = m_segment;
    return readContent(parser, {.command = name(), .out = m_out}, &m_content);
}

int SimulateCommand::run() {
    ContentResult c = produceCode(m_content);
    if (!c.ok) {
        report(c.error);
        return kExitFailed;
    }
    sim::SimSettings s;
    s.kind = m_display;
    s.segment = m_segment;
    s.widthJumper = m_windowColumns / 8 - 1;
    s.speedJumper = m_speedJumper;
    if (m_turnsPerSecond > 0)
        s.sweepsPerSecond = s.turnsPerSecond = m_turnsPerSecond;
    // The grid the data was made on: a pattern file brings its own, not the preset asked for.
    s.frameRows = presetRows(c.preset);
    s.frameColumns = presetCols(c.preset);
    // The firmware kind the display runs: what the firmware command warns of, this one does.
    if (m_firmware)
        for (const QString& w : hardwareWarnings(*m_firmware, c.preset, c.codeHex))
            report(QStringLiteral("warning: ") + w);
    const sim::Simulation simulation(c.codeHex, s);
    if (!simulation.valid()) {
        report(QStringLiteral("the data (%1) does not fit a firmware file")
                   .arg(counted(c.codeHex.size() / 2, QStringLiteral("byte"))));
        return kExitFailed;
    }
    // What the board does at this speed, when it is not what it is meant to do.
    if (const QString w = simWarningText(simulation.warning()); !w.isEmpty())
        report(QStringLiteral("warning: ") + w);
    const bool wide = s.kind == sim::DisplayKind::Rotating || s.kind == sim::DisplayKind::Cylinder;
    sim::LedPainter painter(wide ? 5 : 8);
    sim::Scene scene;
    QImage image;
    sim::GifWriter gif;
    bool ok = true;
    for (int i = 0; i < m_frames && ok; ++i) {
        simulation.sceneAt(double(i) / m_fps, &scene);
        painter.paint(scene, &image);
        if (i == 0)
            ok = gif.begin(image.size(), int(std::lround(100.0 / m_fps)));
        ok = ok && gif.addFrame(image);
    }
    const QByteArray bytes = ok ? gif.finish() : QByteArray();
    if (bytes.isEmpty()) {
        report(gif.error());
        return kExitFailed;
    }
    return writeResult(m_out, bytes);
}

} // namespace

std::unique_ptr<CliCommand> makeSimulateCommand() {
    return std::make_unique<SimulateCommand>();
}

} // namespace led::cli
