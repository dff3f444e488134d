#pragma once
// What the eye sees of a display at one moment.
#include "sim/stripdisplay.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

namespace led::sim {

// LEDs placed in a plane measured in LED pitches, with the lit ones marked.
// A grid kind keeps its LEDs row-major.
struct Scene {
    struct Led {
        QPointF at;
        bool lit = false;
        bool half = false; // lit during half of the time only (one arm of two)
    };
    QSizeF extent;           // the plane, from (0, 0)
    bool grid = false;       // rows x columns of LEDs one pitch apart
    double brightness = 1.0; // grid kinds: how bright a lit LED looks (0..1)
    LedFrame frame;          // grid kinds: the LEDs
    QList<Led> leds;         // other kinds: every LED position drawn
    QList<QPointF> arms;     // pairs of points: the stick or the arms, drawn faint
    QList<QPointF> marks;    // pairs of points: fixed parts (outline, sensor, spin arrow)
    // Fixed parts the picture names, each with the point its name starts at (the name's
    // left end, centred on the point's height). The words are the viewer's to choose.
    enum class Part { Magnet, Viewer };
    struct PartName {
        Part part = Part::Magnet;
        QPointF at;
        bool operator==(const PartName&) const = default;
    };
    QList<PartName> names;

    // Empties the lists a grid kind does not use, so that none is left
    // over when a scene is reused for another kind.
    void clearPlaced() {
        leds.clear();
        arms.clear();
        marks.clear();
        names.clear();
    }
};

} // namespace led::sim
