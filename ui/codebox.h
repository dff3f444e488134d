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
    // The program's own text, its lines broken by CR LF (or a lone CR or LF): shown as it is,
    // without first making a widget copy of millions of characters.
    void setCodeText(const QString& text);
    QString toPlainText() const; // lines broken by LF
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

    void setText(const QString& text, bool programText);

    QString m_text;
    bool m_programText = false; // m_text breaks its lines as the program does
    QList<qsizetype> m_lineStarts, m_lineEnds;
    qsizetype m_longestLine = 0; // in characters: the code text is plain ASCII
};

} // namespace led
