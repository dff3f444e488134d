#include "ui/gridwidget.h"
#include "ui/gridgeometry.h"
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace led {

namespace {
constexpr double kTwipsPerPx = 15.0;
}

GridWidget::GridWidget(const CellGrid& grid, QWidget* parent) : QWidget(parent), m_grid(grid) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect GridWidget::pixelRect(int i) const {
    const QRect t = GridGeometry::cellTwips(m_grid, i);
    return QRectF(t.left() / kTwipsPerPx, t.top() / kTwipsPerPx, t.width() / kTwipsPerPx,
                  t.height() / kTwipsPerPx)
        .toAlignedRect();
}

QRect GridWidget::cellRect(int i) const {
    return pixelRect(i);
}

void GridWidget::refresh() {
    // A new grid moves and hides cells: all of it is painted again.
    const bool sameGrid = m_grid.rows() == m_shownRows && m_grid.cols() == m_shownCols &&
                          m_grid.orientation() == m_shownOrientation;
    if (!sameGrid) {
        update();
    } else {
        for (int i = 0; i < CellGrid::kCellCount; ++i)
            if (m_grid.cell(i) != m_shown[i] && m_grid.visible(i))
                update(pixelRect(i));
    }
    for (int i = 0; i < CellGrid::kCellCount; ++i)
        m_shown[i] = m_grid.cell(i);
    m_shownRows = m_grid.rows();
    m_shownCols = m_grid.cols();
    m_shownOrientation = m_grid.orientation();
}

int GridWidget::cellAt(const QPointF& px) const {
    return GridGeometry::cellAt(m_grid, px.x() * kTwipsPerPx, px.y() * kTwipsPerPx);
}

void GridWidget::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), palette().window());
    p.scale(1 / kTwipsPerPx, 1 / kTwipsPerPx);
    // Only the rows and columns that the exposed area reaches: painting one cell costs the
    // same whatever the size of the grid.
    const int pitch = GridGeometry::pitch(m_grid);
    if (pitch <= 0)
        return;
    const QRect area = e->rect();
    const int c0 = std::max(0, int(area.left() * kTwipsPerPx) / pitch - 1);
    const int c1 = std::min(m_grid.cols() - 1, int((area.right() + 1) * kTwipsPerPx) / pitch + 1);
    const int r0 = std::max(0, int(area.top() * kTwipsPerPx) / pitch - 1);
    const int r1 = std::min(m_grid.rows() - 1, int((area.bottom() + 1) * kTwipsPerPx) / pitch + 1);
    const int side = pitch - GridGeometry::kGap;
    for (int r = r0; r <= r1; ++r)
        for (int col = c0; col <= c1; ++col) {
            const Cell& c = m_grid.cell(m_grid.indexAt(r, col));
            if (c.visible)
                p.fillRect(QRectF(pitch * col, pitch * r, side, side), toQColor(c.colour));
        }
}

void GridWidget::mousePressEvent(QMouseEvent* e) {
    m_held = true;
    m_captured = cellAt(e->position());
    if (m_captured >= 0)
        emit cellPressed(m_captured);
}

void GridWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (e->buttons() == Qt::NoButton) {
        m_held = false;
        m_captured = -1;
    }
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double-click arrives only as this event.
    m_held = true;
    m_captured = cellAt(e->position());
    if (m_captured >= 0)
        emit cellDoubleClicked(m_captured);
}

void GridWidget::mouseMoveEvent(QMouseEvent* e) {
    // While a button is held, movement belongs to the cell where it was pressed.
    const int i = (m_held && e->buttons() != Qt::NoButton) ? m_captured : cellAt(e->position());
    if (i >= 0)
        emit cellMoved(i);
}

bool GridWidget::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        const int i = cellAt(he->pos());
        if (i >= 0)
            QToolTip::showText(he->globalPos(), CellGrid::tooltip(i), this, cellRect(i));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

} // namespace led
