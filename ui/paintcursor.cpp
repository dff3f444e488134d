#include "ui/paintcursor.h"
#include "core/colour.h"
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace led {

namespace {

constexpr int kSize = 24;

// A pencil from the top right down to its tip at the bottom left, where the hot spot is.
QPixmap pen(const QColor& colour) {
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(1, kSize - 1);
    p.rotate(-45);
    QPainterPath body;
    body.addRect(7, -3.5, 20, 7);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(colour);
    p.drawPath(body);
    QPainterPath tip;
    tip.moveTo(0, 0);
    tip.lineTo(7, -3.5);
    tip.lineTo(7, 3.5);
    tip.closeSubpath();
    p.setBrush(QColor(250, 220, 170));
    p.drawPath(tip);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(1.5, 0), 1.2, 1.2);
    return pm;
}

// An eraser block whose lower left corner is the hot spot.
QPixmap eraser() {
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(1, kSize - 1);
    p.rotate(-45);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(245, 245, 245));
    p.drawRect(QRectF(0, -5, 9, 10));
    p.setBrush(QColor(240, 120, 150));
    p.drawRect(QRectF(9, -5, 13, 10));
    return pm;
}

} // namespace

QCursor paintCursor(int brush) {
    if (brush == kUnlit)
        return QCursor(eraser(), 1, kSize - 2);
    return QCursor(pen(toQColor(brush)), 1, kSize - 2);
}

} // namespace led
