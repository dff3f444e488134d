#pragma once
// The code box: a read-only, unwrapped view of the code text that lays out and paints only
// the lines in sight, so a code text of any length costs the same to show. The whole text is
// kept as given, for copying and converting. A part of it can be selected with the mouse or
// Shift and the arrow keys and copied with Ctrl+C; assistive technology reads it through
// ui/textaccessible.h, a piece at a time.
#include <QAbstractScrollArea>
#include <QList>
#include <QString>
#include <utility>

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

    // Offsets count the characters of toPlainText(), where each line break is one LF.
    qsizetype characterCount() const;
    // toPlainText().mid(start, end - start), made from the lines it spans only.
    QString textRange(qsizetype start, qsizetype end) const;
    qsizetype lineAt(qsizetype offset) const;   // the line holding offset
    qsizetype lineOffset(qsizetype line) const; // where a line starts
    QStringView lineText(qsizetype line) const; // without its break
    qsizetype cursorPosition() const { return m_cursor; }
    void setCursorPosition(qsizetype offset);          // and nothing selected
    void select(qsizetype anchor, qsizetype cursor);   // the cursor ends at cursor
    std::pair<qsizetype, qsizetype> selection() const; // start <= end; equal: none
    // The selected part with the text's own line breaks, as the whole text is copied.
    QString selectedText() const;
    // In viewport coordinates; offsetAt is -1 for a point beyond the text's lines.
    QRect characterRect(qsizetype offset) const;
    qsizetype offsetAt(QPoint viewportPoint) const;
    void ensureVisible(qsizetype offset);

  signals:
    // A click that selected nothing (a press and release without dragging or Shift).
    void clicked();
    // Ctrl+C with a part selected.
    void copyRequested(const QString& text);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    QStringView line(qsizetype i) const;
    int lineHeight() const;
    int visibleLines() const;
    int xOf(qsizetype line, qsizetype column) const; // in the viewport
    void updateScrollBars();
    void moveCursor(qsizetype offset, bool keepAnchor);
    void notifyCursor();

    void setText(const QString& text, bool programText);

    QString m_text;
    bool m_programText = false;                // m_text breaks its lines as the program does
    QList<qsizetype> m_lineStarts, m_lineEnds; // in m_text
    QList<qsizetype> m_offsets;                // each line's start in toPlainText()
    qsizetype m_longestLine = 0;               // in characters: the code text is plain ASCII
    qsizetype m_anchor = 0, m_cursor = 0;
    bool m_pressed = false, m_dragged = false;
};

} // namespace led
