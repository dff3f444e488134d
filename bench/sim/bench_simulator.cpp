// The simulator window's work per second of animation at 60 frames per
// second (model, LEDs painted when they change, arms every frame, the copy
// to the screen), for a 32 x 128 single frame and a strip of 128 columns
// scrolling a 10,000-column tape at its fastest; and a 200-frame GIF of a
// 64-column strip, as leddot-cli simulate writes it.
#include "sim/gifwriter.h"
#include "sim/ledpainter.h"
#include "sim/simulation.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

using namespace led::sim;

namespace {

QString tape(int columns, int rows) {
    QByteArray d((columns / 8) * rows, '\0');
    for (int i = 0; i < d.size(); ++i)
        d[i] = char((i * 97 + i / 7) & 0xFF);
    return QString::fromLatin1(d.toHex());
}

// CPU time for `seconds` of animation at 60 frames per second, as a share
// of one core.
double coreShare(const Simulation& sim, int pitch, double seconds) {
    LedPainter painter(pitch);
    Scene scene, shown;
    QImage leds, picture, screen(1280, 720, QImage::Format_RGB32);
    bool valid = false;
    QElapsedTimer t;
    t.start();
    const int frames = int(seconds * 60);
    for (int f = 0; f < frames; ++f) {
        sim.sceneAt(f / 60.0, &scene);
        const bool changed = !valid || !LedPainter::sameLeds(scene, shown);
        if (!changed && scene.arms.isEmpty())
            continue;
        if (changed) {
            painter.paintLeds(scene, &leds);
            std::swap(scene, shown);
            valid = true;
        }
        picture = leds;
        painter.paintArms(changed ? shown : scene, &picture);
        QPainter p(&screen);
        p.drawImage(0, 0, picture);
    }
    return t.nsecsElapsed() / 1e9 / seconds;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    struct Case {
        const char* name;
        SimSettings settings;
        QString hex;
        int pitch;
    };
    SimSettings frame;
    frame.kind = DisplayKind::Frame;
    frame.frameRows = 32;
    frame.frameColumns = 128;
    SimSettings strip;
    strip.kind = DisplayKind::Strip;
    strip.widthJumper = 15;
    strip.speedJumper = 0;
    SimSettings stripSlow = strip;
    stripSlow.speedJumper = 7;
    SimSettings waving;
    waving.kind = DisplayKind::Waving;
    SimSettings rotating;
    rotating.kind = DisplayKind::Rotating;
    const Case cases[] = {
        {"single frame 32x128", frame, tape(128, 32), 9},
        {"strip 128 columns, 10000-column tape, fastest", strip, tape(10000, 16), 9},
        {"strip 128 columns, 10000-column tape, slowest", stripSlow, tape(10000, 16), 9},
        {"waving stick, 1000 columns", waving, tape(1000, 16), 8},
        {"rotating display, 1000 columns", rotating, tape(1000, 16), 6},
    };
    std::printf("Simulator window, 60 frames per second (goal: under 10 %% of one core)\n");
    for (const Case& c : cases) {
        const Simulation sim(c.hex, c.settings);
        const double share = coreShare(sim, c.pitch, 5.0);
        std::printf("  %-48s %5.1f %% of one core\n", c.name, share * 100);
    }

    // 200 frames of a 64-column strip, painted and encoded as leddot-cli does.
    SimSettings gifStrip;
    gifStrip.kind = DisplayKind::Strip;
    gifStrip.widthJumper = 7;
    gifStrip.speedJumper = 0;
    const Simulation sim(tape(2000, 16), gifStrip);
    QElapsedTimer t;
    t.start();
    LedPainter painter(8);
    Scene scene;
    QImage image;
    GifWriter gif;
    for (int i = 0; i < 200; ++i) {
        sim.sceneAt(i / 25.0, &scene);
        painter.paint(scene, &image);
        if (i == 0)
            gif.begin(image.size(), 4);
        gif.addFrame(image);
    }
    const QByteArray bytes = gif.finish();
    std::printf("GIF of 200 frames, 64-column strip: %.3f s, %lld bytes (goal: under 1 s)\n",
                t.nsecsElapsed() / 1e9, (long long)bytes.size());
    return 0;
}
