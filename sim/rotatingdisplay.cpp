#include "sim/rotatingdisplay.h"

namespace led::sim {

namespace {

constexpr int kDataAddress = 0x0280;
constexpr int kSensorColumnAddress = 0x0203;

} // namespace

RotatingDisplay::RotatingDisplay(const MemoryImage& memory) : m_memory(memory) {
    m_sensorColumn = m_memory.byte(kSensorColumnAddress) % kSlots;
    int records = 0;
    for (int a = kDataAddress; a + 16 <= 0x10000; a += 16, ++records) {
        bool blank = true;
        for (int i = 0; i < 16 && blank; ++i)
            blank = m_memory.byte(a + i) == 0xFF;
        if (blank)
            break;
    }
    // A memory with no data at all: the firmware's search wraps the 16-bit
    // offset and the content is the whole of it; one record keeps the model
    // defined.
    m_columns = 8 * qMax(records, 1);
}

quint16 RotatingDisplay::column(int c) const {
    const int a = kDataAddress + 2 * c;
    return quint16((m_memory.byte(a) << 8) | m_memory.byte(a + 1));
}

quint16 RotatingDisplay::displayColumn(int turn, int d) const {
    const int s = turn % m_columns;
    return column((s + d) % m_columns);
}

quint16 RotatingDisplay::armA(int turn, int k) const {
    return displayColumn(turn, (m_sensorColumn + k) % kSlots);
}

quint16 RotatingDisplay::armB(int turn, int k) const {
    return displayColumn(turn, (m_sensorColumn + k + kSlots / 2) % kSlots);
}

} // namespace led::sim
