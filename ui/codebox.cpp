/*
 * Shows read-only text in a scrolling box, with a caret, selection by mouse and keyboard, and
 * copying left to whoever receives its signals. Setting the text builds three parallel tables, one
 * entry per line: where the line starts and ends in the stored text, and its offset when each line
 * break counts as one character. Caret, selection, hit testing and accessibility events work in
 * those counted offsets, and only copying the selection turns them back into positions in the
 * stored text. Changes of the selection meet in select(), which repaints and reports them, while
 * painting reads the tables, the scroll bars and the selection afresh.
 */
#include "ui/codebox.h"
#include "ui/platform.h"
#include "ui/textaccessible.h"
#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace led {

namespace {
constexpr int kMargin = 4; // between the frame and the text
} // namespace

CodeBox::CodeBox(QWidget* parent) : QAbstractScrollArea(parent) {
    installTextAccessibles();
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    // Even an empty text gets one line, so the tables have an entry before anything can paint or
    // ask for the last line.
    setPlainText(QString());
}

void CodeBox::setPlainText(const QString& text) {
    setText(text, false);
}

void CodeBox::setCodeText(const QString& text) {
    setText(text, true);
}

QString CodeBox::toPlainText() const {
    return m_programText ? toWidgetText(m_text) : m_text;
}

// With programText, CR, LF and CR LF each end a line; otherwise only LF does and a CR stays inside
// its line. The stored text keeps its own breaks. For the program text "ab", CR LF, "cd" the
// starts are 0 and 4, the ends 2 and 6, and the offsets 0 and 3.
void CodeBox::setText(const QString& text, bool programText) {
    m_text = text;
    m_programText = programText;
    m_lineStarts.clear();
    m_lineEnds.clear();
    m_offsets.clear();
    m_longestLine = 0;
    const char16_t* const begin = reinterpret_cast<const char16_t*>(m_text.constData());
    const char16_t* const end = begin + m_text.size();
    const char16_t* start = begin;
    qsizetype offset = 0;
    for (const char16_t* c = begin; c < end; ++c) {
        if (*c != u'\n' && !(programText && *c == u'\r'))
            continue;
        m_lineStarts << start - begin;
        m_lineEnds << c - begin;
        m_offsets << offset;
        // One is added for the break however long it is, so a CR LF is a single caret step.
        offset += (c - start) + 1;
        m_longestLine = std::max<qsizetype>(m_longestLine, c - start);
        if (*c == u'\r' && c + 1 < end && c[1] == u'\n')
            ++c;
        start = c + 1;
    }
    // What follows the last break is a line too, even when empty: "a" and a line feed give two
    // lines. The tables are therefore never empty, which last() and the clamps to size() - 1 rely
    // on.
    m_lineStarts << start - begin;
    m_lineEnds << end - begin;
    m_offsets << offset;
    m_longestLine = std::max<qsizetype>(m_longestLine, end - start);
    m_anchor = m_cursor = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
    notifyCursor();
}

// The index is not checked here; lineText() is the variant that clamps it.
QStringView CodeBox::line(qsizetype i) const {
    return QStringView(m_text).mid(m_lineStarts[i], m_lineEnds[i] - m_lineStarts[i]);
}

QStringView CodeBox::lineText(qsizetype i) const {
    return line(std::clamp<qsizetype>(i, 0, m_lineStarts.size() - 1));
}

// Can be less than the stored length, since a CR LF counts once. It is also the last valid caret
// position, after the final character.
qsizetype CodeBox::characterCount() const {
    return m_offsets.last() + (m_lineEnds.last() - m_lineStarts.last());
}

qsizetype CodeBox::lineAt(qsizetype offset) const {
    // The last line that starts at or before offset.
    const auto it = std::upper_bound(m_offsets.cbegin(), m_offsets.cend(), offset);
    return std::max<qsizetype>(0, (it - m_offsets.cbegin()) - 1);
}

qsizetype CodeBox::lineOffset(qsizetype line) const {
    return m_offsets[std::clamp<qsizetype>(line, 0, m_offsets.size() - 1)];
}

