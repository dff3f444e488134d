// The real main window: picture modes, code export options, reading a table back, undo/redo.
#include "codegen/codeformat.h"
#include "codegen/codetext.h"
#include "core/presets.h"
#include "render/picture.h"
#include "ui/codeformatdialog.h"
#include "ui/form1.h"
#include "ui/gridwidget.h"
#include "ui/picturemodedialog.h"
#include "windowdriver.h"
#include "windowtest.h"
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

using namespace led;
using namespace led::test;

namespace {
const QString kFixtures = QStringLiteral(LEDDOT_RENDER_FIXTURES);

// Runs check on the dialog that the next action opens, then closes it by accept or reject.
template <typename D> void onNextDialog(const std::function<void(D*)>& check) {
    QTimer::singleShot(0, [check] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        QVERIFY(d);
        check(d);
    });
}

QStringList lines(const QString& text) {
    return text.split(QStringLiteral("\r\n"));
}
} // namespace

class TestForm1Options : public WindowTest {
    Q_OBJECT

    QPoint cellCentre(int i) const { return w->gridView->cellRect(i).center(); }
    void pressCell(int i) { click(w->gridView, cellCentre(i)); }
    QList<int> colours() const {
        QList<int> c;
        for (int i = 0; i < CellGrid::kCellCount && w->grid().visible(i); ++i)
            c << w->grid().colour(i);
        return c;
    }
    void key(int k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
        QTest::keyClick(w.get(), Qt::Key(k), m);
    }
    void openGreenLogo() {
        platform->paths.push_back(kFixtures + QStringLiteral("/greenlogo.png"));
        w->placementButtons[6]->click();
        QVERIFY(w->state().pictureShown);
    }

  private slots:
    void init() {
        openWindow();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void cleanup() { closeWindow(); }

    // The choice turns the opened picture into pen-red and black dots before the preview; the
    // sampling then finds exactly what the preview shows.
    void pictureModeShapesThePreview_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("hex"); // 摇摇棒 on 8x8: 9 columns of one byte
        // The logo is a "T": top row across all 8 columns, stem in columns 3 and 4.
        QTest::newRow("as is: green gives nothing")
            << int(PictureModeKind::AsIs) << "000000000000000000";
        QTest::newRow("threshold: the logo")
            << int(PictureModeKind::Threshold) << "808080f0f080808000";
    }
    void pictureModeShapesThePreview() {
        QFETCH(int, kind);
        QFETCH(QString, hex);
        w->presetButtons[0]->click(); // 8x8
        w->setPictureMode({PictureModeKind(kind), 128});
        openGreenLogo();
        const QImage shown = w->previewImage();
        const bool lit = PictureModeKind(kind) != PictureModeKind::AsIs;
        QCOMPARE(shown.pixel(0, 0), lit ? 0xffff0000u : 0xff00ff00u);
        QCOMPARE(shown.pixel(0, 1), 0xff404040u); // transparent ground shows the backdrop
        w->layoutButtons[0]->click();
        QCOMPARE(w->codeHex(), hex);
    }

    // A change of the choice applies to the picture already open, in place.
    void pictureModeAppliesToTheOpenPicture() {
        openGreenLogo();
        QCOMPARE(w->previewImage().pixel(0, 0), 0xff00ff00u);
        w->placementButtons[3]->click(); // one dot right
        onNextDialog<PictureModeDialog>([](PictureModeDialog* d) {
            QVERIFY(d->asIs->isChecked());
            QVERIFY(!d->level->isEnabled());
            d->threshold->setChecked(true);
            QVERIFY(d->level->isEnabled());
            d->level->setValue(100);
            d->accept();
        });
        w->pictureModeButton->click();
        QCOMPARE(w->pictureMode(), (PictureMode{PictureModeKind::Threshold, 100}));
        QVERIFY(w->pictureModeButton->text().contains(QStringLiteral("亮度阈值 100")));
        QCOMPARE(w->previewImage().pixel(1, 0), 0xffff0000u);
        QCOMPARE(w->previewImage().pixel(0, 0), 0xff404040u);
        // Kept for the next picture; a cancelled dialog changes nothing.
        onNextDialog<PictureModeDialog>([](PictureModeDialog* d) {
            QVERIFY(d->threshold->isChecked());
            QCOMPARE(d->level->value(), 100);
            d->dither->setChecked(true);
            d->reject();
        });
        w->pictureModeButton->click();
        QCOMPARE(w->pictureMode().kind, PictureModeKind::Threshold);
    }

