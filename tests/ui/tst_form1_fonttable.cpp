// The window's "字库" dialog and "识别取模方式…", driven as a user does.
#include "windowtest.h"

#include "fonttable/charsets.h"
#include "fonttable/tableoutput.h"
#include "render/fonts.h"
#include "ui/clicklabel.h"
#include "ui/codeformatdialog.h"
#include "ui/fonttabledialog.h"
#include "ui/layoutfinderdialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

using namespace led;
using namespace led::test;

namespace {

const QString kSharp = QStringLiteral("WenQuanYi Zen Hei Sharp");

template <typename D> void onNextDialog(const std::function<void(D*)>& check) {
    QTimer::singleShot(0, [check] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        QVERIFY(d);
        check(d);
        d->close();
    });
}

// A C51 table of 7 glyphs of 16 x 16 packed 列行式, LSB first: the OLED way.
QString oledTable(QByteArray* bytes) {
    FontTableSpec spec;
    spec.family = installedFamily(kSharp);
    spec.scan = {ScanOrder::RowBands, true, false};
    const FontTableResult r =
        buildFontTable(charactersOfText(QStringLiteral("欢迎光临本店谢谢")), spec);
    *bytes = r.table.bytes;
    return QString::fromUtf8(fontTableC51(r.table));
}

} // namespace

class TestForm1FontTable : public WindowTest {
    Q_OBJECT
  private slots:
    void init() {
        if (installedFamily(kSharp).isEmpty())
            QSKIP("the WenQuanYi Zen Hei Sharp face (fonts-wqy-zenhei) is not installed");
        openWindow();
    }
    void cleanup() { closeWindow(); }

    // 阴码 is lit dots of 1 and 阳码 lit dots of 0, 顺向 the first dot in the most significant
    // bit and 逆向 in the least: in the code options as in 字库, each button does what it says.
    void polarityAndBitOrderWords_data() {
        QTest::addColumn<bool>("codeOptions"); // else 字库
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("other"); // the button of the same group that undoes it
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("bitOrder"); // else the polarity
        QTest::addColumn<bool>("set");      // lsbFirst, or lit dots of 0
        QTest::newRow("code options 阴码") << true << "positive"
                                           << "inverted"
                                           << "阴码（亮点为1）" << false << false;
        QTest::newRow("code options 阳码") << true << "inverted"
                                           << "positive"
                                           << "阳码（各位取反，亮点为0）" << false << true;
        QTest::newRow("code options 顺向") << true << "msbFirst"
                                           << "lsbFirst"
                                           << "顺向（高位在前，MSB）" << true << false;
        QTest::newRow("code options 逆向") << true << "lsbFirst"
                                           << "msbFirst"
                                           << "逆向（低位在前，LSB）" << true << true;
        QTest::newRow("字库 阴码") << false << "fontPositive"
                                   << "fontNegative"
                                   << "阴码（亮点为1）" << false << false;
        QTest::newRow("字库 阳码") << false << "fontNegative"
                                   << "fontPositive"
                                   << "阳码（亮点为0）" << false << true;
        QTest::newRow("字库 顺向") << false << "fontMsbFirst"
                                   << "fontLsbFirst"
                                   << "顺向（高位在前，MSB）" << true << false;
        QTest::newRow("字库 逆向") << false << "fontLsbFirst"
                                   << "fontMsbFirst"
                                   << "逆向（低位在前，LSB）" << true << true;
    }
    void polarityAndBitOrderWords() {
        QFETCH(bool, codeOptions);
        QFETCH(QString, button);
        QFETCH(QString, other);
        QFETCH(QString, words);
        QFETCH(bool, bitOrder);
        QFETCH(bool, set);
        std::unique_ptr<QDialog> d;
        if (codeOptions)
            d = std::make_unique<CodeFormatDialog>(CodeFormat{});
        else
            d = std::make_unique<FontTableDialog>(*platform, kSharp, QStringLiteral("欢"));
        const auto state = [&] {
            if (auto* c = qobject_cast<CodeFormatDialog*>(d.get()))
                return bitOrder ? c->format().lsbFirst : c->format().inverted;
            const ScanFormat scan = static_cast<FontTableDialog*>(d.get())->spec().scan;
            return bitOrder ? scan.lsbFirst : scan.negative;
        };
        auto* b = d->findChild<QRadioButton*>(button);
        auto* undo = d->findChild<QRadioButton*>(other);
        QVERIFY(b && undo);
        QCOMPARE(b->text(), words);
        undo->click();
        QCOMPARE(state(), !set);
        b->click();
        QCOMPARE(state(), set);
        QVERIFY(!undo->isChecked());
    }

