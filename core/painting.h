#pragma once
// Cell painting by press, double-click and continuous painting, and the colour modes.
#include "core/cellgrid.h"
#include <QString>
#include <array>

namespace led {

struct PaintState {
    int continuous = 0; // 1 while continuous painting is on
    int brush = kRed;   // colour a press puts on an unlit cell, and continuous painting paints
};

// Pen colour from the three on/off colour sliders.
inline constexpr int penColour(int s0, int s1, int s2) {
    return rgb(255 * s0, 255 * s1, 255 * s2);
}

// A press lights a dark cell (unlit or black, see isDarkColour) with the brush and puts out
// any other. A double-click is the second press on the same cell: it toggles the cell again
// and starts continuous painting in the colour the cell is left with (the caller sends a
// second press on another cell to pressCell). Each returns true when the code text must be
// regenerated: after every cell that changed, so the code never lags behind the grid.
bool pressCell(CellGrid& grid, PaintState& st, int i, int pen);
bool doubleClickCell(CellGrid& grid, PaintState& st, int i, int pen);
bool moveOverCell(CellGrid& grid, const PaintState& st, int i);

struct ColourMode {
    QString label;               // "单色", "双色", "三色"
    std::array<bool, 3> enabled; // which sliders the mode allows
    std::array<int, 3> order;    // the order in which slider values are set
    std::array<int, 3> values;   // slider values, by slider index
};
// colours is 1, 2 or 3.
ColourMode colourModeFor(int colours);
inline int nextColourMode(int colours) {
    return colours + 1 == 4 ? 1 : colours + 1;
}

} // namespace led
