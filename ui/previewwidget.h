#pragma once
// The preview box: shows the composed content one pixel per dot. The capture
// samples the very image painted here.
#include <QImage>
#include <QWidget>

namespace led {

class PreviewWidget : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;
    void setImage(const QImage& image) {
        m_image = image;
        update();
    }
    const QImage& image() const { return m_image; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QImage m_image;
};

} // namespace led