    void buttonKeepsTheOthersInPlace() {
        QPushButton* b = w->fontTableButton;
        QVERIFY(b && b->isVisible());
        QCOMPARE(b->text(), QStringLiteral("字库"));
        QCOMPARE(b->parentWidget(), w->optionsFrame);
        for (QWidget* other : std::initializer_list<QWidget*>{
                 w->pictureModeButton, w->codeOptionsButton, w->simulateButton, w->presetButtons[0],
                 w->presetButtons[11], w->invertButton})
            QVERIFY2(!b->geometry().intersects(other->geometry()), qPrintable(other->objectName()));
    }

    void previewFollowsTheChoicesAndEachOutputIsSaved() {
        const QString dir = this->dir->path();
        onNextDialog<FontTableDialog>([this, dir](FontTableDialog* d) {
            QCOMPARE(d->face->currentText(), w->fontList->selectedItems().first()->text());
            d->face->setCurrentText(kSharp);
            d->text->setPlainText(QStringLiteral("迎A迎"));
            d->scanOrders[int(ScanOrder::ColumnBands)]->click();
            d->lsbFirst->click();
            // The preview shows the first glyph's bytes in the order chosen.
            FontTableSpec spec = d->spec();
            QCOMPARE(spec.scan, (ScanFormat{ScanOrder::ColumnBands, true, false}));
            const FontTableResult r = buildFontTable(d->characters(), spec);
            QCOMPARE(r.table.chars.size(), 2);
            QVERIFY(d->firstBytes->toPlainText().contains(r.table.bytes.left(32).toHex(' ')));
            QVERIFY(
                d->summary->text().startsWith(QStringLiteral("2 个字符，16×16 点，每字 32 字节")));
            QVERIFY(!d->preview->pixmap().isNull());
            for (int k = 0; k < 5; ++k) {
                const auto format = static_cast<FontTableFormat>(k);
                const QString file = dir + QStringLiteral("/font.") + fontTableFormatOption(format);
                platform->paths.push_back(file);
                d->saveButtons[k]->click();
                QCOMPARE(readAll(file), fontTableOutput(r.table, format));
            }
            // A face that lacks a character: said at once, and nothing can be saved.
            d->text->setPlainText(QStringLiteral("中😀"));
            QVERIFY(d->summary->text().contains(QStringLiteral("缺少 1 个字符")));
            QVERIFY(!d->saveButtons[0]->isEnabled());
        });
        w->fontTableButton->click();
        QCOMPARE(platform->dialogs.size(), 5);
        QVERIFY(platform->messages.isEmpty());
    }

    // The preview grows with the glyphs' size: neither it nor any other control of the
    // dialog lies over another, from 8 to 64 dots.
    void nothingOverlapsAtAnySize_data() {
        QTest::addColumn<int>("dots");
        for (int dots : {8, 16, 24, 32, 64})
            QTest::addRow("%d", dots) << dots;
    }
    void nothingOverlapsAtAnySize() {
        QFETCH(int, dots);
        onNextDialog<FontTableDialog>([dots](FontTableDialog* d) {
            d->face->setCurrentText(kSharp);
            d->text->setPlainText(QStringLiteral("欢迎光临"));
            d->size->setValue(dots);
            d->cellWidth->setValue(dots);
            d->cellHeight->setValue(dots);
            QApplication::processEvents();
            QVERIFY(!d->preview->pixmap().isNull());
            QVERIFY2(d->preview->contentsRect().height() >= d->preview->pixmap().height(),
                     qPrintable(QStringLiteral("preview %1 high, picture %2")
                                    .arg(d->preview->contentsRect().height())
                                    .arg(d->preview->pixmap().height())));
            QList<QWidget*> shown;
            for (QWidget* c : d->findChildren<QWidget*>())
                if (c->isVisible() && !c->isWindow() && c->parentWidget() &&
                    c->parentWidget()->layout() && c->parentWidget()->layout()->indexOf(c) >= 0)
                    shown << c;
            for (QWidget* a : shown)
                for (QWidget* b : shown)
                    if (a != b && a->parentWidget() == b->parentWidget())
                        QVERIFY2(!a->geometry().intersects(b->geometry()),
                                 qPrintable(QStringLiteral("%1 / %2").arg(a->objectName(),
                                                                          b->objectName())));
            // The longest message, a face's missing characters, fits in its place.
            QString missing = QStringLiteral("中");
            for (char32_t c = 0x1F600; c < 0x1F600 + 30; ++c)
                missing += QString::fromUcs4(&c, 1);
            d->text->setPlainText(missing);
            // The preview tries the first few characters.
            QVERIFY2(d->summary->text().contains(QStringLiteral("缺少 5 个字符")),
                     qPrintable(d->summary->text()));
            QVERIFY2(d->summary->heightForWidth(d->summary->width()) <= d->summary->height(),
                     qPrintable(d->summary->text()));
            d->reject();
        });
        w->fontTableButton->click();
    }

