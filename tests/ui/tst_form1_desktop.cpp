// The window at home on a Chinese desktop: Qt's own words in Chinese, the exact caption, the font
// list, the colour switches, the preview's own area, visible painting and line breaks, and the
// keyboard.
#include "render/fonts.h"
#include "render/preview.h"
#include "ui/appsetup.h"
#include "ui/clicklabel.h"
#include "ui/gridwidget.h"
#include "ui/pages.h"
#include "ui/paintcursor.h"
#include "ui/previewwidget.h"
#include "ui/qtplatform.h"
#include "windowtest.h"
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

using namespace led;
using namespace led::test;

namespace {

// Runs check on the modal dialog of type D once it is open, then closes it.
template <typename D> void whenOpen(const std::function<void(D*)>& check) {
    QTimer::singleShot(0, [check] {
        D* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog) {
            QFAIL("no dialog open");
            return;
        }
        check(dialog);
        dialog->reject();
    });
}

QStringList buttonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* b : box->buttons())
        texts << b->text();
    return texts;
}

QImage look(QWidget* w) {
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    w->render(&image);
    return image;
}

} // namespace

class Form1DesktopTest : public WindowTest {
    Q_OBJECT

    void openActiveWindow() {
        openWindow();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

  private slots:
    void initTestCase() { setUpApplication(*qobject_cast<QApplication*>(qApp)); }
    void init() { openActiveWindow(); }
    void cleanup() { closeWindow(); }

    // Qt's own words are Chinese whatever the system's language, in real dialogs.
    void qtWordsInChinese_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("enter"); // the default button; empty: not checked
        QTest::newRow("OK") << int(MsgButtons::Ok) << QStringList{"确定"} << QString();
        QTest::newRow("OK, Cancel")
            << int(MsgButtons::OkCancel) << QStringList{"确定", "取消"} << QString();
        QTest::newRow("Yes, No, Cancel")
            << int(MsgButtons::YesNoCancel) << QStringList{"是(&Y)", "否(&N)", "取消"} << QString();
        QTest::newRow("save, discard, cancel") << int(MsgButtons::SaveDiscardCancel)
                                               << QStringList{"保存", "不保存", "取消"} << "保存";
        QTest::newRow("content, grid, cancel")
            << int(MsgButtons::ContentGridCancel)
            << QStringList{"用内容生成", "用点阵上的图案", "取消"} << "用内容生成";
        QTest::newRow("grid, content, cancel")
            << int(MsgButtons::GridContentCancel)
            << QStringList{"用内容生成", "用点阵上的图案", "取消"} << "用点阵上的图案";
    }
    void qtWordsInChinese() {
        QFETCH(int, buttons);
        QFETCH(QStringList, texts);
        QFETCH(QString, enter);
        QtPlatform real;
        QStringList shown;
        QString title, byDefault;
        whenOpen<QMessageBox>([&](QMessageBox* box) {
            shown = buttonTexts(box);
            title = box->windowTitle();
            if (box->defaultButton())
                byDefault = box->defaultButton()->text();
        });
        real.message(w.get(), QStringLiteral("消息"), QString(), MsgButtons(buttons),
                     MsgIcon::None);
        std::sort(shown.begin(), shown.end());
        std::sort(texts.begin(), texts.end());
        QCOMPARE(shown, texts);
        if (!enter.isEmpty())
            QCOMPARE(byDefault, enter);
        // A box without a title of its own carries the program's name.
        QCOMPARE(title, pages::productName());
    }

    // A save dialog given a title shows it, naming what is saved.
    void saveDialogTitle() {
        QString title;
        whenOpen<QFileDialog>([&](QFileDialog* dialog) { title = dialog->windowTitle(); });
        QtPlatform().saveFile(w.get(), QStringLiteral("HEX 机器码文件 (*.hex)|*.hex"), dir->path(),
                              true, QStringLiteral("保存HEX文件：5毫米单面板条形屏（可级联）"));
        QCOMPARE(title, QStringLiteral("保存HEX文件：5毫米单面板条形屏（可级联）"));
    }

