#pragma once
// The waving stick driven by firmware kind 0. Every rule of that firmware
// that shows on the LEDs lives here: at reset it finds the end of the data
// (right after the last byte that is not 0xFF, within the 89C51's 4 KB);
// after each sensor pulse it draws one window of 64 columns, the window's
// last column first, one column time each, dark past the data, then keeps
// the LEDs dark until the next pulse; the window moves one column per sweep
// and starts again at column 0 once its end would pass the data's end.
#include "sim/memoryimage.h"

#include <QList>

namespace led::sim {

class WavingDisplay {
  public:
    static constexpr int kRows = 16;
    static constexpr int kSlots = 64; // columns drawn per sweep
    static constexpr double kSlotMicroseconds = 186.0;

    explicit WavingDisplay(const MemoryImage& memory);

    // Content columns P: the data up to its end, the writer's padding included.
    int contentColumns() const { return m_columns; }
    // Column c of the content as 16 LEDs: bit 15 - r = row r (row 0 at the
    // tip); dark past the content.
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
    int m_columns = 0;
    int m_cycle = 1;
};

} // namespace led::sim
