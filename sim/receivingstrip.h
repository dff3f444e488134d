#pragma once
// The strip that receives its segments over the serial line (firmware kind
// 4). Every rule of that firmware that shows on the LEDs lives here: how the
// frames are taken (sync, segment byte, confirm byte, the data until the
// line goes quiet, the room of a segment), and how the stored segments
// scroll: those that hold something in segment order, each once through
// after a blank window, starting with the one received last.
#include "sim/stripdisplay.h"

#include <QByteArray>
#include <array>

namespace led::sim {

class ReceivingStrip {
  public:
    static constexpr int kRows = 16;
    static constexpr int kSegments = 8;
    static constexpr int kSegmentBytes = 3584; // a slot of the memory chip: 224 bands

    // widthJumper 0..15: (value + 1) bands of 8 columns; speedJumper 0..7.
    ReceivingStrip(int widthJumper, int speedJumper);

    // One burst of bytes followed by a quiet line, as the firmware takes it.
    void receive(const QByteArray& bytes);
    // What a segment holds: its row bytes, the last band filled with zeros.
    const QByteArray& segment(int s) const { return m_segments[s]; }
    // The segment the tape starts with: the one received last (0 at power-up).
    int firstSegment() const { return m_first; }

    int windowColumns() const { return 8 * m_windowBands; }
    // Columns of the tape: a blank window and the content of each segment that holds
    // something, from firstSegment() on; 0 when none does.
    int tapeColumns() const;
    void frameAt(int position, LedFrame* frame) const;

    // Microseconds between two ticks of the scroll clock.
    double tickMicroseconds() const;
    // Microseconds to refresh the window once: 16 rows, the first of them
    // with the frame's own work.
    double refreshMicroseconds() const;
    // The share of the time that a lit LED is on: one row's on-time per refresh.
    double duty() const;
    // The scroll speed as seen: at most one step per refresh.
    double columnsPerSecond() const;
    int positionAt(double seconds) const;

  private:
    bool pixel(int column, int row) const;
    std::array<QByteArray, kSegments> m_segments;
    int m_first = 0;
    int m_windowBands = 1;
    int m_speedJumper = 0;
};

} // namespace led::sim
