#include "ui/linebox.h"
#include "ui/textaccessible.h"
#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextObjectInterface>

namespace led {

namespace {

// A line break inside the one shown line: an inline object, so that a "↵" the user types
// stays a character and only real breaks are read back as breaks.
constexpr int kBreakObject = QTextFormat::UserObject + 1;
const QChar kObject = QChar::ObjectReplacementCharacter;

class BreakSign : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
  public:
    using QObject::QObject;
    QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat&) override {
        const QFontMetricsF fm(doc->defaultFont());
        return {fm.horizontalAdvance(sign()) + 2, fm.height()};
    }
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat&) override {
        painter->save();
        painter->setPen(QColor(0, 110, 200));
        painter->drawText(rect, Qt::AlignCenter, sign());
        painter->restore();
    }
    static QString sign() { return QStringLiteral("↵"); }
};

} // namespace

LineBox::LineBox(QWidget* parent) : QPlainTextEdit(parent) {
    installTextAccessibles();
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
    document()->documentLayout()->registerHandler(kBreakObject, new BreakSign(this));
}

QString LineBox::text() const {
    QString s = toPlainText();
    s.replace(kObject, QLatin1Char('\n'));
    return s;
}

void LineBox::insertWithBreaks(QTextCursor& cursor, const QString& widgetText) {
    QTextCharFormat breakFormat;
    breakFormat.setObjectType(kBreakObject);
    const QStringList lines = widgetText.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertText(QString(kObject), breakFormat);
        QString line = lines[i];
        line.remove(kObject);
        cursor.insertText(line, QTextCharFormat());
    }
}

void LineBox::setText(const QString& widgetText) {
    if (text() == widgetText)
        return;
    // One change, so the box reports one new text, as setPlainText would.
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    insertWithBreaks(cursor, widgetText);
    cursor.endEditBlock();
    // Like setPlainText: another segment's text is no step to undo.
    document()->clearUndoRedoStacks();
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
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

QMimeData* LineBox::createMimeDataFromSelection() const {
    QString s = textCursor().selectedText();
    s.replace(kObject, QLatin1Char('\n'));
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    auto* data = new QMimeData;
    data->setText(s);
    return data;
}

void LineBox::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText())
        return;
    QString s = source->text();
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertWithBreaks(cursor, s);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

} // namespace led

#include "linebox.moc"