    // Defaults give today's text; options change the code box, the clipboard and the C51
    // table, never the hex string that the serial line and the firmware take.
    void codeFormatShapesOnlyTheText() {
        w->presetButtons[0]->click(); // 8x8: 8 column bytes
        pressCell(0);                 // column 0, top row: byte 0 = 80
        pressCell(9);                 // column 1, row 1: byte 1 = 40
        const QString hex = w->codeHex();
        QCOMPARE(hex, QStringLiteral("8040000000000000"));
        QCOMPARE(w->codeText(), QStringLiteral("db 80h,40h,00h,00h,00h,00h,00h,00h"));

        onNextDialog<CodeFormatDialog>([](CodeFormatDialog* d) {
            QVERIFY(d->msbFirst->isChecked());
            QVERIFY(d->note->text().contains(QStringLiteral("串口发送的数据")));
            QVERIFY(d->note->text().contains(QStringLiteral("HEX")));
            d->lsbFirst->setChecked(true);
            d->inverted->setChecked(true);
            d->arrayName->setText(QStringLiteral("logo"));
            d->keyword->setCurrentIndex(1);
            d->bytesPerLine->setValue(3);
            d->accept();
        });
        w->codeFormatAction->trigger();
        // 80 -> 01 -> fe; 40 -> 02 -> fd; 00 -> ff.
        QCOMPARE(w->codeText(), QStringLiteral("db 0feh,0fdh,0ffh\r\ndb 0ffh,0ffh,0ffh\r\n"
                                               "db 0ffh,0ffh"));
        QCOMPARE(w->codeBox->toPlainText(), QStringLiteral("db 0feh,0fdh,0ffh\ndb 0ffh,0ffh,0ffh\n"
                                                           "db 0ffh,0ffh"));
        QCOMPARE(w->codeHex(), hex);
        clickWidget(w->codeBox->viewport());
        QCOMPARE(platform->clipboard.last(), w->codeText());
        w->c51Button->click();
        QCOMPARE(w->codeText(),
                 QStringLiteral("unsigned char __code logo[]={\r\n"
                                "0xfe,0xfd,0xff,\r\n0xff,0xff,0xff,\r\n0xff,0xff};  "));
        QCOMPARE(w->codeHex(), hex);
        // The pattern file keeps the display's bytes in the usual form.
        platform->paths.push_back(path("a.led"));
        w->saveButton->click();
        QVERIFY(QString::fromLatin1(readAll(path("a.led")))
                    .contains(QStringLiteral("db 80h,40h,00h,00h,00h,00h,00h,00h")));
        // Back to the defaults: today's text again.
        w->setCodeFormat(CodeFormat{});
        QCOMPARE(w->codeText(), QStringLiteral("db 80h,40h,00h,00h,00h,00h,00h,00h"));
    }

