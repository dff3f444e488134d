#include "ui/previewwidget.h"
#include <QPainter>

namespace led {

void PreviewWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

} // namespace led
