#pragma once
// A label that reports clicks, for the segment tabs, the colour mode, the swatch and the links.
#include <QLabel>
#include <QMouseEvent>

namespace led {

class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            emit clicked();
        QLabel::mouseReleaseEvent(e);
    }
};

} // namespace led
