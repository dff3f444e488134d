#include "sim/rotatingdisplay.h"

#include <algorithm>

namespace led::sim {

namespace {

constexpr int kDataAddress = 0x0280;
// The firmware looks for the end of the data below this address.
constexpr int kScanEnd = 0x2000;

} // namespace

RotatingDisplay::RotatingDisplay(const MemoryImage& memory) : m_memory(memory) {
    int end = kDataAddress;
    for (int a = kDataAddress; a < kScanEnd; ++a)
        if (m_memory.byte(a) != 0xFF)
            end = a + 1;
    // The writer always writes a record, so there is at least one column;
    // keep the model defined for an image without any.
    m_columns = std::max(1, (end - kDataAddress) / 2);
}

quint16 RotatingDisplay::column(int c) const {
    const int a = kDataAddress + 2 * c;
    return quint16((m_memory.byte(a) << 8) | m_memory.byte(a + 1));
}

quint16 RotatingDisplay::armA(int turn, int k) const {
    return column((turn + k) % m_columns);
}

quint16 RotatingDisplay::armB(int turn, int k) const {
    return column((turn + (k + kSlots / 2) % kSlots) % m_columns);
}

} // namespace led::sim
