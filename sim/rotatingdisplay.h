#pragma once
// The flat rotating display driven by firmware kind 1. Every rule of that
// firmware that shows on the LEDs lives here: at reset it finds the end of
// the data (right after the last byte that is not 0xFF, within the 89C52's
// 8 KB), P content columns; each turn is cut into 128 slots; in slot k of
// turn t arm A, which passes the magnet when the sensor fires, is at
// position k and arm B, opposite, at position k + 64; position d shows
// content column (t + d) mod P on both arms. So the content lies around
// the disc, repeated when narrower than 128 columns (the last copy cut
// short at the magnet), and moves on one column per turn.
#include "sim/memoryimage.h"

namespace led::sim {

class RotatingDisplay {
  public:
    static constexpr int kRows = 16;
    static constexpr int kSlots = 128; // columns around the disc

    explicit RotatingDisplay(const MemoryImage& memory);

    // Content columns P the firmware finds.
    int contentColumns() const { return m_columns; }
    // Column c of the content: bit 15 - r = row r (row 0 on the rim).
    quint16 column(int c) const;
    // Arm A and arm B in slot k of turn t (0 = the turn after reset, which
    // only measures). Slot k puts arm A at position k (k / 128 of a turn
    // after the magnet) and arm B at position k + 64 (mod 128).
    quint16 armA(int turn, int k) const;
    quint16 armB(int turn, int k) const;
    // What the arms draw at position d during turn t.
    quint16 armAAt(int turn, int d) const { return armA(turn, d); }
    quint16 armBAt(int turn, int d) const { return armB(turn, (d + kSlots / 2) % kSlots); }

  private:
    const MemoryImage& m_memory;
    int m_columns = 8;
};

} // namespace led::sim
