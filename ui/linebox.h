#pragma once
// The one-line text box of the segment text. A QLineEdit would drop the line
// breaks typed in the edit panel, so this keeps them while showing one line:
// each break is shown as a "↵" sign, so a second line is never hidden.
#include <QPlainTextEdit>

namespace led {

class LineBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit LineBox(QWidget* parent = nullptr);
    // The text with its line breaks as LF.
    QString text() const;
    // Raises textChanged only when the text really differs.
    void setText(const QString& widgetText);
  signals:
    void clicked();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    // Inserts text at the cursor, its line breaks as break signs.
    void insertWithBreaks(QTextCursor& cursor, const QString& widgetText);
};

} // namespace led
