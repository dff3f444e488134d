#include "ui/gridwidget.h"
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace led {

namespace {
constexpr double kTwipsPerPx = 15.0;
}

GridWidget::GridWidget(const CellGrid& grid, QWidget* parent) : QWidget(parent), m_grid(grid) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect GridWidget::cellRect(int i) const {
    const Cell& c = m_grid.cell(i);
    return QRectF(c.left / kTwipsPerPx, c.top / kTwipsPerPx, c.width / kTwipsPerPx,
                  c.height / kTwipsPerPx)
        .toAlignedRect();
}

int GridWidget::cellAt(const QPointF& px) const {
    return m_grid.cellAtTwips(px.x() * kTwipsPerPx, px.y() * kTwipsPerPx);
}

void GridWidget::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), palette().window());
    p.scale(1 / kTwipsPerPx, 1 / kTwipsPerPx);
    for (int i = 0; i < CellGrid::kCellCount; ++i) {
        const Cell& c = m_grid.cell(i);
        if (!c.visible)
            break; // the grid's cells are numbered from 0 without gaps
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
