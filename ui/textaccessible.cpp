#include "ui/textaccessible.h"
#include "ui/codebox.h"
#include "ui/linebox.h"
#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace led {

namespace {

// Word and sentence boundaries inside one line of text, which is all a line-based view
// needs: neither crosses a line break.
void boundaryIn(const QString& line, int lineStart, int offset, QAccessible::TextBoundaryType type,
                int* start, int* end) {
    const QTextBoundaryFinder::BoundaryType kind = type == QAccessible::SentenceBoundary
                                                       ? QTextBoundaryFinder::Sentence
                                                       : QTextBoundaryFinder::Word;
    QTextBoundaryFinder finder(kind, line);
    const int at = std::clamp(offset - lineStart, 0, int(line.size()));
    finder.setPosition(at);
    int from = finder.isAtBoundary() ? at : int(finder.toPreviousBoundary());
    finder.setPosition(at);
    int to = int(finder.toNextBoundary());
    if (from < 0)
        from = 0;
    if (to < 0)
        to = int(line.size());
    *start = lineStart + from;
    *end = lineStart + to;
}

class CodeBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit CodeBoxAccessible(CodeBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}
    CodeBox* box() const { return static_cast<CodeBox*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        s.focusable = true;
        return s;
    }

    // Text.
    int characterCount() const override { return int(box()->characterCount()); }
    QString text(int startOffset, int endOffset) const override {
        return box()->textRange(startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        const int n = characterCount();
        *start = *end = -1;
        if (offset < 0 || offset > n)
            return {};
        switch (type) {
        case QAccessible::CharBoundary:
            if (offset == n)
                return {};
            *start = offset;
            *end = offset + 1;
            break;
        case QAccessible::NoBoundary:
            *start = 0;
            *end = n;
            break;
        case QAccessible::LineBoundary:
        case QAccessible::ParagraphBoundary: {
            // The line with its break, as text views report lines.
            const qsizetype l = box()->lineAt(offset);
            *start = int(box()->lineOffset(l));
            *end = l + 1 < box()->lineCount() ? int(box()->lineOffset(l + 1)) : n;
            break;
        }
        default: {
            const qsizetype l = box()->lineAt(offset);
            boundaryIn(box()->lineText(l).toString(), int(box()->lineOffset(l)), offset, type,
                       start, end);
            break;
        }
        }
        return text(*start, *end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        int s = 0, e = 0;
        textAtOffset(offset, type, &s, &e);
        if (s <= 0) {
            *start = *end = -1;
            return {};
        }
        return textAtOffset(s - 1, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        int s = 0, e = 0;
        textAtOffset(offset, type, &s, &e);
        if (e < 0 || e >= characterCount()) {
            *start = *end = -1;
            return {};
        }
        return textAtOffset(e, type, start, end);
    }

    // Cursor and selection.
    int cursorPosition() const override { return int(box()->cursorPosition()); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    int selectionCount() const override {
        const auto [s, e] = box()->selection();
        return s < e ? 1 : 0;
    }
    void selection(int index, int* start, int* end) const override {
        const auto [s, e] = box()->selection();
        if (index != 0 || s == e) {
            *start = *end = 0;
            return;
        }
        *start = int(s);
        *end = int(e);
    }
    void addSelection(int start, int end) override { box()->select(start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            box()->setCursorPosition(box()->cursorPosition());
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            box()->select(start, end);
    }

    // Places.
    QRect characterRect(int offset) const override {
        const QRect r = box()->characterRect(offset);
        return QRect(box()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return int(box()->offsetAt(box()->viewport()->mapFromGlobal(point)));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        box()->ensureVisible(endIndex);
        box()->ensureVisible(startIndex);
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        (void)offset;
        return {};
    }
};

// The segment box: the document's text with each break object read as "\n". Offsets are the
// document's, one character for one.
class LineBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
  public:
    explicit LineBoxAccessible(LineBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}
    LineBox* box() const { return static_cast<LineBox*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = box()->isReadOnly();
        s.editable = !box()->isReadOnly();
        s.selectableText = true;
        s.focusable = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(t);
    }

    int characterCount() const override { return int(box()->text().size()); }
    QString text(int startOffset, int endOffset) const override {
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return box()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor c = box()->textCursor();
        c.setPosition(std::clamp(position, 0, characterCount()));
        box()->setTextCursor(c);
    }
    int selectionCount() const override { return box()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override {
        const QTextCursor c = box()->textCursor();
        if (index != 0 || !c.hasSelection()) {
            *start = *end = 0;
            return;
        }
        *start = c.selectionStart();
        *end = c.selectionEnd();
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index != 0)
            return;
        QTextCursor c = box()->textCursor();
        c.clearSelection();
        box()->setTextCursor(c);
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0)
            return;
        QTextCursor c = box()->textCursor();
        c.setPosition(std::clamp(start, 0, characterCount()));
        c.setPosition(std::clamp(end, 0, characterCount()), QTextCursor::KeepAnchor);
        box()->setTextCursor(c);
    }
    QRect characterRect(int offset) const override {
        QTextCursor c(box()->document());
        c.setPosition(std::clamp(offset, 0, characterCount()));
        QRect r = box()->cursorRect(c);
        const QString t = box()->text();
        if (offset < t.size())
            r.setWidth(box()->fontMetrics().horizontalAdvance(t[offset]));
        return QRect(box()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->cursorForPosition(box()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int startIndex, int) override {
        setCursorPosition(startIndex);
        box()->ensureCursorVisible();
    }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // Editing goes through the box's own text, so breaks stay break objects.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (box()->isReadOnly())
            return;
        QString t = box()->text();
        const int s = std::clamp(startOffset, 0, int(t.size()));
        const int e = std::clamp(endOffset, s, int(t.size()));
        t.replace(s, e - s, text);
        box()->setText(t);
        setCursorPosition(s + int(text.size()));
    }
};

QAccessibleInterface* textAccessibleFactory(const QString&, QObject* object) {
    if (auto* code = qobject_cast<CodeBox*>(object))
        return new CodeBoxAccessible(code);
    if (auto* line = qobject_cast<LineBox*>(object))
        return new LineBoxAccessible(line);
    return nullptr;
}

} // namespace

void installTextAccessibles() {
    static const bool installed = [] {
        QAccessible::installFactory(textAccessibleFactory);
        return true;
    }();
    (void)installed;
}

} // namespace led
