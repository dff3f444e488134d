#include "sim/wavingdisplay.h"

namespace led::sim {

namespace {

constexpr int kDataAddress = 0x0280;
// The firmware's window pointer is 16 bits; no window can start further.
constexpr int kMaxStart = (0x10000 - kDataAddress) / 2;

} // namespace

WavingDisplay::WavingDisplay(const MemoryImage& memory) : m_memory(memory) {
    // The end-of-data rule: when the column that would enter the window next
    // reads 0xFF in both bytes (unwritten flash, or a column with all 16
    // LEDs lit), the next window starts again at column 0.
    int w = 0;
    while (w < kMaxStart) {
        const int entering = w + kSlots;
        if (m_memory.byte(kDataAddress + 2 * entering) == 0xFF &&
            m_memory.byte(kDataAddress + 2 * entering + 1) == 0xFF)
            break;
        ++w;
    }
    m_cycle = w + 1;
}

quint16 WavingDisplay::column(int c) const {
    const int a = kDataAddress + 2 * c;
    return quint16((m_memory.byte(a) << 8) | m_memory.byte(a + 1));
}

int WavingDisplay::windowStart(int sweep) const {
    return sweep % m_cycle;
}

quint16 WavingDisplay::slot(int sweep, int k) const {
    return column(windowStart(sweep) + kSlots - 1 - k);
}

} // namespace led::sim
