#pragma once
// An on/off colour switch: a slider of range 0 to 1, with its value and change signals, drawn
// as a labelled switch. A click anywhere on it toggles it, as does the space bar; a disabled
// switch is drawn greyed out, its label too.
#include <QColor>
#include <QSlider>

namespace led {

class ColourSwitch : public QSlider {
    Q_OBJECT
  public:
    ColourSwitch(const QString& label, const QColor& on, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void toggle();
    QString m_label;
    QColor m_on;
    bool m_pressed = false;
};

} // namespace led
