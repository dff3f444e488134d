#include "ui/linebox.h"
#include <QKeyEvent>

namespace led {

LineBox::LineBox(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
}

void LineBox::setText(const QString& widgetText) {
    if (toPlainText() != widgetText)
        setPlainText(widgetText);
}

void LineBox::keyPressEvent(QKeyEvent* e) {
    // A one-line box: Enter does not add a line (the edit panel does).
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void LineBox::mouseReleaseEvent(QMouseEvent* e) {
    QPlainTextEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        emit clicked();
}

} // namespace led
