#include "ui/gridwidget.h"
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

QRect GridWidget::pixelRect(const Cell& c) {
    return QRectF(c.left / kTwipsPerPx, c.top / kTwipsPerPx, c.width / kTwipsPerPx,
                  c.height / kTwipsPerPx)
        .toAlignedRect();
}

QRect GridWidget::cellRect(int i) const {
    return pixelRect(m_grid.cell(i));
}

void GridWidget::refresh() {
    if (!m_shownValid) {
        update();
    } else {
        for (int i = 0; i < CellGrid::kCellCount; ++i) {
            const Cell& now = m_grid.cell(i);
            const Cell& was = m_shown[i];
            if (now.colour == was.colour && now.visible == was.visible && now.left == was.left &&
                now.top == was.top && now.width == was.width && now.height == was.height)
                continue;
            // Where it was and where it is: a new grid moves and hides cells.
            if (was.visible)
                update(pixelRect(was));
            if (now.visible)
                update(pixelRect(now));
        }
    }
    for (int i = 0; i < CellGrid::kCellCount; ++i)
        m_shown[i] = m_grid.cell(i);
    m_shownValid = true;
}

int GridWidget::cellAt(const QPointF& px) const {
    return m_grid.cellAtTwips(px.x() * kTwipsPerPx, px.y() * kTwipsPerPx);
}

void GridWidget::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), palette().window());
    p.scale(1 / kTwipsPerPx, 1 / kTwipsPerPx);
    // Only the rows and columns that the exposed area reaches: painting one cell costs the
    // same whatever the size of the grid.
    const int pitch = m_grid.pitch();
    if (pitch <= 0)
        return;
    const QRect area = e->rect();
    const int c0 = std::max(0, int(area.left() * kTwipsPerPx) / pitch - 1);
    const int c1 = std::min(m_grid.cols() - 1, int((area.right() + 1) * kTwipsPerPx) / pitch + 1);
    const int r0 = std::max(0, int(area.top() * kTwipsPerPx) / pitch - 1);
    const int r1 = std::min(m_grid.rows() - 1, int((area.bottom() + 1) * kTwipsPerPx) / pitch + 1);
    for (int r = r0; r <= r1; ++r)
        for (int col = c0; col <= c1; ++col) {
            const Cell& c = m_grid.cell(m_grid.indexAt(r, col));
            if (c.visible)
                p.fillRect(QRectF(c.left, c.top, c.width, c.height), toQColor(c.colour));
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
