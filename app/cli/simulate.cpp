// leddot-cli simulate: the display's animation as a GIF, from the same bytes
// a firmware file of the kind would carry.
#include "app/cli/commands.h"
#include "app/cli/exitcodes.h"
#include "app/cli/output.h"
#include "core/presets.h"
#include "sim/gifwriter.h"
#include "sim/ledpainter.h"
#include "sim/simulation.h"

#include <cmath>

namespace led::cli {

int runSimulate(const Options& o) {
    ContentResult c = produceCode(o.content);
    if (!c.ok) {
        report(c.error);
        return kExitFailed;
    }
    sim::SimSettings s;
    s.kind = o.simKind == kSimFrame  ? sim::DisplayKind::Frame
             : o.simKind == kSimWand ? sim::DisplayKind::Waving
             : o.simKind == 0        ? sim::DisplayKind::Cylinder
             : o.simKind == 1        ? sim::DisplayKind::Rotating
             : o.simKind == 4        ? sim::DisplayKind::Receiving
                                     : sim::DisplayKind::Strip;
    s.segment = o.segment;
    s.widthJumper = o.windowColumns / 8 - 1;
    s.speedJumper = o.speedJumper;
    if (o.turnsPerSecond > 0)
        s.sweepsPerSecond = s.turnsPerSecond = o.turnsPerSecond;
    s.frameRows = presetRows(o.content.preset);
    s.frameColumns = presetCols(o.content.preset);
    // The firmware kind the display runs: what the firmware command warns of, this one does.
    if (s.kind != sim::DisplayKind::Frame)
        for (const QString& w :
             hardwareWarnings(firmwareKindAt(o.simKind == kSimWand ? 0 : o.simKind),
                              o.content.preset, c.codeHex))
            report(QStringLiteral("warning: ") + w);
    const sim::Simulation simulation(c.codeHex, s);
    if (!simulation.valid()) {
        report(QStringLiteral("the data (%1 bytes) does not fit a firmware file")
                   .arg(c.codeHex.size() / 2));
        return kExitFailed;
    }
    // What the board does at this speed, when it is not what it is meant to do.
    if (const QString w = simulation.warningEnglish(); !w.isEmpty())
        report(QStringLiteral("warning: ") + w);
    const bool wide = s.kind == sim::DisplayKind::Rotating || s.kind == sim::DisplayKind::Cylinder;
    sim::LedPainter painter(wide ? 5 : 8);
    sim::Scene scene;
    QImage image;
    sim::GifWriter gif;
    bool ok = true;
    for (int i = 0; i < o.frames && ok; ++i) {
        simulation.sceneAt(double(i) / o.fps, &scene);
        painter.paint(scene, &image);
        if (i == 0)
            ok = gif.begin(image.size(), int(std::lround(100.0 / o.fps)));
        ok = ok && gif.addFrame(image);
    }
    const QByteArray bytes = ok ? gif.finish() : QByteArray();
    if (bytes.isEmpty()) {
        report(gif.error());
        return kExitFailed;
    }
    QString error;
    if (!writeOutput(o.out, bytes, &error)) {
        report(error);
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace led::cli
