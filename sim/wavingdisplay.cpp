#include "sim/wavingdisplay.h"

#include <algorithm>

namespace led::sim {

namespace {

constexpr int kDataAddress = 0x0280;
// The firmware looks for the end of the data below this address.
constexpr int kScanEnd = 0x0F80;

} // namespace

WavingDisplay::WavingDisplay(const MemoryImage& memory) : m_memory(memory) {
    int end = kDataAddress;
    for (int a = kDataAddress; a < kScanEnd; ++a)
        if (m_memory.byte(a) != 0xFF)
            end = a + 1;
    m_columns = (end - kDataAddress) / 2;
    // The window start runs 0 .. P - 64 and then starts again; content
    // narrower than the window stands still.
    m_cycle = std::max(1, m_columns - kSlots + 1);
}

quint16 WavingDisplay::column(int c) const {
    if (c < 0 || c >= m_columns)
        return 0;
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
