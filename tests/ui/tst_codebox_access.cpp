// The code box and the segment box as assistive technology and the keyboard reach them: the
// code box's text served through its accessible text interface a piece at a time, part of it
// selected with the mouse or Shift and the arrows and copied with Ctrl+C, the segment box's
// break signs read as line breaks.
#include "ui/codebox.h"
#include "ui/linebox.h"
#include "windowtest.h"
#include <QAccessible>
#include <QSignalSpy>

using namespace led;
using namespace led::test;

namespace {
QAccessibleTextInterface* textOf(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->textInterface() : nullptr;
}
} // namespace

class TestCodeBoxAccess : public WindowTest {
    Q_OBJECT

    void key(QWidget* target, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(target, k, m);
    }

  private slots:
    void init() {
        openWindow();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void cleanup() { closeWindow(); }

    void codeTextThroughTheTextInterface() {
        CodeBox box;
        box.setCodeText(QStringLiteral("db 00h\r\ndb 01h\r\ndb 02h"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&box);
        QVERIFY(iface);
        QVERIFY(iface->state().readOnly);
        QVERIFY(iface->state().multiLine);
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 20);
        QCOMPARE(text->text(0, 20), QStringLiteral("db 00h\ndb 01h\ndb 02h"));
        QCOMPARE(text->text(5, 9), QStringLiteral("h\ndb"));
        int start = 0, end = 0;
        QCOMPARE(text->textAtOffset(8, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("db 01h\n"));
        QCOMPARE(start, 7);
        QCOMPARE(end, 14);
        QCOMPARE(text->textAtOffset(15, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("db 02h"));
        QCOMPARE(text->textAfterOffset(8, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("db 02h"));
        QCOMPARE(text->textBeforeOffset(8, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("db 00h\n"));
        QCOMPARE(text->textAtOffset(11, QAccessible::WordBoundary, &start, &end),
                 QStringLiteral("01h"));
        QCOMPARE(text->textAtOffset(3, QAccessible::CharBoundary, &start, &end),
                 QStringLiteral("0"));
        // Selection both ways.
        text->setSelection(0, 3, 9);
        QCOMPARE(box.selectedText(), QStringLiteral("00h\r\ndb"));
        int s = 0, e = 0;
        text->selection(0, &s, &e);
        QCOMPARE(QPair(s, e), QPair(3, 9));
        QCOMPARE(text->selectionCount(), 1);
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);
    }

    // A code text of 200,000 lines: any piece read is the same as the whole text's.
    void longCodeTextIsServedInPieces() {
        QString code;
        for (int i = 0; i < 200000; ++i)
            code += QStringLiteral("db %1h,00h\r\n").arg(i % 256, 2, 16, QLatin1Char('0'));
        code.chop(2);
        CodeBox box;
        box.setCodeText(code);
        QAccessibleTextInterface* text = textOf(&box);
        const QString whole = box.toPlainText();
        QCOMPARE(text->characterCount(), whole.size());
        for (int at : {0, 11, 1234567, int(whole.size()) - 5}) {
            QCOMPARE(text->text(at, at + 30), whole.mid(at, 30));
            int start = 0, end = 0;
            const QString line = text->textAtOffset(at, QAccessible::LineBoundary, &start, &end);
            QCOMPARE(line, whole.mid(start, end - start));
            QVERIFY(start <= at && at < end);
        }
    }

    // Shift and the arrow keys select, Ctrl+C copies the part with the text's own breaks.
    void shiftArrowsSelectAndCtrlCCopies() {
        w->codeBox->setCodeText(QStringLiteral("db 00h\r\ndb 01h\r\ndb 02h"));
        w->codeBox->setFocus();
        key(w->codeBox, Qt::Key_Right, Qt::NoModifier, 3);
        key(w->codeBox, Qt::Key_Right, Qt::ShiftModifier, 4);
        QVERIFY(w->codeBox->selection() == std::make_pair(qsizetype(3), qsizetype(7)));
        key(w->codeBox, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(platform->clipboard, QStringList{QStringLiteral("00h\r\n")});
        key(w->codeBox, Qt::Key_Down, Qt::ShiftModifier);
        key(w->codeBox, Qt::Key_End, Qt::ShiftModifier);
        key(w->codeBox, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(platform->clipboard.last(), QStringLiteral("00h\r\ndb 01h\r\ndb 02h"));
        QVERIFY(platform->messages.isEmpty()); // copying a part says nothing
        // An arrow without Shift ends the selection; Ctrl+C then copies nothing.
        key(w->codeBox, Qt::Key_Left);
        key(w->codeBox, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(platform->clipboard.size(), 2);
    }

    // A drag selects without the copy message; a click still copies the whole text.
    void dragSelectsAndClickCopiesAll() {
        CodeBox* box = w->codeBox;
        QWidget* view = box->viewport();
        // Just inside each character's left edge: the caret goes before it.
        const QPoint from = box->characterRect(3).topLeft() + QPoint(1, 2);
        const QPoint to = box->characterRect(9).topLeft() + QPoint(1, 2);
        sendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        sendMouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        sendMouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QVERIFY(box->selection() == std::make_pair(qsizetype(3), qsizetype(9)));
        QVERIFY(platform->messages.isEmpty());
        QVERIFY(platform->clipboard.isEmpty());
        key(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(platform->clipboard, QStringList{QStringLiteral("00h,00")});

        click(view, to);
        QCOMPARE(platform->clipboard.last(), w->codeText());
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages[0].text, QStringLiteral("本代码已经成功复制到剪贴板！"));
        QCOMPARE(box->selection().first, box->selection().second);
    }

    // The segment box shows "↵" for a break; assistive technology reads the break itself.
    void segmentBoxBreaksAreLineBreaks() {
        w->segmentTextBox->setText(QStringLiteral("第一行\n第二行"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w->segmentTextBox);
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 7);
        QCOMPARE(text->text(0, 7), QStringLiteral("第一行\n第二行"));
        QVERIFY(!text->text(0, 7).contains(QChar::ObjectReplacementCharacter));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("第一行\n第二行"));
        int start = 0, end = 0;
        QCOMPARE(text->textAtOffset(5, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("第二行"));
        QCOMPARE(start, 4);
        // Editing through it keeps the break a break.
        QAccessibleEditableTextInterface* edit = iface->editableTextInterface();
        QVERIFY(edit);
        edit->insertText(7, QStringLiteral("\n第三行"));
        QCOMPARE(w->segmentTextBox->text(), QStringLiteral("第一行\n第二行\n第三行"));
        QCOMPARE(w->state().segmentTexts[0], QStringLiteral("第一行\r\n第二行\r\n第三行"));
    }
};

QTEST_MAIN(TestCodeBoxAccess)
#include "tst_codebox_access.moc"
