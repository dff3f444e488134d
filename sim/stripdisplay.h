#pragma once
// The scrolling strip (firmware kinds 2 and 3; both run the same program)
// and the single-frame strip. Every rule of the strip firmware that shows on
// the LEDs lives here: the window width from the width jumpers, the scroll
// tick from the speed jumpers, the virtual tape (a blank window, the
// content, one blank band, again) and the refresh time that limits the
// scroll speed.
#include "sim/memoryimage.h"

#include <QList>

namespace led::sim {

// One picture of LEDs: rows x columns, row-major, true = lit.
struct LedFrame {
    int rows = 0;
    int columns = 0;
    QList<bool> lit;
    bool at(int row, int column) const { return lit[row * columns + column]; }
    bool operator==(const LedFrame&) const = default;
};

class StripDisplay {
  public:
    static constexpr int kRows = 16;
    static constexpr int kMaxWidthJumper = 15; // all open: 16 bands, 128 columns
    static constexpr int kMaxSpeedJumper = 7;  // all open: the slowest scroll

    // memory: the firmware file's image (its length word and data records).
    // widthJumper 0..15: (value + 1) bands of 8 columns; speedJumper 0..7.
    StripDisplay(const MemoryImage& memory, int widthJumper, int speedJumper);

    int windowColumns() const { return 8 * m_windowBands; }
    // Columns of the virtual tape: the scroll position runs from 0 to this - 1.
    int tapeColumns() const { return 8 * m_tapeBands; }
    // The window at scroll position (0 = the first blank window).
    LedFrame frameAt(int position) const;
    void frameAt(int position, LedFrame* frame) const;

    // Microseconds between two ticks of the scroll clock.
    double tickMicroseconds() const;
    // Microseconds to refresh the whole window once (16 rows), with the
    // work at the start of each frame.
    double refreshMicroseconds() const;
    // The share of the time that a lit LED is on: one row's on-time per
    // refresh (about 1/17 at 8 columns, 1/60 at 128).
    double duty() const;
    // The scroll speed as seen: at most one step per refresh.
    double columnsPerSecond() const;
    // The scroll position after seconds of running.
    int positionAt(double seconds) const;

  private:
    const MemoryImage& m_memory;
    int m_windowBands = 1;
    int m_speedJumper = 0;
    int m_tapeBands = 1;
};

// The single-frame strip: the frame of rows x columns dots that the code
// hex string holds as row bytes (byte b * rows + r is row r of band b, the
// leftmost dot in bit 7). Bytes the string lacks show dark.
LedFrame singleFrame(const QByteArray& data, int rows, int columns);

} // namespace led::sim
