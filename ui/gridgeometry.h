#pragma once
// Where the grid view draws its cells: square cells on a pitch that fits the preset into the
// view, with a small gap between them. In twips (15 a pixel), as the window places controls.
#include "core/cellgrid.h"
#include <QRect>

namespace led {

struct GridGeometry {
    static constexpr int kAreaWidth = 9600; // the view
    static constexpr int kAreaHeight = 2400;
    static constexpr int kGap = 8;

    // The grid's pitch: whole pixels for every preset (20, 10 or 5).
    static int pitch(const CellGrid& grid);
    // Cell i's square.
    static QRect cellTwips(const CellGrid& grid, int i);
    // The visible cell whose square holds the point, or -1 (a gap or outside).
    static int cellAt(const CellGrid& grid, double x, double y);
};

} // namespace led