    // The dialog offers the characters of the segment shown, not a text of its own.
    void startsWithTheCurrentSegmentsText() {
        clickWidget(w->segmentTabs[2]);
        typeText(QStringLiteral("新年快乐"));
        QString offered;
        onNextDialog<FontTableDialog>([&offered](FontTableDialog* d) {
            offered = d->text->toPlainText();
            d->reject();
        });
        w->fontTableButton->click();
        QCOMPARE(offered, QStringLiteral("新年快乐"));
    }

    // A name the compilers would refuse is refused as the code options refuse it, in the same
    // words, and no file carries it; an empty box keeps the usual name.
    void arrayNameRefusedAsTheCodeOptionsRefuseIt_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("keyword of Keil C51") << QStringLiteral("data");
        QTest::newRow("reserved") << QStringLiteral("__tab");
        QTest::newRow("starts with a digit") << QStringLiteral("16x16");
    }
    void arrayNameRefusedAsTheCodeOptionsRefuseIt() {
        QFETCH(QString, name);
        const QString file = path(QStringLiteral("font.c"));
        CodeFormatDialog options(CodeFormat{});
        options.arrayName->setText(name);
        const QString codeOptionsSay = options.arrayNameProblem->text();
        QVERIFY(!codeOptionsSay.isEmpty() && !options.okButton->isEnabled());
        onNextDialog<FontTableDialog>([&](FontTableDialog* d) {
            d->face->setCurrentText(kSharp);
            d->text->setPlainText(QStringLiteral("欢迎"));
            d->arrayName->selectAll();
            typeChars(d->arrayName, name);
            QCOMPARE(d->arrayName->text(), name);
            QCOMPARE(d->arrayNameProblem->text(), codeOptionsSay);
            QVERIFY(d->arrayNameProblem->isVisible());
            // The outputs that carry the name cannot be saved; the others can.
            for (FontTableFormat f :
                 {FontTableFormat::C51, FontTableFormat::Asm, FontTableFormat::Header})
                QVERIFY(!d->saveButtons[int(f)]->isEnabled());
            QVERIFY(d->saveButtons[int(FontTableFormat::Bin)]->isEnabled());
            platform->paths.push_back(file);
            QVERIFY(!d->save(FontTableFormat::C51));
            // Emptied, the box keeps the usual name.
            d->arrayName->clear();
            QVERIFY(d->arrayNameProblem->text().isEmpty());
            QVERIFY(d->saveButtons[int(FontTableFormat::C51)]->isEnabled());
            d->saveButtons[int(FontTableFormat::C51)]->click();
        });
        w->fontTableButton->click();
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages.first().text, codeOptionsSay);
        // The one file written is the one with the usual name.
        QCOMPARE(platform->dialogs.size(), 1);
        QVERIFY(readAll(file).contains("unsigned char code tab[64] = {"));
    }

    // The saved overview names its settings: another scan order, the same glyphs drawn, gives
    // another caption.
    void overviewNamesItsSettings() {
        QList<QImage> pictures;
        onNextDialog<FontTableDialog>([&](FontTableDialog* d) {
            d->face->setCurrentText(kSharp);
            d->text->setPlainText(QStringLiteral("欢迎"));
            for (int k : {int(ScanOrder::Rows), int(ScanOrder::Columns)}) {
                d->scanOrders[k]->click();
                const QString file = path(QStringLiteral("overview%1.png").arg(k));
                platform->paths.push_back(file);
                d->saveButtons[int(FontTableFormat::Png)]->click();
                pictures << QImage(file);
            }
        });
        w->fontTableButton->click();
        QCOMPARE(pictures.size(), 2);
        QVERIFY(!pictures[0].isNull() && !pictures[1].isNull());
        const FontTable t = buildFontTable(charactersOfText(QStringLiteral("欢迎")),
                                           [] {
                                               FontTableSpec s;
                                               s.family = installedFamily(kSharp);
                                               return s;
                                           }())
                                .table;
        QCOMPARE(pictures[0], fontTableOverview(t).convertToFormat(pictures[0].format()));
        QVERIFY(pictures[0] != pictures[1]);
    }

    void refusedSaveKeepsTheFile() {
        const QString file = path(QStringLiteral("kept.c"));
        QVERIFY(writeAll(file, "existing"));
        onNextDialog<FontTableDialog>([this, file](FontTableDialog* d) {
            d->text->setPlainText(QStringLiteral("\n"));
            platform->paths.push_back(file);
            QVERIFY(!d->save(FontTableFormat::C51));
        });
        w->fontTableButton->click();
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages.first().text, QStringLiteral("没有要取模的字符。"));
        QCOMPARE(readAll(file), QByteArray("existing"));
    }

    void identifyPutsTheReadingPickedIntoTheGrid() {
        QByteArray bytes;
        platform->setClipboardText(oledTable(&bytes));
        onNextDialog<LayoutFinderDialog>([](LayoutFinderDialog* d) {
            QVERIFY(d->readingsList->count() >= 2);
            const Reading best = d->chosen();
            QCOMPARE(best.scan, (ScanFormat{ScanOrder::RowBands, true, false}));
            QCOMPARE(best.width, 16);
            QVERIFY(d->options->text().contains(
                QStringLiteral("font --cell 16x16 --scan row-bands --bit lsb")));
            d->accept();
        });
        w->identifyAction->trigger();
        // The glyphs side by side: 16 rows, 128 columns, in the grid's own layout.
        QCOMPARE(w->state().rows, 16);
        QCOMPARE(w->state().cols, 128);
        Reading truth;
        truth.scan = {ScanOrder::RowBands, true, false};
        truth.width = truth.height = 16;
        // 7 glyphs: 112 columns, then the grid's blank rest.
        const QString expected =
            displayBits(readingStrip(bytes, truth), 16, w->state().orientation);
        QCOMPARE(expected.size(), 7 * 16 * 16);
        QCOMPARE(w->grid().bits(), expected + QString(2048 - expected.size(), u'0'));
    }

    // Two arrows in 8-row column bytes: their upside-down twin, from the same bytes, is marked
    // with the reading it turns over, and the note says why only the pictures can tell.
    void identifyMarksUpsideDownTwins() {
        platform->setClipboardText(
            QStringLiteral("db 00h,20h,60h,0feh,60h,20h,00h,00h,00h,00h,00h,00h,00h,00h,20h,60h\r\n"
                           "db 0feh,60h,20h,00h,0eh,0ah,0ah,0eh,00h,00h,0eh,0ah,0ah,0eh,00h,00h"));
        onNextDialog<LayoutFinderDialog>([](LayoutFinderDialog* d) {
            const auto* note = d->findChild<QLabel*>(QStringLiteral("readingsNote"));
            QVERIFY(note);
            QVERIFY2(note->text().contains(QStringLiteral("上下颠倒")), qPrintable(note->text()));
            int marked = 0;
            for (int i = 0; i < d->readingsList->count(); ++i) {
                const QString caption = d->readingsList->item(i)->text();
                const qsizetype at = caption.indexOf(QStringLiteral("（第 "));
                if (at < 0)
                    continue;
                ++marked;
                QVERIFY2(caption.endsWith(QStringLiteral(" 种上下颠倒）")), qPrintable(caption));
                const int other = caption.mid(at + 3).section(u' ', 0, 0).toInt();
                QVERIFY2(other >= 1 && other <= i, qPrintable(caption));
            }
            QVERIFY(marked >= 1);
            d->reject();
        });
        w->identifyAction->trigger();
    }

    // The window's own 摇摇棒 code comes back as that layout, into its own preset's grid.
    void identifyReadsTheWindowsOwnDisplayCode() {
        typeText(QStringLiteral("欢迎光临"));
        w->layoutButtons[0]->click();
        const QString code = w->codeText();
        const QString bits = w->grid().bits();
        w->presetButtons[0]->click(); // 8 x 8
        platform->setClipboardText(code);
        onNextDialog<LayoutFinderDialog>([](LayoutFinderDialog* d) {
            const Reading best = d->chosen();
            QCOMPARE(best.displayOrientation, std::optional(ByteOrientation::Columns));
            QCOMPARE(best.height, 16);
            QVERIFY(
                d->options->text().contains(QStringLiteral("code --layout wand --preset 16x64")));
            d->accept();
        });
        w->identifyAction->trigger();
        QCOMPARE(w->state().rows, 16);
        QCOMPARE(w->state().cols, 64);
        QCOMPARE(w->state().orientation, ByteOrientation(0));
        QCOMPARE(w->grid().bits(), bits);
    }

    // Code this program makes is whole columns of the grid's rows: 3 bytes cannot be that.
    void pastedTableThatDoesNotFitAsksFirst() {
        platform->setClipboardText(QStringLiteral("db 0ffh,81h,7eh"));
        const QString before = w->grid().bits();
        // Cancel: nothing changes.
        platform->answers.push_back(MsgAnswer::Cancel);
        w->pasteTableAction->trigger();
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages.first().buttons, MsgButtons::YesNoCancel);
        QVERIFY(platform->messages.first().text.startsWith(
            QStringLiteral("代码表有 3 字节，当前点阵（16×64）是 128 字节")));
        QCOMPARE(w->grid().bits(), before);
        // No: read into the grid as it is, as before.
        platform->answers.push_back(MsgAnswer::No);
        w->pasteTableAction->trigger();
        QVERIFY(w->grid().bits() != before);
        QCOMPARE(w->state().cols, 64);
    }

    // A content longer or shorter than the grid, copied out of the code box, reads back unasked.
    void wholeColumnsReadUnasked() {
        QByteArray bytes;
        platform->setClipboardText(oledTable(&bytes));
        w->pasteTableAction->trigger();
        QVERIFY(platform->messages.isEmpty());
        QCOMPARE(w->state().cols, 64);
    }

    // A text of several arrays, in a font header's way: Ctrl+V asks which one, in a list, and
    // reads the one picked; cancelled, nothing changes.
    void pasteAsksWhichTable() {
        platform->setClipboardText(QStringLiteral(
            "#ifndef FONT_H\n// 字模\nconst unsigned char F8X16[][2]=\n{\n0x01,0x02,// A 0\n};\n"
            "char Hzk[][4]={\n{0x0f,0xf0,0x18,0x24},/*\"欢\",0*/\n};\n#endif\n"));
        const QString before = w->grid().bits();
        w->pasteTableAction->trigger();
        QCOMPARE(platform->lists.size(), 1);
        QCOMPARE(platform->lists[0].first, QStringLiteral("剪贴板里有 2 个代码表，要读入哪一个？"));
        QCOMPARE(platform->lists[0].second,
                 (QStringList{QStringLiteral("F8X16（第 3 行，2 字节）"),
                              QStringLiteral("Hzk（第 7 行，4 字节）")}));
        QCOMPARE(w->grid().bits(), before);
        QVERIFY(platform->messages.isEmpty());
        platform->picks.push_back(1);
        w->pasteTableAction->trigger();
        QCOMPARE(platform->lists.size(), 2);
        QVERIFY(platform->messages.isEmpty());
        QVERIFY2(w->codeHex().startsWith(QStringLiteral("0ff01824")), qPrintable(w->codeHex()));
        QCOMPARE(w->state().cols, 64);
    }

    // 识别取模方式 asks the same, and offers the readings of the table picked.
    void identifyAsksWhichTable() {
        QByteArray bytes;
        const QString oled = oledTable(&bytes);
        platform->setClipboardText(QStringLiteral("unsigned char code small[] = {1, 2, 3};\n") +
                                   oled);
        platform->picks.push_back(1);
        onNextDialog<LayoutFinderDialog>([](LayoutFinderDialog* d) {
            QCOMPARE(d->chosen().width, 16);
            d->reject();
        });
        w->identifyAction->trigger();
        QCOMPARE(platform->lists.size(), 1);
        QCOMPARE(platform->lists[0].second.size(), 2);
        QVERIFY(platform->messages.isEmpty());
    }
};

QTEST_MAIN(TestForm1FontTable)
#include "tst_form1_fonttable.moc"
