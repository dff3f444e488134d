#pragma once
// The waving stick driven by firmware kind 0. Every rule of that firmware
// that shows on the LEDs lives here: after each sensor pulse it draws one
// window of 64 columns, the window's last column first, one column time
// each, then keeps the LEDs dark until the next pulse; the window moves one
// column per sweep and starts again at column 0 where the data ends.
#include "sim/memoryimage.h"

#include <QList>

namespace led::sim {

class WavingDisplay {
  public:
    static constexpr int kRows = 16;
    static constexpr int kSlots = 64; // columns drawn per sweep
    static constexpr double kSlotMicroseconds = 149.0;

    explicit WavingDisplay(const MemoryImage& memory);

    // Column c of the data as 16 LEDs: bit 15 - r = row r (row 0 at the tip).
    quint16 column(int c) const;
    // The first column of the window drawn after sensor pulse number sweep
    // (0 = the first pulse after power-on).
    int windowStart(int sweep) const;
    // Slot k (0..63) of a sweep: what the LEDs show k column times after the
    // pulse. The window's last column comes first.
    quint16 slot(int sweep, int k) const;
    // Sweeps until the window is back at column 0.
    int cycleSweeps() const { return m_cycle; }

  private:
    const MemoryImage& m_memory;
    int m_cycle = 1;
};

} // namespace led::sim
