#pragma once
// One display running the current display data: the kind's model fed with
// the bytes a firmware file (or, for the single frame, the code hex string)
// gives, and the picture the eye sees at any moment.
#include "sim/memoryimage.h"
#include "sim/receivingstrip.h"
#include "sim/rotatingdisplay.h"
#include "sim/stripdisplay.h"
#include "sim/wavingdisplay.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <memory>

namespace led::sim {

enum class DisplayKind {
    Waving,    // 摇摇棒: the stick, drawn with the column rules of firmware kind 0
    Rotating,  // 旋转点阵, firmware kind 1
    Strip,     // 条形点阵, firmware kinds 2 and 3
    Frame,     // 条形单帧: the static frame
    Receiving, // the strip that receives its segments, firmware kind 4
};
inline constexpr int kDisplayKinds = 5;

// The layout button (0..3) whose data a kind's firmware file carries.
int layoutButtonForKind(DisplayKind kind);

// The turns a minute within which kind 1's firmware draws its 128 slots
// (a turn of 43.0 to 65.5 ms), and the fastest a hand waves a stick.
inline constexpr int kRotatingMinRpm = 916;
inline constexpr int kRotatingMaxRpm = 1395;
inline constexpr double kHandSweepsPerSecond = 10.0;
// Caption of a kind, as the window's kind box lists it.
QString kindCaption(DisplayKind kind);

struct SimSettings {
    DisplayKind kind = DisplayKind::Strip;
    int widthJumper = 7;           // strip: (value + 1) bands of 8 columns
    int speedJumper = 7;           // strip: scroll tick (value + 1) * 6.1 ms
    double sweepsPerSecond = 40.0; // waving stick: sweep pairs (sensor pulses) per second
    int stickLength = 40;          // waving stick: pivot to tip, in LED pitches
    double turnsPerSecond = 20.0;  // rotating display: 1200 turns a minute
    int frameRows = 16;            // single frame: the grid's rows and columns
    int frameColumns = 64;
    int segment = 0; // receiving strip: the segment the data frame writes
};

// What the eye sees at one moment: LEDs placed in a plane measured in LED
// pitches, with the lit ones marked. A grid kind keeps its LEDs row-major.
struct Scene {
    struct Led {
        QPointF at;
        bool lit = false;
        bool half = false; // lit during half of the time only (one arm of two)
    };
    QSizeF extent;       // the plane, from (0, 0)
    bool grid = false;   // rows x columns of LEDs one pitch apart
    double brightness = 1.0; // grid kinds: how bright a lit LED looks (0..1)
    LedFrame frame;      // grid kinds: the LEDs
    QList<Led> leds;     // other kinds: every LED position drawn
    QList<QPointF> arms; // pairs of points: the stick or the arms, drawn faint
};

class Simulation {
  public:
    // codeHex: the code hex string; the kind's firmware file is built from it
    // (the receiving strip takes the data frame of settings.segment instead).
    Simulation(const QString& codeHex, const SimSettings& settings);

    const SimSettings& settings() const { return m_settings; }
    bool valid() const { return m_valid; }
    // The scene after seconds of running.
    void sceneAt(double seconds, Scene* scene) const;
    Scene sceneAt(double seconds) const;
    // Seconds of one animation step ("step one frame"): a scroll step, a
    // sweep or a turn.
    double stepSeconds() const;
    // A line for the window's status: the figures that matter for the kind.
    QString summary() const;
    // What goes wrong at these settings, in words; empty when the board
    // works as meant.
    QString warning() const;

    const StripDisplay* strip() const { return m_strip.get(); }
    const WavingDisplay* waving() const { return m_waving.get(); }
    const RotatingDisplay* rotating() const { return m_rotating.get(); }
    const ReceivingStrip* receiving() const { return m_receiving.get(); }

  private:
    void wavingScene(double seconds, Scene* scene) const;
    void rotatingScene(double seconds, Scene* scene) const;

    SimSettings m_settings;
    bool m_valid = false;
    MemoryImage m_memory;
    QByteArray m_data; // the single frame's bytes
    std::unique_ptr<StripDisplay> m_strip;
    std::unique_ptr<WavingDisplay> m_waving;
    std::unique_ptr<RotatingDisplay> m_rotating;
    std::unique_ptr<ReceivingStrip> m_receiving;
};

} // namespace led::sim
