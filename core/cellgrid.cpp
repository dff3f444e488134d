#include "core/cellgrid.h"
#include "core/presets.h"
#include <algorithm>

namespace led {

int cellIndex(int r, int c, int rows, ByteOrientation orientation) {
    if (!rowBytes(orientation))
        return c * rows + r;
    return (c / 8) * 8 * rows + r * 8 + (c % 8);
}

void CellGrid::build(int preset, ByteOrientation orientation) {
    m_rows = presetRows(preset);
    m_cols = presetCols(preset);
    m_orientation = orientation;
    for (Cell& c : m_cells) {
        c.visible = false;
        c.colour = kUnlit;
    }
    for (int i = 0; i < m_rows * m_cols; ++i)
        m_cells[i].visible = true;
}

void CellGrid::renumber(ByteOrientation orientation) {
    const std::array<Cell, kCellCount> before = m_cells;
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c)
            m_cells[cellIndex(r, c, m_rows, orientation)] =
                before[cellIndex(r, c, m_rows, m_orientation)];
    m_orientation = orientation;
}

int CellGrid::indexAt(int r, int c) const {
    return cellIndex(r, c, m_rows, m_orientation);
}

QPoint CellGrid::placeOf(int i) const {
    if (m_rows <= 0)
        return {};
    if (!rowBytes(m_orientation))
        return {i / m_rows, i % m_rows};
    const int band = i / (8 * m_rows), inBand = i % (8 * m_rows);
    return {band * 8 + inBand % 8, inBand / 8};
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
