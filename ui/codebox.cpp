#include "ui/codebox.h"
#include "ui/platform.h"
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace led {

namespace {
constexpr int kMargin = 4; // between the frame and the text
} // namespace

CodeBox::CodeBox(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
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

void CodeBox::setText(const QString& text, bool programText) {
    m_text = text;
    m_programText = programText;
    m_lineStarts.clear();
    m_lineEnds.clear();
    m_longestLine = 0;
    const char16_t* const begin = reinterpret_cast<const char16_t*>(m_text.constData());
    const char16_t* const end = begin + m_text.size();
    const char16_t* start = begin;
    for (const char16_t* c = begin; c < end; ++c) {
        if (*c != u'\n' && !(programText && *c == u'\r'))
            continue;
        m_lineStarts << start - begin;
        m_lineEnds << c - begin;
        m_longestLine = std::max<qsizetype>(m_longestLine, c - start);
        if (*c == u'\r' && c + 1 < end && c[1] == u'\n')
            ++c;
        start = c + 1;
    }
    m_lineStarts << start - begin;
    m_lineEnds << end - begin;
    m_longestLine = std::max<qsizetype>(m_longestLine, end - start);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
}

QStringView CodeBox::line(qsizetype i) const {
    return QStringView(m_text).mid(m_lineStarts[i], m_lineEnds[i] - m_lineStarts[i]);
}

int CodeBox::lineHeight() const {
    return std::max(1, fontMetrics().lineSpacing());
}

void CodeBox::updateScrollBars() {
    const int visibleLines = std::max(1, (viewport()->height() - 2 * kMargin) / lineHeight());
    const qsizetype lines = m_lineStarts.size();
    verticalScrollBar()->setRange(0,
                                  static_cast<int>(std::max<qsizetype>(0, lines - visibleLines)));
    verticalScrollBar()->setPageStep(visibleLines);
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
    painter.setPen(palette().color(QPalette::Text));
    const int h = lineHeight();
    const int ascent = fontMetrics().ascent();
    const qsizetype first = verticalScrollBar()->value();
    const int x = kMargin - horizontalScrollBar()->value();
    for (qsizetype i = first; i < m_lineStarts.size(); ++i) {
        const int top = kMargin + static_cast<int>(i - first) * h;
        if (top >= viewport()->height())
            break;
        painter.drawText(QPoint(x, top + ascent), line(i).toString());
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

void CodeBox::keyPressEvent(QKeyEvent* e) {
    if (e == QKeySequence::MoveToStartOfDocument) {
        verticalScrollBar()->setValue(0);
        return;
    }
    if (e == QKeySequence::MoveToEndOfDocument) {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

} // namespace led
