#pragma once
// The code box: a read-only, unwrapped view of the code text that lays out and paints only
// the lines in sight, so a code text of any length costs the same to show. The whole text is
// kept as given, for copying and converting.
#include <QAbstractScrollArea>
#include <QList>
#include <QString>

namespace led {

class CodeBox : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit CodeBox(QWidget* parent = nullptr);
    void setPlainText(const QString& text); // lines broken by LF
    QString toPlainText() const { return m_text; }
    qsizetype lineCount() const { return m_lineStarts.size(); }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QStringView line(qsizetype i) const;
    int lineHeight() const;
    void updateScrollBars();

    QString m_text;
    QList<qsizetype> m_lineStarts;
    qsizetype m_longestLine = 0; // in characters: the code text is plain ASCII
};

} // namespace led
