#include "core/cellgrid.h"
#include "core/presets.h"
#include <algorithm>

namespace led {

int cellIndex(int r, int c, int rows, int layout) {
    if (layout == 0)
        return c * rows + r;
    return (c / 8) * 8 * rows + r * 8 + (c % 8);
}

void CellGrid::build(int sizeindex, int layout) {
    m_rows = presetRows(sizeindex);
    m_cols = presetCols(sizeindex);
    m_layout = layout;
    for (Cell& c : m_cells) {
        c.visible = false;
        c.colour = kUnlit;
    }
    m_pitch = std::min(kAreaHeight / m_rows, kAreaWidth / m_cols);
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c) {
            Cell& cell = m_cells[cellIndex(r, c, m_rows, layout)];
            cell.top = m_pitch * r;
            cell.left = m_pitch * c;
            cell.width = cell.height = m_pitch - kGap;
            cell.visible = true;
        }
    }
}

void CellGrid::renumber(int layout) {
    const std::array<Cell, kCellCount> before = m_cells;
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c)
            m_cells[cellIndex(r, c, m_rows, layout)] = before[cellIndex(r, c, m_rows, m_layout)];
    m_layout = layout;
}

int CellGrid::indexAt(int r, int c) const {
    return cellIndex(r, c, m_rows, m_layout);
}

int CellGrid::cellAtTwips(double x, double y) const {
    if (m_pitch <= 0 || x < 0 || y < 0)
        return -1;
    const int c = int(x / m_pitch);
    const int r = int(y / m_pitch);
    if (r >= m_rows || c >= m_cols)
        return -1;
    const int i = indexAt(r, c);
    const Cell& cell = m_cells[i];
    if (x >= cell.left + cell.width || y >= cell.top + cell.height)
        return -1;
    return i;
}

QString CellGrid::tooltip(int i) {
    return QStringLiteral("单击改变颜色！双击连续更改！") + QString::number(i);
}

QString CellGrid::bits() const {
    QString out;
    out.reserve(kMaxPaintedBits);
    for (const Cell& c : m_cells) {
        if (!c.visible)
            break;
        out.append(isLitColour(c.colour) ? QLatin1Char('1') : QLatin1Char('0'));
    }
    return out;
}

void CellGrid::invert() {
    for (Cell& c : m_cells)
        c.colour = c.colour == kRed ? kUnlit : kRed;
}

void CellGrid::paintBits(const QString& bits) {
    const int n = std::min<int>(bits.size(), kMaxPaintedBits);
    for (int i = 0; i < n; ++i)
        m_cells[i].colour = bits[i] == QLatin1Char('1') ? kRed : kBlack;
}

void CellGrid::lightBits(const QString& bits) {
    const int n = std::min<int>(bits.size(), kMaxPaintedBits);
    for (int i = 0; i < n; ++i)
        if (bits[i] == QLatin1Char('1'))
            m_cells[i].colour = kRed;
}

} // namespace led