// Breaks come out as LF whatever the stored text has, so the result is as long as the clamped
// range. For lines "ab" and "cd", the range 1 to 4 takes "b", the break at offset 2, and "c".
QString CodeBox::textRange(qsizetype start, qsizetype end) const {
    start = std::clamp<qsizetype>(start, 0, characterCount());
    end = std::clamp<qsizetype>(end, start, characterCount());
    QString out;
    out.reserve(end - start);
    for (qsizetype i = lineAt(start); i < m_offsets.size() && m_offsets[i] < end; ++i) {
        const QStringView l = line(i);
        const qsizetype from = std::max<qsizetype>(0, start - m_offsets[i]);
        const qsizetype to = std::min<qsizetype>(l.size(), end - m_offsets[i]);
        if (to > from)
            out += l.mid(from, to - from);
        // The break after the line, when it lies inside the range.
        if (i + 1 < m_offsets.size() && m_offsets[i] + l.size() >= start &&
            m_offsets[i] + l.size() < end)
            out += QLatin1Char('\n');
    }
    return out;
}

void CodeBox::setCursorPosition(qsizetype offset) {
    select(offset, offset);
}

// The anchor stays put while the cursor moves, so either may be the larger; selection() puts them
// in order. This does not scroll, which moveCursor() adds.
void CodeBox::select(qsizetype anchor, qsizetype cursor) {
    const qsizetype n = characterCount();
    m_anchor = std::clamp<qsizetype>(anchor, 0, n);
    m_cursor = std::clamp<qsizetype>(cursor, 0, n);
    viewport()->update();
    notifyCursor();
}

std::pair<qsizetype, qsizetype> CodeBox::selection() const {
    return std::minmax(m_anchor, m_cursor);
}

// Unlike textRange(), this cuts from the stored text, so a selected CR LF is returned as CR LF.
QString CodeBox::selectedText() const {
    const auto [start, end] = selection();
    if (start == end)
        return {};
    // From offsets to the text as kept, line breaks and all.
    const auto raw = [this](qsizetype offset) {
        const qsizetype l = lineAt(offset);
        return m_lineStarts[l] + std::min<qsizetype>(offset - m_offsets[l], line(l).size());
    };
    qsizetype to = raw(end);
    // An end just past a line's break takes the whole break (CR LF).
    const qsizetype endLine = lineAt(end);
    if (end == m_offsets[endLine] && endLine > 0)
        to = m_lineStarts[endLine];
    return m_text.mid(raw(start), to - raw(start));
}

// At least 1, because other methods divide by it.
int CodeBox::lineHeight() const {
    return std::max(1, fontMetrics().lineSpacing());
}

// A line only partly in view is not counted, but one is reported even in a tiny viewport, so
// paging still moves.
int CodeBox::visibleLines() const {
    return std::max(1, (viewport()->height() - 2 * kMargin) / lineHeight());
}

// Measures the whole text before the column instead of adding up character widths, so carets and
// highlights line up with the line as drawn. The result is a viewport coordinate and moves with
// the horizontal scroll bar.
int CodeBox::xOf(qsizetype l, qsizetype column) const {
    const QStringView text = lineText(l);
    return kMargin - horizontalScrollBar()->value() +
           fontMetrics().horizontalAdvance(text.left(column).toString());
}

QRect CodeBox::characterRect(qsizetype offset) const {
    const qsizetype l = lineAt(offset);
    const qsizetype column = offset - m_offsets[l];
    const QStringView text = lineText(l);
    const int x = xOf(l, column);
    // At the end of a line there is no character to measure, so the rectangle is 1 pixel wide.
    const int w = column < text.size() ? xOf(l, column + 1) - x : 1;
    const int top = kMargin + int(l - verticalScrollBar()->value()) * lineHeight();
    return QRect(x, top, w, lineHeight());
}