    // Code text -> read back -> the same grid and the same code, with and without options,
    // from the db text and from the C51 table, pasted into the code box.
    void tableRoundTrip_data() {
        QTest::addColumn<bool>("lsb");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<bool>("c51");
        QTest::addColumn<int>("layoutButton");
        QTest::newRow("db, column bytes") << false << false << false << 0;
        QTest::newRow("db, row bytes") << false << false << false << 2;
        QTest::newRow("C51, lsb first, inverted, row bytes") << true << true << true << 2;
        QTest::newRow("db, inverted, column bytes") << false << true << false << 0;
    }
    void tableRoundTrip() {
        QFETCH(bool, lsb);
        QFETCH(bool, inverted);
        QFETCH(bool, c51);
        QFETCH(int, layoutButton);
        w->layoutButtons[layoutButton]->click(); // choose the layout
        w->presetButtons[kStartPreset]->click(); // and a cleared grid numbered by it
        CodeFormat f;
        f.lsbFirst = lsb;
        f.inverted = inverted;
        w->setCodeFormat(f);
        for (int i : {0, 1, 17, 300, 513, 1023})
            pressCell(i);
        if (c51)
            w->c51Button->click();
        const QList<int> grid = colours();
        const QString hex = w->codeHex(), text = w->codeText();
        w->invertButton->click(); // change everything
        QVERIFY(w->codeHex() != hex);

        platform->clipboard << text;
        w->codeBox->setFocus();
        QTest::keyClick(w->codeBox, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(colours(), grid);
        QCOMPARE(w->codeHex(), hex);
        if (c51)
            w->c51Button->click();
        QCOMPARE(w->codeText(), text);
    }

    // Ctrl+V reads a table with the focus anywhere outside a text box; a text box pastes text.
    void pasteKeyOutsideTextBoxes_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("read");
        QTest::newRow("a button") << "button" << true;
        QTest::newRow("the font list") << "font list" << true;
        QTest::newRow("the code box") << "code box" << true;
        QTest::newRow("the segment editor") << "editor" << false;
    }
    void pasteKeyOutsideTextBoxes() {
        QFETCH(QString, focus);
        QFETCH(bool, read);
        QWidget* target = w->openButton;
        if (focus == u"font list")
            target = w->fontList;
        else if (focus == u"code box")
            target = w->codeBox;
        else if (focus == u"editor") {
            clickWidget(w->segmentTextBox->viewport()); // opens the editor
            QVERIFY(w->editPanel->isVisible());
            target = w->editTextBox;
        }
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        const QString table = QStringLiteral("db 0ffh,81h");
        platform->clipboard << table;
        QApplication::clipboard()->setText(table); // what a text box pastes
        const QString editorText = w->editTextBox->toPlainText();
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(w->grid().bits().left(16),
                 read ? QStringLiteral("1111111110000001") : QString(16, QLatin1Char('0')));
        if (!read)
            QVERIFY(w->editTextBox->toPlainText() != editorText); // pasted as text
    }

    // A table longer than the grid fills the grid and keeps all its bytes, like a sampling; a
    // shorter one fills the first cells and the code is the whole grid's.
    void tableLengths() {
        w->presetButtons[0]->click(); // 8x8
        QVERIFY(w->readTable(QStringLiteral("db 0ffh,01h,02h,03h,04h,05h,06h,07h\r\ndb 08h,09h")));
        QCOMPARE(w->codeHex(), QStringLiteral("ff01020304050607") + QStringLiteral("0809"));
        QCOMPARE(w->grid().bits().left(8), QStringLiteral("11111111"));
        QVERIFY(w->readTable(QStringLiteral("unsigned char code tab[]={0x81};")));
        QCOMPARE(w->codeHex(), QStringLiteral("8100000000000000"));
        QCOMPARE(w->codeText(), QStringLiteral("db 81h,00h,00h,00h,00h,00h,00h,00h"));
    }

