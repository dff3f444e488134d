#pragma once
// The one-line text box of the segment text. A QLineEdit would drop the line
// breaks typed in the edit panel, so this keeps them while showing one line.
#include <QPlainTextEdit>

namespace led {

class LineBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit LineBox(QWidget* parent = nullptr);
    QString text() const { return toPlainText(); }
    // Raises textChanged only when the text really differs.
    void setText(const QString& widgetText);
  signals:
    void clicked();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

} // namespace led