qsizetype CodeBox::offsetAt(QPoint p) const {
    const qsizetype l =
        verticalScrollBar()->value() + (p.y() < kMargin ? -1 : (p.y() - kMargin) / lineHeight());
    if (l < 0 || l >= m_offsets.size())
        return -1;
    // The first column whose character's middle lies right of the point; the same widths as
    // painting uses (a line's advance is not the sum of its characters' rounded ones).
    qsizetype lo = 0, hi = line(l).size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        // A character from x = 4 to 12 has its middle at 8: a point at 7 lands before it, one at 8
        // after it.
        if (p.x() < (xOf(l, mid) + xOf(l, mid + 1) + 1) / 2)
            hi = mid;
        else
            lo = mid + 1;
    }
    return m_offsets[l] + lo;
}

void CodeBox::ensureVisible(qsizetype offset) {
    const qsizetype l = lineAt(offset);
    QScrollBar* v = verticalScrollBar();
    if (l < v->value())
        v->setValue(int(l));
    else if (l >= v->value() + visibleLines())
        v->setValue(int(l - visibleLines() + 1));
    // x already includes the current scroll position, so the corrections below are added to the
    // bar's value. In a viewport 100 wide, x = 120 scrolls on by 24, which puts the caret at the
    // right margin.
    const int x = xOf(l, offset - m_offsets[l]);
    QScrollBar* h = horizontalScrollBar();
    if (x < kMargin)
        h->setValue(h->value() - (kMargin - x));
    else if (x > viewport()->width() - kMargin)
        h->setValue(h->value() + x - (viewport()->width() - kMargin));
}

// The vertical bar counts lines and the horizontal one pixels. With 100 lines and 20 shown the
// range is 0 to 80, so the last page ends with the last line. The text width is an estimate from
// the longest line's length and the width of a zero; no line is measured.
void CodeBox::updateScrollBars() {
    const int shown = visibleLines();
    const qsizetype lines = m_lineStarts.size();
    verticalScrollBar()->setRange(0, static_cast<int>(std::max<qsizetype>(0, lines - shown)));
    verticalScrollBar()->setPageStep(shown);
    verticalScrollBar()->setSingleStep(1);
    const int textWidth =
        fontMetrics().horizontalAdvance(QLatin1Char('0')) * static_cast<int>(m_longestLine) +
        2 * kMargin;
    horizontalScrollBar()->setRange(0, std::max(0, textWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fontMetrics().horizontalAdvance(QLatin1Char('0')));
}

void CodeBox::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setFont(font());
    const QPalette pal = palette();
    painter.setPen(pal.color(QPalette::Text));
    const int h = lineHeight();
    const int ascent = fontMetrics().ascent();
    const qsizetype first = verticalScrollBar()->value();
    const int x = kMargin - horizontalScrollBar()->value();
    const auto [selStart, selEnd] = selection();
    for (qsizetype i = first; i < m_lineStarts.size(); ++i) {
        const int top = kMargin + static_cast<int>(i - first) * h;
        if (top >= viewport()->height())
            break;
        const QString text = line(i).toString();
        painter.drawText(QPoint(x, top + ascent), text);
        // The selected part of the line, its break shown as a little more width.
        const qsizetype from = std::max<qsizetype>(selStart - m_offsets[i], 0);
        // One more than the line's length means that its break is selected too. With lines "ab"
        // and "cd" and the selection 1 to 4, the first line gets 1 to 3 and the second 0 to 1.
        // Lines outside the selection end up with from not below to.
        const qsizetype to = std::min<qsizetype>(selEnd - m_offsets[i], text.size() + 1);
        if (selStart < selEnd && from < to) {
            const int left = xOf(i, from);
            const int right = to > text.size() ? xOf(i, text.size()) + ascent / 2 : xOf(i, to);
            painter.fillRect(QRect(left, top, right - left, h), pal.color(QPalette::Highlight));
            painter.setPen(pal.color(QPalette::HighlightedText));
            // The selected part is drawn again because the highlight has just covered it.
            painter.drawText(QPoint(left, top + ascent),
                             text.mid(from, std::min<qsizetype>(to, text.size()) - from));
            painter.setPen(pal.color(QPalette::Text));
        }
    }
    if (hasFocus()) {
        const QRect r = characterRect(m_cursor);
        painter.fillRect(QRect(r.left(), r.top(), 1, h), pal.color(QPalette::Text));
    }
}

void CodeBox::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
}

void CodeBox::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        updateScrollBars();
}