    // The file dialogs speak Chinese and show each filter's pattern once.
    void fileDialogs_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QString>("word");
        QTest::newRow("open a pattern file")
            << false << QStringLiteral("LED点阵文件 (*.led)|*.led|所有文件 (*.*)|*.*")
            << QStringList{"LED点阵文件 (*.led)", "所有文件 (*)"} << QStringLiteral("查找范围：");
        QTest::newRow("save a HEX file")
            << true << QStringLiteral("HEX 机器码文件 (*.hex)|*.hex|所有文件 (*.*)|*.*")
            << QStringList{"HEX 机器码文件 (*.hex)", "所有文件 (*)"}
            << QStringLiteral("文件名称(&N)：");
        QTest::newRow("open a picture, .jpeg as JPG")
            << false
            << QStringLiteral("所有图片 (*.jpg;*.jpeg;*.gif)|*.jpg;*.jpeg;*.gif|JPG 图片 "
                              "(*.jpg;*.jpeg)|*.jpg;*.jpeg")
            << QStringList{"所有图片 (*.jpg *.jpeg *.gif)", "JPG 图片 (*.jpg *.jpeg)"}
            << QStringLiteral("查找范围：");
        QTest::newRow("a label without its pattern")
            << false << QStringLiteral("BMP 图片|*.bmp") << QStringList{"BMP 图片 (*.bmp)"}
            << QStringLiteral("文件类型：");
    }
    void fileDialogs() {
        QFETCH(bool, save);
        QFETCH(QString, filter);
        QFETCH(QStringList, filters);
        QFETCH(QString, word);
        QCOMPARE(qtNameFilters(filter), filters);
        QtPlatform real;
        QStringList shownFilters;
        QStringList labels;
        QString title;
        whenOpen<QFileDialog>([&](QFileDialog* dialog) {
            shownFilters = dialog->nameFilters();
            for (QLabel* l : dialog->findChildren<QLabel*>())
                labels << l->text();
            title = dialog->windowTitle();
        });
        if (save)
            real.saveFile(w.get(), filter, dir->path(), true, QString());
        else
            real.openFile(w.get(), filter, 1, dir->path());
        QCOMPARE(shownFilters, filters);
        QVERIFY2(labels.contains(word), qPrintable(labels.join('|')));
        if (save)
            QCOMPARE(title, QStringLiteral("另存为"));
    }

    // An open dialog started on a folder shows that folder with no name typed in; started on a
    // file, it offers that file.
    void openDialogStart_data() {
        QTest::addColumn<QString>("start"); // in the scratch folder; empty: the folder itself
        QTest::addColumn<QString>("name");
        QTest::newRow("a folder") << QString() << QString();
        QTest::newRow("a picture") << "logo.png"
                                   << "logo.png";
    }
    void openDialogStart() {
        QFETCH(QString, start);
        QFETCH(QString, name);
        QString folder, typed;
        whenOpen<QFileDialog>([&](QFileDialog* dialog) {
            folder = dialog->directory().absolutePath();
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                typed = edit->text();
        });
        QtPlatform().openFile(w.get(), QStringLiteral("所有图片|*.png"), 1,
                              start.isEmpty() ? dir->path() : dir->filePath(start));
        QCOMPARE(folder, QDir(dir->path()).absolutePath());
        QCOMPARE(typed, name);
    }

    // The caption is exactly the ticker's text, and the title line names no file address.
    void exactCaption() {
        QWindow* window = w->windowHandle();
        QVERIFY(window);
        QCOMPARE(window->title(), pages::productName());
        w->tick();
        QCOMPARE(window->title(), pages::titleLine());
        QCOMPARE(pages::titleLine(), QStringLiteral("LED点阵编辑器 1.0　　使用说明：按F1键打开"));
        for (int t = 2; t <= 6; ++t)
            w->tick();
        QCOMPARE(window->title(), QStringLiteral("当前文件："));
    }

    // The list shows the family in use, selected and in view, each family once.
    void fontList() {
        QListWidgetItem* current = w->fontList->currentItem();
        QVERIFY(current);
        QVERIFY(current->isSelected());
        QCOMPARE(current->text(), w->preview().family);
        QCOMPARE(current->text(), defaultFontFamily());
        QVERIFY(w->fontList->viewport()->rect().contains(w->fontList->visualItemRect(current)));
        QStringList names;
        for (int i = 0; i < w->fontList->count(); ++i)
            names << w->fontList->item(i)->text();
        QCOMPARE(names, fontListFamilies());
        // The three faces of the bundled CJK font can be told apart.
        const QFontMetrics fm(w->fontList->font());
        for (const char* face :
             {"WenQuanYi Zen Hei", "WenQuanYi Zen Hei Sharp", "WenQuanYi Zen Hei Mono"}) {
            const QString family = installedFamily(QString::fromUtf8(face));
            if (family.isEmpty())
                continue;
            QVERIFY2(fm.horizontalAdvance(family) + 6 <= w->fontList->viewport()->width(),
                     qPrintable(family));
        }
    }

    // Focus coming into the list by Tab changes nothing; only the user's choice does.
    void tabKeepsTheFont_data() {
        QTest::addColumn<bool>("clearSelection");
        QTest::newRow("start-up selection") << false;
        QTest::newRow("nothing selected") << true;
    }
    void tabKeepsTheFont() {
        QFETCH(bool, clearSelection);
        if (clearSelection) {
            w->fontList->setCurrentRow(-1);
            QCOMPARE(w->fontList->selectedItems().size(), 0);
        }
        const QString family = w->preview().family;
        const QString sizeLine = w->caption(w->sizeLineLabel);
        const QImage preview = w->previewImage();
        w->segmentTextBox->setFocus();
        QTest::keyClick(w->segmentTextBox, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->fontList);
        QCOMPARE(w->preview().family, family);
        QCOMPARE(w->caption(w->sizeLineLabel), sizeLine);
        QCOMPARE(w->previewImage(), preview);

        // A family the user picks is used.
        const int row = w->fontList->count() - 1;
        QTest::keyClick(w->fontList, Qt::Key_End);
        QCOMPARE(w->fontList->currentRow(), row);
        QCOMPARE(w->preview().family, w->fontList->item(row)->text());
    }

    // A click anywhere on an enabled colour switch toggles it; a disabled one stays.
    void colourSwitchClick_data() {
        QTest::addColumn<int>("clicksOnMode"); // mode label clicks first: 0 单色, 2 三色
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("x"); // where on the switch, from its left
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("swatch");
        QTest::newRow("red off, on its label") << 0 << 0 << 3 << 0 << 0x000000;
        QTest::newRow("red off, on the knob") << 0 << 0 << 28 << 0 << 0x000000;
        QTest::newRow("green in 单色 is disabled") << 0 << 1 << 20 << 0 << 0xff0000;
        QTest::newRow("green off in 三色") << 2 << 1 << 20 << 0 << 0xff00ff;
        QTest::newRow("blue off in 三色") << 2 << 2 << 34 << 0 << 0xffff00;
    }
    void colourSwitchClick() {
        QFETCH(int, clicksOnMode);
        QFETCH(int, index);
        QFETCH(int, x);
        QFETCH(int, value);
        QFETCH(int, swatch);
        for (int i = 0; i < clicksOnMode; ++i)
            clickWidget(w->colourModeLabel);
        QSlider* sw = w->colourSwitches[index];
        QCOMPARE(sw->minimum(), 0);
        QCOMPARE(sw->maximum(), 1);
        click(sw, QPoint(x, sw->height() / 2));
        QCOMPARE(sw->value(), value);
        QCOMPARE(w->colourSwatch->palette().color(QPalette::Window).rgb() & 0xffffff, QRgb(swatch));
        if (sw->isEnabled()) {
            click(sw, QPoint(x, sw->height() / 2));
            QCOMPARE(sw->value(), 1 - value);
        }
    }

    void colourSwitchLook() {
        // Each switch is labelled and a disabled one looks different from an enabled one.
        QCOMPARE(w->colourSwitches[0]->accessibleName(), QStringLiteral("红色"));
        QSlider* green = w->colourSwitches[1];
        QVERIFY(!green->isEnabled());
        const QImage disabled = look(green);
        clickWidget(w->colourModeLabel); // 双色: green on and enabled
        QVERIFY(green->isEnabled());
        green->setValue(0);
        QVERIFY(look(green) != disabled);
    }

    // The preview box paints the very image that is sampled, in the colour of the switches over
    // the backdrop, whatever form the image is kept in.
    void previewPaintsItsImage_data() {
        QTest::addColumn<int>("clicksOnMode");
        QTest::newRow("单色") << 0;
        QTest::newRow("双色") << 1;
        QTest::newRow("三色") << 2;
    }
    void previewPaintsItsImage() {
        QFETCH(int, clicksOnMode);
        for (int i = 0; i < clicksOnMode; ++i)
            clickWidget(w->colourModeLabel);
        w->segmentTextBox->setText(QStringLiteral("点阵 Ag"));
        const QRgb ink = w->colourSwatch->palette().color(QPalette::Window).rgb();
        const QImage image = w->previewImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(w->previewView->size(), image.size());
        QCOMPARE(look(w->previewView), image);
        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                QVERIFY(c == kBackdrop || c == ink);
                lit += c == ink;
            }
        QVERIFY(lit > 0);
    }

    // A two-line text at 33 pt keeps to the preview's own area, which scrolls.
    void previewStaysInItsArea() {
        const QRect frame2 = w->contentFrame->geometry();
        w->fontSizeSlider->setValue(33);
        w->segmentTextBox->setText(QStringLiteral("第一行的文字比预览更宽\n第二行"));
        QCOMPARE(w->preview().box.width(), w->previewImage().width());
        QCOMPARE(w->preview().box.height(), w->previewImage().height());
        QVERIFY(w->previewImage().height() > w->previewArea->viewport()->height());
        QCOMPARE(w->previewView->parentWidget(), w->previewArea->viewport());
        QVERIFY(w->previewArea->geometry().bottom() < frame2.top());
        QCOMPARE(w->contentFrame->geometry(), frame2);
        QVERIFY(w->previewArea->verticalScrollBar()->maximum() > 0);
        QVERIFY(w->previewArea->horizontalScrollBar()->maximum() > 0);
    }

    // Continuous painting shows itself over the grid: a pen, or an eraser when it clears.
    void paintingCursor() {
        GridWidget* grid = w->gridView;
        const QPoint lit = grid->cellRect(5).center();
        const QPoint unlit = grid->cellRect(9).center();
        QCOMPARE(grid->cursor().shape(), Qt::ArrowCursor);
        click(grid, lit);
        QCOMPARE(grid->cursor().shape(), Qt::ArrowCursor);
        doubleClick(grid, lit);
        QCOMPARE(w->state().paint.continuous, 1);
        QCOMPARE(grid->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(grid->cursor().pixmap().toImage(), paintCursor(kRed).pixmap().toImage());
        click(grid, unlit); // ends painting
        QCOMPARE(w->state().paint.continuous, 0);
        QCOMPARE(grid->cursor().shape(), Qt::ArrowCursor);
        doubleClick(grid, grid->cellRect(20).center()); // on an unlit cell: erasing
        QCOMPARE(grid->cursor().pixmap().toImage(), paintCursor(kUnlit).pixmap().toImage());
        QVERIFY(paintCursor(kUnlit).pixmap().toImage() != paintCursor(kRed).pixmap().toImage());
    }

    // The one-line box shows a line break as a sign on its one line; the text is unchanged.
    void lineBreakSign() {
        w->session().chooseSegment(3);
        w->session().setSegmentText(QStringLiteral("第一行\r\n第二行↵"));
        w->session().chooseSegment(0);
        clickWidget(w->segmentTabs[3]);
        QCOMPARE(w->segmentTextBox->text(), QStringLiteral("第一行\n第二行↵"));
        QCOMPARE(w->segmentTextBox->document()->blockCount(), 1); // one line, nothing hidden
        QVERIFY(w->segmentTextBox->toPlainText().contains(QChar::ObjectReplacementCharacter));
        QCOMPARE(w->state().segmentTexts[3], QStringLiteral("第一行\r\n第二行↵"));
        // Typing keeps the break; copying gives it back as a line break.
        w->segmentTextBox->moveCursor(QTextCursor::End);
        typeChars(w->segmentTextBox, QStringLiteral("。"));
        QCOMPARE(w->state().segmentTexts[3], QStringLiteral("第一行\r\n第二行↵。"));
        w->segmentTextBox->selectAll();
        w->segmentTextBox->copy();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("第一行\n第二行↵。"));
        // Pasting a line break puts a sign, not a hidden line.
        QApplication::clipboard()->setText(QStringLiteral("甲\n乙"));
        w->segmentTextBox->selectAll();
        w->segmentTextBox->paste();
        QCOMPARE(w->state().segmentTexts[3], QStringLiteral("甲\r\n乙"));
        QCOMPARE(w->segmentTextBox->document()->blockCount(), 1);
        // Another segment's text is no step to undo.
        clickWidget(w->segmentTabs[0]);
        w->segmentTextBox->undo();
        QCOMPARE(w->segmentTextBox->text(), w->state().segmentTexts[0]);
        QCOMPARE(w->state().segmentTexts[3], QStringLiteral("甲\r\n乙"));
    }

    void shortcuts_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("save");
        QTest::newRow("Ctrl+O opens") << int(Qt::Key_O) << int(Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+S saves") << int(Qt::Key_S) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Shift+S saves as")
            << int(Qt::Key_S) << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
    }
    void shortcuts() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, save);
        w->segmentTextBox->setFocus();
        QTest::keyClick(w.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(platform->dialogs.size(), 1);
        QCOMPARE(platform->dialogs[0].save, save);
    }

    void f1OpensTheGuide() {
        QTest::keyClick(w.get(), Qt::Key_F1);
        QCOMPARE(platform->urls, QList<QUrl>{pages::homePage()});
        QVERIFY(platform->messages.isEmpty());
    }

    // xdg-open that finds no browser starts, then fails: the real platform says so.
    void xdgOpenWithoutABrowserIsReported() {
        const QString bin = path(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        const QString script = bin + QStringLiteral("/xdg-open");
        QVERIFY(writeAll(script, "#!/bin/sh\necho 'xdg-open: no method available' >&2\nexit 3\n"));
        QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner));
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin) + ':' + oldPath);
        QtPlatform real;
        QString shown;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        poll.start(10);
        const bool started = real.openUrl(QUrl(QStringLiteral("https://example.org/")));
        qputenv("PATH", oldPath);
        QVERIFY(started);
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 20000);
        QCOMPARE(shown, toWidgetText(
                            linkFailureText(QUrl(QStringLiteral("https://example.org/")), false)));
        QVERIFY(shown.contains(QStringLiteral("xdg-utils")));
    }

    // Every caption of the options row keeps clear of its button's edges: "16x128" and
    // "32x128" as well as "8x8", and the whole "图片取点：亮度阈值 128 ▾" beside "适应点阵".
    void captionsKeepClearOfTheirEdges() {
        for (QPushButton* b : w->presetButtons) {
            const int text = QFontMetrics(b->font()).horizontalAdvance(b->text());
            QVERIFY2(text + 6 <= b->width(), qPrintable(b->text()));
        }
        for (int k = 0; k + 1 < 12; ++k)
            QVERIFY(w->presetButtons[k]->geometry().right() < w->presetButtons[k + 1]->x());
        QVERIFY(w->presetButtons[11]->geometry().right() < w->invertButton->x());
        w->setPictureMode(PictureMode{PictureModeKind::Threshold, 128});
        QToolButton* mode = w->pictureModeButton;
        QCOMPARE(mode->text(), QStringLiteral("图片取点：亮度阈值 128 ▾"));
        QVERIFY(mode->width() >= mode->sizeHint().width());
        QVERIFY(mode->geometry().right() < w->fitPictureButton->x());
        QVERIFY(w->fitPictureButton->width() >= w->fitPictureButton->sizeHint().width());
        QVERIFY(w->fitPictureButton->geometry().right() < w->codeOptionsButton->x());
    }

    // Without xdg-open (or without the page) a click must not just do nothing.
    void aPageThatCannotBeOpenedIsReported() {
        platform->browserWorks = false;
        QTest::keyClick(w.get(), Qt::Key_F1);
        QCOMPARE(platform->messages.size(), 1);
        const QString text = platform->messages[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("无法打开页面：") +
                                 pages::homePage().toLocalFile() + QStringLiteral("\r\r")),
                 qPrintable(text));
        // The test program has no pages beside it, so the page itself is missing.
        QVERIFY2(text.endsWith(QStringLiteral("找不到这个文件，请重新安装本软件。")),
                 qPrintable(text));
        // The real platform refuses a missing page itself: xdg-open would fail unseen.
        QtPlatform real;
        QVERIFY(!real.openUrl(pages::homePage()));
    }

    // The pages are looked for beside the program, never at a path of the build machine.
    void pagesAreBesideTheProgram() {
        QCOMPARE(QDir::cleanPath(QFileInfo(pages::homePage().toLocalFile()).absolutePath()),
                 QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                 QStringLiteral("/../share/leddot/pages")));
    }

    void escClosesThePanelOnTop_data() {
        QTest::addColumn<QString>("panel");
        QTest::newRow("edit panel") << "Frame3";
        QTest::newRow("firmware panel") << "Frame5";
        QTest::newRow("download panel") << "Frame6";
    }
    void escClosesThePanelOnTop() {
        QFETCH(QString, panel);
        w->firmwarePanelButton->click();
        w->downloadPanelButton->click();
        if (panel == QLatin1String("Frame3"))
            clickWidget(w->segmentTextBox->viewport());
        if (panel == QLatin1String("Frame5"))
            w->firmwarePanelButton->click();
        QWidget* top = w->findChild<QWidget*>(panel);
        QVERIFY(top->isVisible());
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(!top->isVisible());
        // The others stay open for the next Esc.
        int open = 0;
        for (QWidget* p :
             {static_cast<QWidget*>(w->editPanel), static_cast<QWidget*>(w->firmwarePanel),
              static_cast<QWidget*>(w->downloadPanel)})
            open += p->isVisible() ? 1 : 0;
        QCOMPARE(open, panel == QLatin1String("Frame3") ? 2 : 1);
    }

    void tabOrder() {
        const QList<QWidget*> expected = {w->firmwarePanelButton, w->codeBox,
                                          w->segmentTextBox,      w->fontList,
                                          w->colourSwitches[0],   w->placementButtons[6],
                                          w->fontSizeSlider,      w->placementButtons[0]};
        expected.first()->setFocus();
        for (qsizetype i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected[i]);
        }
    }

    void accessibleNames_data() {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("name");
        QTest::newRow("red") << "Slider1/0"
                             << "红色";
        QTest::newRow("green") << "Slider1/1"
                               << "绿色";
        QTest::newRow("blue") << "Slider1/2"
                              << "蓝色";
        QTest::newRow("font size") << "Slider1/3"
                                   << "字体大小";
        QTest::newRow("area height") << "Slider1/4"
                                     << "区域高度";
        QTest::newRow("swatch") << "Label15"
                                << "文字颜色";
        QTest::newRow("code box") << "Text2"
                                  << "代码";
        QTest::newRow("font list") << "List1"
                                   << "字体";
    }
    void accessibleNames() {
        QFETCH(QString, widget);
        QFETCH(QString, name);
        QWidget* target = nullptr;
        if (widget.startsWith(QLatin1String("Slider1/"))) {
            // As automation finds an element of a shared name: by its index.
            for (QWidget* s : w->findChildren<QWidget*>(QStringLiteral("Slider1")))
                if (s->property("index").toInt() == widget.mid(8).toInt())
                    target = s;
        } else
            target = w->findChild<QWidget*>(widget);
        QVERIFY(target);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(target);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), name);
    }
};

QTEST_MAIN(Form1DesktopTest)
#include "tst_form1_desktop.moc"
