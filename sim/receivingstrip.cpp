#include "sim/receivingstrip.h"

#include <algorithm>
#include <cmath>

namespace led::sim {

namespace {

// 11.0592 MHz: a machine cycle lasts 12 / 11.0592 us.
constexpr double kCycleMicroseconds = 12.0 / 11.0592;
// Timer 1 ticks every 22 * 256 cycles; a column takes (speed jumper + 1)
// ticks. Its interrupt takes 22 cycles, 25 on the tick that flags a step.
constexpr double kTickCycles = 22.0 * 256.0;
constexpr double kTickInterruptCycles = 22.0;
constexpr double kStepInterruptCycles = 3.0;
// The firmware gives every row and every frame the same cycles whatever
// the content (measured in the simulator): a row is lit for 370.7 cycles
// (Timer 0's 369 and its interrupt's entry). Shifting a row of B bands out
// while the last one is lit, with the latch and the row switch, takes
// 60 B + 71 cycles; the row that also builds the frame's band table takes
// 113 B + 194. Where that is done within the on-time, the next row starts
// 396.9 cycles after the last.
constexpr double kLitCycles = 370.7;
constexpr double kRowOnCycles = 396.9;
constexpr double kShiftPerBand = 60.0, kShiftFixed = 71.0;
constexpr double kTablePerBand = 113.0, kTableFixed = 194.0;

} // namespace

ReceivingStrip::ReceivingStrip(int widthJumper, int speedJumper)
    : m_windowBands(std::clamp(widthJumper, 0, 15) + 1),
      m_speedJumper(std::clamp(speedJumper, 0, 7)) {}

void ReceivingStrip::receive(const QByteArray& bytes) {
    // hunt, one 33, sync, segment byte, data
    int state = 0, seg = 0;
    QByteArray data;
    for (char ch : bytes) {
        const int b = quint8(ch);
        switch (state) {
        case 0:
            state = b == 0x33 ? 1 : 0;
            break;
        case 1:
            state = b == 0x33 ? 2 : 0;
            break;
        case 2:
            if (b != 0x33) { // a longer sync is still a sync
                seg = b;
                state = b <= 8 ? 3 : 0;
            }
            break;
        case 3:
            if (b == 0x0D && seg == 8) { // the erase frame is whole at its last byte
                for (QByteArray& s : m_segments)
                    s.clear();
                m_first = 0;
                state = 0;
            } else if (b == 0x0D) {
                data.clear();
                state = 4;
            } else {
                state = b == 0x33 ? 1 : 0;
            }
            break;
        default:
            if (data.size() < kSegmentBytes)
                data.append(ch);
            break;
        }
    }
    if (state != 4)
        return; // a header cut short changes nothing
    while (data.size() % 16)
        data.append('\0');
    m_segments[seg] = data;
    m_first = seg; // shown at once
}

int ReceivingStrip::tapeColumns() const {
    int columns = 0;
    for (const QByteArray& s : m_segments)
        if (!s.isEmpty())
            columns += windowColumns() + 8 * int(s.size() / 16);
    return columns;
}

bool ReceivingStrip::pixel(int column, int row) const {
    for (int k = 0; k < kSegments; ++k) {
        const QByteArray& s = m_segments[(m_first + k) % kSegments];
        if (s.isEmpty())
            continue;
        column -= windowColumns();
        if (column < 0)
            return false;
        const int width = 8 * int(s.size() / 16);
        if (column < width)
            return (quint8(s[16 * (column / 8) + row]) >> (7 - column % 8)) & 1;
        column -= width;
    }
    return false;
}

void ReceivingStrip::frameAt(int position, LedFrame* frame) const {
    const int width = windowColumns(), tape = tapeColumns();
    frame->rows = kRows;
    frame->columns = width;
    frame->lit.fill(false, kRows * width);
    if (tape == 0)
        return; // nothing stored: dark
    position %= tape;
    if (position < 0)
        position += tape;
    for (int x = 0; x < width; ++x)
        for (int r = 0; r < kRows; ++r)
            frame->lit[r * width + x] = pixel((position + x) % tape, r);
}

double ReceivingStrip::tickMicroseconds() const {
    return kTickCycles * kCycleMicroseconds * (m_speedJumper + 1);
}

double ReceivingStrip::refreshMicroseconds() const {
    // the Timer 1 interrupt takes its cycles from the shifting
    const double isr = kTickInterruptCycles + kStepInterruptCycles / (m_speedJumper + 1);
    const double share = 1.0 / (1.0 - isr / kTickCycles);
    const double row =
        std::max(kRowOnCycles, (kShiftPerBand * m_windowBands + kShiftFixed) * share);
    const double first =
        std::max(kRowOnCycles, (kTablePerBand * m_windowBands + kTableFixed) * share);
    return ((kRows - 1) * row + first) * kCycleMicroseconds;
}

double ReceivingStrip::duty() const {
    return kLitCycles * kCycleMicroseconds / refreshMicroseconds();
}

double ReceivingStrip::columnsPerSecond() const {
    return 1e6 / std::max(tickMicroseconds(), refreshMicroseconds());
}

int ReceivingStrip::positionAt(double seconds) const {
    const int tape = std::max(1, tapeColumns());
    return int(std::fmod(std::floor(seconds * columnsPerSecond()), double(tape)));
}

} // namespace led::sim
