#include "core/painting.h"

namespace led {

namespace {
// A dark cell takes the brush, whether a grid build left it unlit or sampling black; any other
// colour goes out.
void toggle(CellGrid& grid, int i, int brush) {
    grid.setColour(i, isDarkColour(grid.colour(i)) ? brush : kUnlit);
}

bool looksAlike(int a, int b) {
    return a == b || (isDarkColour(a) && isDarkColour(b));
}
} // namespace

bool pressCell(CellGrid& grid, PaintState& st, int i, int pen) {
    // During continuous painting the press keeps the painting colour.
    if (st.continuous == 0)
        st.brush = pen;
    st.continuous = 0;
    toggle(grid, i, st.brush);
    return true;
}

bool doubleClickCell(CellGrid& grid, PaintState& st, int i, int pen) {
    st.continuous = 1;
    st.brush = pen;
    toggle(grid, i, st.brush);
    st.brush = grid.colour(i);
    return true;
}

bool moveOverCell(CellGrid& grid, const PaintState& st, int i) {
    // Moves within a cell already painted change nothing, so they need no new code text; nor
    // does erasing a cell that is dark already.
    if (st.continuous != 1 || looksAlike(grid.colour(i), st.brush))
        return false;
    grid.setColour(i, st.brush);
    return true;
}

ColourMode colourModeFor(int colours) {
    switch (colours) {
    case 2:
        return {QStringLiteral("双色"), {true, true, false}, {2, 0, 1}, {1, 1, 0}};
    case 3:
        return {QStringLiteral("三色"), {true, true, true}, {0, 1, 2}, {1, 1, 1}};
    default:
        return {QStringLiteral("单色"), {true, false, false}, {1, 2, 0}, {1, 0, 0}};
    }
}

} // namespace led
