#pragma once
// The flat rotating display driven by firmware kind 1. Every rule of that
// firmware that shows on the LEDs lives here: each turn is cut into 128
// slots; in slot k arm A shows display column (c0 + k) mod 128, c0 read from
// the parameter block, and arm B, opposite, the column 64 further; display
// column d shows content column (S + d) mod P, P being the content up to the
// first 16-byte record of 0xFF, and S moves one column per turn.
#include "sim/memoryimage.h"

namespace led::sim {

class RotatingDisplay {
  public:
    static constexpr int kRows = 16;
    static constexpr int kSlots = 128; // columns around the disc

    explicit RotatingDisplay(const MemoryImage& memory);

    // Content columns P the firmware finds.
    int contentColumns() const { return m_columns; }
    // The display column under arm A when the sensor fires.
    int sensorColumn() const { return m_sensorColumn; }
    // Column c of the content: bit 15 - r = row r (row 0 on the rim).
    quint16 column(int c) const;
    // What display column d (0..127) shows during turn t (0 = the turn after
    // the first pulse).
    quint16 displayColumn(int turn, int d) const;
    // Arm A and arm B in slot k of turn t.
    quint16 armA(int turn, int k) const;
    quint16 armB(int turn, int k) const;

  private:
    const MemoryImage& m_memory;
    int m_columns = 8;
    int m_sensorColumn = 0;
};

} // namespace led::sim
