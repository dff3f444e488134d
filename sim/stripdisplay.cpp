#include "sim/stripdisplay.h"

#include <algorithm>
#include <cmath>

namespace led::sim {

namespace {

// Where the firmware finds its data and the data's length word.
constexpr int kDataAddress = 0x0280;
constexpr int kLengthAddress = 0x024E;
// Timer 1 counts 256 * (256 - reload) machine cycles of 1 us per tick, with
// reload = 256 - 24 * (jumper + 1).
constexpr double kTickPerJumperStep = 24.0 * 256.0;
// Row refresh: each row is lit 400 us (Timer 0) while the next row's bits
// are shifted out, 11.11 us per column; a row lasts whichever is longer,
// with the latch and row switch. Each frame starts with the band address
// table, 10.9 us per band of the window. Measured on the firmware in the
// simulator (frames of 6755, 6766, 7104 and 24302 us at 8, 16, 32 and 128
// columns).
constexpr double kRowOnMicroseconds = 400.0;
constexpr double kRowMicroseconds = 421.5;
constexpr double kShiftPerColumn = 11.11;
constexpr double kRowOverhead = 85.7;
constexpr double kFramePerBand = 10.9;

} // namespace

StripDisplay::StripDisplay(const MemoryImage& memory, int widthJumper, int speedJumper)
    : m_memory(memory), m_windowBands(std::clamp(widthJumper, 0, kMaxWidthJumper) + 1),
      m_speedJumper(std::clamp(speedJumper, 0, kMaxSpeedJumper)) {
    // The firmware adds the window to length / 16 (the length word counts
    // the data bytes plus one blank band of 16 bytes), in 16 bits.
    const int length = (m_memory.byte(kLengthAddress) << 8) | m_memory.byte(kLengthAddress + 1);
    m_tapeBands = ((length >> 4) + m_windowBands) & 0xFFFF;
    if (m_tapeBands == 0)
        m_tapeBands = 0x10000;
}

void StripDisplay::frameAt(int position, LedFrame* frame) const {
    const int width = windowColumns();
    frame->rows = kRows;
    frame->columns = width;
    frame->lit.resize(kRows * width);
    const int tape = tapeColumns();
    position %= tape;
    if (position < 0)
        position += tape;
    for (int x = 0; x < width; ++x) {
        int v = position + x;
        if (v >= tape)
            v -= tape;
        const int band = v / 8 - m_windowBands; // the first window is blank
        const int bit = 7 - v % 8;
        for (int r = 0; r < kRows; ++r) {
            const bool on = band >= 0 && ((m_memory.byte(kDataAddress + 16 * band + r) >> bit) & 1);
            frame->lit[r * width + x] = on;
        }
    }
}

LedFrame StripDisplay::frameAt(int position) const {
    LedFrame f;
    frameAt(position, &f);
    return f;
}

double StripDisplay::tickMicroseconds() const {
    return kTickPerJumperStep * (m_speedJumper + 1);
}

double StripDisplay::refreshMicroseconds() const {
    const double row = std::max(kRowMicroseconds, kShiftPerColumn * windowColumns() + kRowOverhead);
    return kRows * row + kFramePerBand * m_windowBands;
}

double StripDisplay::duty() const {
    return kRowOnMicroseconds / refreshMicroseconds();
}

double StripDisplay::columnsPerSecond() const {
    return 1e6 / std::max(tickMicroseconds(), refreshMicroseconds());
}

int StripDisplay::positionAt(double seconds) const {
    const double steps = std::floor(seconds * columnsPerSecond());
    return int(std::fmod(steps, double(tapeColumns())));
}

LedFrame singleFrame(const QByteArray& data, int rows, int columns) {
    LedFrame f;
    f.rows = rows;
    f.columns = columns;
    f.lit.resize(rows * columns);
    for (int r = 0; r < rows; ++r)
        for (int x = 0; x < columns; ++x) {
            const int i = (x / 8) * rows + r;
            f.lit[r * columns + x] = i < data.size() && ((quint8(data[i]) >> (7 - x % 8)) & 1);
        }
    return f;
}

} // namespace led::sim