void CodeBox::moveCursor(qsizetype offset, bool keepAnchor) {
    select(keepAnchor ? m_anchor : offset, offset);
    ensureVisible(m_cursor);
}

void CodeBox::keyPressEvent(QKeyEvent* e) {
    if (e == QKeySequence::Copy) {
        if (m_anchor != m_cursor)
            emit copyRequested(selectedText());
        // Copy is consumed even with nothing selected, and no signal is sent then.
        return;
    }
    if (e == QKeySequence::SelectAll) {
        select(0, characterCount());
        return;
    }
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const qsizetype l = lineAt(m_cursor);
    const qsizetype column = m_cursor - m_offsets[l];
    // The column comes from the caret at each key press and is not remembered: going from column
    // 10 through a line of 4 characters leaves the caret at column 4 in the lines after it.
    const auto toLine = [&](qsizetype target) {
        target = std::clamp<qsizetype>(target, 0, m_offsets.size() - 1);
        return m_offsets[target] + std::min<qsizetype>(column, line(target).size());
    };
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Left:
        return moveCursor(std::max<qsizetype>(0, m_cursor - 1), shift);
    case Qt::Key_Right:
        return moveCursor(std::min(characterCount(), m_cursor + 1), shift);
    case Qt::Key_Up:
        return moveCursor(l == 0 ? 0 : toLine(l - 1), shift);
    case Qt::Key_Down:
        return moveCursor(l + 1 == m_offsets.size() ? characterCount() : toLine(l + 1), shift);
    case Qt::Key_PageUp:
        return moveCursor(toLine(l - visibleLines()), shift);
    case Qt::Key_PageDown:
        return moveCursor(toLine(l + visibleLines()), shift);
    case Qt::Key_Home:
        return moveCursor(ctrl ? 0 : m_offsets[l], shift);
    case Qt::Key_End:
        return moveCursor(ctrl ? characterCount() : m_offsets[l] + line(l).size(), shift);
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void CodeBox::mousePressEvent(QMouseEvent* e) {
    m_pressed = true;
    m_dragged = false;
    if (e->button() != Qt::LeftButton)
        return;
    const qsizetype at = offsetAt(e->position().toPoint());
    const qsizetype offset = at < 0 ? characterCount() : at;
    // Shift extends what is selected, as in any text box.
    m_dragged = e->modifiers() & Qt::ShiftModifier;
    // For a press with Shift, m_dragged is already set, so its release extends the selection
    // without counting as a click.
    select(m_dragged ? m_anchor : offset, offset);
}

void CodeBox::mouseMoveEvent(QMouseEvent* e) {
    if (!m_pressed || !(e->buttons() & Qt::LeftButton))
        return;
    const qsizetype at = offsetAt(e->position().toPoint());
    const qsizetype offset = at < 0 ? characterCount() : at;
    // Movement within the same caret position is ignored, so a slightly shaky click still counts
    // as a click.
    if (offset == m_cursor)
        return;
    m_dragged = true;
    moveCursor(offset, true);
}

void CodeBox::mouseReleaseEvent(QMouseEvent*) {
    // Worked out before the flags are cleared, and they are cleared before the signal, so a slot
    // finds the mouse state already reset.
    const bool click = m_pressed && !m_dragged;
    m_pressed = false;
    m_dragged = false;
    // A click places the caret and copies the whole text; a drag only selects.
    if (click)
        emit clicked();
}

void CodeBox::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    // The caret is painted only with focus, so gaining or losing it needs a repaint.
    viewport()->update();
}

void CodeBox::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}

void CodeBox::notifyCursor() {
    if (!QAccessible::isActive())
        return;
    // The selection event carries its ends in order, so the cursor is set separately to tell which
    // end moves.
    if (m_anchor != m_cursor) {
        const auto [start, end] = selection();
        QAccessibleTextSelectionEvent ev(this, int(start), int(end));
        ev.setCursorPosition(int(m_cursor));
        QAccessible::updateAccessibility(&ev);
    } else {
        QAccessibleTextCursorEvent ev(this, int(m_cursor));
        QAccessible::updateAccessibility(&ev);
    }
}

} // namespace led
