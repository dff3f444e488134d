#include "ui/colourswitch.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace led {

ColourSwitch::ColourSwitch(const QString& label, const QColor& on, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), m_label(label), m_on(on) {
    setRange(0, 1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize ColourSwitch::sizeHint() const {
    return {fontMetrics().horizontalAdvance(m_label) + 26, 18};
}

void ColourSwitch::toggle() {
    setValue(value() == maximum() ? minimum() : maximum());
}

void ColourSwitch::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    m_pressed = true;
    toggle();
    e->accept();
}

void ColourSwitch::mouseMoveEvent(QMouseEvent* e) {
    e->accept(); // no dragging: a switch has two places only
}

void ColourSwitch::mouseReleaseEvent(QMouseEvent* e) {
    if (m_pressed && e->button() == Qt::LeftButton) {
        m_pressed = false;
        emit sliderReleased(); // a click on a slider runs its handler, as a change does
    }
    e->accept();
}

void ColourSwitch::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
        toggle();
        e->accept();
        return;
    }
    QSlider::keyPressEvent(e);
}

void ColourSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    const bool on = value() == maximum();
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;

    // The label, left of the track.
    const int textWidth = fontMetrics().horizontalAdvance(m_label);
    p.setPen(palette().color(group, QPalette::WindowText));
    p.drawText(QRect(0, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);

    // The track: the colour when on, grey when off; pale and flat when disabled.
    const QRectF track(textWidth + 2.5, height() / 2.0 - 6, width() - textWidth - 4.0, 12);
    QColor fill = on ? m_on : QColor(190, 190, 190);
    QColor border = on ? m_on.darker(150) : QColor(120, 120, 120);
    if (!enabled) {
        fill = on ? QColor::fromHsv(m_on.hue(), 60, 230) : QColor(222, 222, 222);
        border = QColor(175, 175, 175);
    }
    p.setPen(QPen(border, 1, enabled ? Qt::SolidLine : Qt::DotLine));
    p.setBrush(fill);
    p.drawRoundedRect(track, 6, 6);

    // The knob sits right when on, left when off.
    const double d = track.height() - 2;
    const QRectF knob(on ? track.right() - d - 1 : track.left() + 1, track.top() + 1, d, d);
    p.setPen(QPen(enabled ? QColor(90, 90, 90) : QColor(185, 185, 185), 1));
    p.setBrush(enabled ? QColor(255, 255, 255) : QColor(240, 240, 240));
    p.drawEllipse(knob);

    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace led
