#pragma once
// What the simulator is asked to show: the kind of display and the settings
// of its board (jumpers, speeds, sizes).
#include "core/codelayouts.h"
#include "core/firmwarekind.h"
#include <QString>
#include <optional>

namespace led::sim {

// The window's kind box lists the kinds in this order.
enum class DisplayKind {
    Waving,    // 摇摇棒: the hand-waved stick, drawn with the column rules of firmware kind 0
    Rotating,  // 旋转点阵, firmware kind 1
    Strip,     // 条形点阵, firmware kinds 2 and 3
    Frame,     // 条形单帧: the static frame
    Receiving, // the strip that receives its segments, firmware kind 4
    Cylinder,  // 立体交叉旋转屏, firmware kind 0
};
inline constexpr int kDisplayKinds = 6;

// The firmware kind whose rules a display runs; the single frame runs none.
std::optional<FirmwareKind> firmwareKindOf(DisplayKind kind);
// The layout button whose data a kind's firmware file carries; 条形单帧 for the frame.
LayoutButton layoutButtonForKind(DisplayKind kind);
// Caption of a kind, as the window's kind box lists it.
QString kindCaption(DisplayKind kind);

// The turns a minute within which kind 1's firmware draws its 128 slots
// (a turn of 43.0 to 65.5 ms), and the fastest a hand waves a stick.
inline constexpr int kRotatingMinRpm = 916;
inline constexpr int kRotatingMaxRpm = 1395;
inline constexpr double kHandSweepsPerSecond = 10.0;
// A brisk hand, where the stick starts in the window and the command line: the 64 columns
// (11.9 ms) fill part of the arc.
inline constexpr int kDefaultSweepsPerSecond = 6;

struct SimSettings {
    DisplayKind kind = DisplayKind::Strip;
    int widthJumper = 7; // strip: (value + 1) bands of 8 columns
    int speedJumper = 7; // strip: scroll tick (value + 1) * 6.1 ms
    // waving stick: sweeps (sensor pulses) a second
    double sweepsPerSecond = kDefaultSweepsPerSecond;
    int stickLength = 40;         // waving stick: pivot to tip, in LED pitches
    double turnsPerSecond = 20.0; // rotating displays: 1200 turns a minute
    int frameRows = 16;           // single frame: the grid's rows and columns
    int frameColumns = 64;
    int segment = 0; // receiving strip: the segment the data frame writes
};

} // namespace led::sim
