#include "ui/gridgeometry.h"
#include <algorithm>

namespace led {

int GridGeometry::pitch(const CellGrid& grid) {
    if (grid.rows() <= 0 || grid.cols() <= 0)
        return 0;
    return std::min(kAreaHeight / grid.rows(), kAreaWidth / grid.cols());
}

QRect GridGeometry::cellTwips(const CellGrid& grid, int i) {
    const int p = pitch(grid);
    const QPoint at = grid.placeOf(i);
    return {p * at.x(), p * at.y(), p - kGap, p - kGap};
}

int GridGeometry::cellAt(const CellGrid& grid, double x, double y) {
    const int p = pitch(grid);
    if (p <= 0 || x < 0 || y < 0)
        return -1;
    const int c = int(x / p), r = int(y / p);
    if (r >= grid.rows() || c >= grid.cols())
        return -1;
    // The gap right of and below each cell belongs to none.
    if (x >= c * p + p - kGap || y >= r * p + p - kGap)
        return -1;
    return grid.indexAt(r, c);
}

} // namespace led