    // Malformed input: the message names the line, and nothing changes.
    void malformedTableChangesNothing() {
        pressCell(5);
        const QList<int> grid = colours();
        const QString hex = w->codeHex(), text = w->codeText();
        platform->clipboard << QStringLiteral("db 01h,02h\r\ndb 03h,0xg1\r\ndb 04h");
        w->pasteTableAction->trigger();
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages[0].text,
                 QStringLiteral("代码表第2行有误：无法识别的数据“0xg1”。\r\r点阵没有改变。"));
        QCOMPARE(colours(), grid);
        QCOMPARE(w->codeHex(), hex);
        QCOMPARE(w->codeText(), text);
        QVERIFY(w->undo()); // only the press is there to undo
        QVERIFY(!w->history().canUndo());
    }

    // A continuous-painting stroke is one step: undo restores every cell and the code text.
    void undoAStroke() {
        w->presetButtons[11]->click(); // 32x128: cells up to 4095
        pressCell(3);
        pressCell(100); // a lit cell: a double-click on it paints
        const QList<int> before = colours();
        const QString hex = w->codeHex(), text = w->codeText();
        doubleClick(w->gridView, cellCentre(100));
        for (int i = 101; i < 140; ++i)
            hover(w->gridView, cellCentre(i));
        for (int i = 1100; i < 1110; ++i) // past cell 1024 as well
            hover(w->gridView, cellCentre(i));
        pressCell(2000); // ends the stroke: a step of its own
        QCOMPARE(w->grid().colour(120), kRed);
        key(Qt::Key_Z);
        QCOMPARE(w->grid().colour(2000), kUnlit);
        QCOMPARE(w->grid().colour(120), kRed);
        key(Qt::Key_Z);
        QCOMPARE(colours(), before);
        QCOMPARE(w->codeHex(), hex);
        QCOMPARE(w->codeText(), text);
        QCOMPARE(w->codeBox->toPlainText(), toWidgetText(text));
        // Redo brings the whole stroke back.
        key(Qt::Key_Y);
        QCOMPARE(w->grid().colour(120), kRed);
        QCOMPARE(w->grid().colour(1105), kRed);
        QCOMPARE(w->codeHex(), hexFromBits(w->grid().bits()));
    }

    // An erasing stroke over unlit cells, ended on an unlit cell, changes nothing to see: the
    // first Ctrl+Z undoes the last step that did, and Ctrl+Y brings it back.
    void everyStepChangesSomethingToSee() {
        pressCell(5);
        const QList<int> lit = colours();
        doubleClick(w->gridView, cellCentre(40)); // unlit: erases
        for (int i = 41; i < 60; ++i)
            hover(w->gridView, cellCentre(i));
        pressCell(70); // ends it; the erasing brush leaves the cell unlit
        QCOMPARE(colours(), lit);
        key(Qt::Key_Z);
        QCOMPARE(w->grid().colour(5), kUnlit);
        QVERIFY(!w->history().canUndo());
        key(Qt::Key_Y);
        QCOMPARE(colours(), lit);
        QVERIFY(!w->history().canRedo());
    }

    // Inversion, sampling and a new preset are steps too, each with the code that went with it.
    void undoInversionSamplingAndPreset() {
        pressCell(7);
        const QList<int> drawn = colours();
        const QString drawnText = w->codeText();
        w->invertButton->click();
        w->layoutButtons[3]->click(); // samples the whole text: code longer than the grid
        const QString sampledHex = w->codeHex();
        QVERIFY(sampledHex.size() > 256);
        QCOMPARE(w->state().orientation, ByteOrientation(1));
        w->presetButtons[0]->click();
        QCOMPARE(w->state().preset, 0);

        QVERIFY(w->undo());
        QCOMPARE(w->state().preset, kStartPreset);
        QCOMPARE(w->state().rows, 16);
        QCOMPARE(w->codeHex(), sampledHex); // the whole content, not just the grid
        QVERIFY(w->undo());
        QCOMPARE(w->state().orientation, ByteOrientation(0));
        QCOMPARE(w->grid().orientation(), ByteOrientation(0));
        QVERIFY(w->undo());
        QCOMPARE(colours(), drawn);
        QCOMPARE(w->codeText(), drawnText);
        QVERIFY(w->undo());
        QCOMPARE(w->grid().bits(), QString(1024, '0'));
        QVERIFY(!w->undo());
        for (int n = 0; n < 4; ++n)
            QVERIFY(w->redo());
        QCOMPARE(w->state().preset, 0);
        QVERIFY(!w->redo());
    }

    // At least 100 steps back, and all of them forward again; a new edit drops the redo steps.
    void manySteps() {
        QList<QString> hexes{w->codeHex()};
        for (int i = 0; i < 150; ++i) {
            pressCell(i * 6);
            hexes << w->codeHex();
        }
        for (int i = 149; i >= 0; --i) {
            key(Qt::Key_Z);
            QCOMPARE(w->codeHex(), hexes[i]);
        }
        QCOMPARE(w->grid().bits(), QString(1024, '0'));
        for (int i = 1; i <= 150; ++i) {
            key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(w->codeHex(), hexes[i]);
        }
        w->undo();
        pressCell(1);
        QVERIFY(!w->redo());
        QCOMPARE(w->history().undoSteps(), 150);
    }

    // In the text box, Ctrl+Z is the text's own undo; the grid stays.
    void textBoxKeepsItsOwnUndo() {
        pressCell(3);
        w->segmentTextBox->setFocus();
        QTest::keyClick(w->segmentTextBox, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->grid().colour(3), kRed);
    }

    // Opening a pattern starts a new history.
    void openingAPatternClearsTheHistory() {
        pressCell(3);
        platform->paths.push_back(path("a.led"));
        w->saveButton->click();
        platform->paths.push_back(path("a.led"));
        w->openButton->click();
        QVERIFY(!w->history().canUndo());
        QVERIFY(!w->undoAction->isEnabled());
    }

    // The menu beside the code box offers every action under its own name and key.
    void codeOptionsMenu() {
        QMenu* menu = w->codeOptionsButton->menu();
        QVERIFY(menu);
        QStringList names;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                names << a->text() + QLatin1Char('|') + a->shortcut().toString();
        QCOMPARE(names, QStringList({QStringLiteral("代码输出格式（位序、阴阳码、数组名）…|"),
                                     QStringLiteral("粘贴代码表到点阵|Ctrl+V"),
                                     QStringLiteral("识别取模方式…|"),
                                     QStringLiteral("撤销点阵修改|Ctrl+Z"),
                                     QStringLiteral("重做点阵修改|Ctrl+Y")}));
        QVERIFY(!w->undoAction->isEnabled());
        pressCell(1);
        QVERIFY(w->undoAction->isEnabled());
        w->undoAction->trigger();
        QCOMPARE(w->grid().colour(1), kUnlit);
        QVERIFY(w->redoAction->isEnabled());
    }

    // The dialog refuses, by the rule the command line keeps, every array name a compiler
    // would refuse, and says why under the name; OK stays off until the name is good.
    void arrayNameRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason"); // empty: taken
        QTest::newRow("keyword int") << "int"
                                     << "“int”是C语言或C51编译器的关键字，不能用作数组名。";
        QTest::newRow("C51 keyword xdata") << "xdata"
                                           << "“xdata”是C语言或C51编译器的关键字，不能用作数组名。";
        QTest::newRow("SDCC __at") << "__at"
                                   << "留给编译器使用";
        QTest::newRow("64 characters")
            << QString(64, QLatin1Char('q')) << "数组名最多 63 个字符，现在有 64 个。";
        QTest::newRow("digit first") << "8x8"
                                     << "数组名不能以数字开头。";
        QTest::newRow("space") << "my tab"
                               << "只能由英文字母、数字和下划线";
        QTest::newRow("63 characters") << QString(63, QLatin1Char('q')) << "";
        QTest::newRow("near a keyword") << "int_"
                                        << "";
    }
    void arrayNameRefusals() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const CodeFormat before = w->codeFormat();
        onNextDialog<CodeFormatDialog>([&](CodeFormatDialog* d) {
            QVERIFY(d->okButton->isEnabled());
            QVERIFY(d->arrayNameProblem->text().isEmpty());
            d->arrayName->selectAll();
            QTest::keyClicks(d->arrayName, name);
            QCOMPARE(d->arrayName->text(), name); // typed as it is, not cut
            QCOMPARE(d->okButton->isEnabled(), reason.isEmpty());
            QCOMPARE(d->arrayNameProblem->text().isEmpty(), reason.isEmpty());
            QVERIFY2(d->arrayNameProblem->text().contains(reason),
                     qPrintable(d->arrayNameProblem->text()));
            // Enter does not take a refused name either.
            QTest::keyClick(d->arrayName, Qt::Key_Return);
            if (d->isVisible())
                d->reject();
        });
        w->codeFormatAction->trigger();
        if (reason.isEmpty())
            QCOMPARE(w->codeFormat().arrayName, name);
        else
            QCOMPARE(w->codeFormat(), before);
    }
};

QTEST_MAIN(TestForm1Options)
#include "tst_form1_options.moc"
