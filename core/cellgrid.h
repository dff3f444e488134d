#pragma once
// The 4097 cells that show and store the dot pattern, and their numbering. Where the window
// draws them is the grid view's business (ui/gridgeometry.h).
#include "core/codelayouts.h"
#include "core/colour.h"
#include <QPoint>
#include <QString>
#include <array>

namespace led {

struct Cell {
    int colour = kUnlit;
    bool visible = false; // one of the preset's rows x cols
    bool operator==(const Cell&) const = default;
};

class CellGrid {
  public:
    static constexpr int kCellCount = 4097;
    static constexpr int kMaxPaintedBits = 4096;

    // Lays out a new, cleared grid for the preset and byte orientation.
    void build(int preset, ByteOrientation orientation);

    // Numbers the same grid for another byte orientation: every dot keeps its place and colour.
    void renumber(ByteOrientation orientation);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    ByteOrientation orientation() const { return m_orientation; }

    const Cell& cell(int i) const { return m_cells[i]; }
    int colour(int i) const { return m_cells[i].colour; }
    void setColour(int i, int c) { m_cells[i].colour = c; }
    bool visible(int i) const { return m_cells[i].visible; }

    // Index of the cell at row r, column c for the numbering chosen at build time, and the
    // row (y) and column (x) of a visible cell.
    int indexAt(int r, int c) const;
    QPoint placeOf(int i) const;
    static QString tooltip(int i);

    // One '0'/'1' per cell from cell 0 up to the first hidden cell.
    QString bits() const;
    // Turns the pattern into its negative: pure red becomes unlit, everything else red.
    void invert();
    // Sampled bits: '1' red, '0' black, from cell 0, at most 4096 cells.
    void paintBits(const QString& bits);
    // Bits read from a file: '1' lights the cell red, '0' leaves it as it is.
    void lightBits(const QString& bits);

  private:
    std::array<Cell, kCellCount> m_cells{};
    int m_rows = 0, m_cols = 0;
    ByteOrientation m_orientation = ByteOrientation::Columns;
};

// Numbering shared by the grid and the sampling order.
int cellIndex(int r, int c, int rows, ByteOrientation orientation);

} // namespace led
