#include "ui/codebox.h"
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
    m_text = text;
    m_lineStarts.clear();
    m_lineStarts << 0;
    m_longestLine = 0;
    qsizetype start = 0;
    for (qsizetype i = m_text.indexOf(u'\n'); i >= 0; i = m_text.indexOf(u'\n', start)) {
        m_longestLine = std::max(m_longestLine, i - start);
        start = i + 1;
        m_lineStarts << start;
    }
    m_longestLine = std::max(m_longestLine, m_text.size() - start);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
}

QStringView CodeBox::line(qsizetype i) const {
    const qsizetype start = m_lineStarts[i];
    const qsizetype end = i + 1 < m_lineStarts.size() ? m_lineStarts[i + 1] - 1 : m_text.size();
    return QStringView(m_text).mid(start, end - start);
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
