// The real main window: start-up, the grid, painting, colour modes, code export.
#include "codegen/codetext.h"
#include "ui/clicklabel.h"
#include "ui/form1.h"
#include "ui/gridwidget.h"
#include "ui/pages.h"
#include "windowdriver.h"
#include "windowtest.h"
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>
#include <memory>

using namespace led;
using namespace led::test;

// Collects the region of every paint event a widget receives while it lives.
class PaintRecorder : public QObject {
  public:
    PaintRecorder(QWidget* w, QRegion* painted) : m_w(w), m_painted(painted) {
        w->installEventFilter(this);
    }
    ~PaintRecorder() override { m_w->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            *m_painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }

  private:
    QWidget* m_w;
    QRegion* m_painted;
};

class TestForm1Grid : public WindowTest {
    Q_OBJECT

    // Seven devices, of which only ports 3 and 7 open.
    void open() {
        openWindow([](RecorderPlatform& p) {
            for (int n = 1; n <= 7; ++n)
                p.devices << QStringLiteral("/dev/fake%1").arg(n);
            p.openable = {QStringLiteral("/dev/fake3"), QStringLiteral("/dev/fake7")};
        });
    }
    QPoint cellCentre(int i) const { return w->gridView->cellRect(i).center(); }

  private slots:
    void init() { open(); }
    void cleanup() { closeWindow(); }

    void startUpState() {
        QCOMPARE(w->size(), QSize(639, 413));
        QCOMPARE(w->portBox->count(), 2);
        QCOMPARE(w->portBox->itemText(0), QStringLiteral("COM 3"));
        QCOMPARE(w->portBox->itemText(1), QStringLiteral("COM 7"));
        QCOMPARE(w->portBox->currentText(), QStringLiteral("COM 3"));
        QCOMPARE(platform->probed.size(), 7);
        QStringList rates;
        for (int i = 0; i < w->baudBox->count(); ++i)
            rates << w->baudBox->itemText(i);
        QCOMPARE(rates.join(','),
                 QStringLiteral("1200,2400,4800,9600,14400,19200,28800,38400,57600,115200"));
        QCOMPARE(w->baudBox->currentText(), QStringLiteral("9600"));
        QCOMPARE(w->presetButtons[0]->text(), QStringLiteral("8x8"));
        QCOMPARE(w->presetButtons[11]->text(), QStringLiteral("32x128"));
        QCOMPARE(w->grid().bits(), QString(1024, '0'));
        QCOMPARE(w->codeHex(), QString(256, '0'));
        QCOMPARE(w->codeText().split(QStringLiteral("\r\n")).size(), 16);
        const EditorState& st = w->state();
        QCOMPARE(st.preset, 7);
        QCOMPARE(st.rows, 16);
        QCOMPARE(st.cols, 64);
        QCOMPARE(st.filename, QStringLiteral("未命名"));
        QCOMPARE(st.paint.brush, 255);
        QCOMPARE(st.paint.continuous, 0);
        QCOMPARE(st.segment, 0);
        QCOMPARE(w->ticks(), 0);
        QCOMPARE(w->colourModeLabel->text(), QStringLiteral("单色"));
        QCOMPARE(w->colourSwitches[0]->value(), 1);
        QCOMPARE(w->colourSwitches[1]->value(), 0);
        QCOMPARE(w->colourSwitches[2]->value(), 0);
        QVERIFY(w->colourSwitches[0]->isEnabled());
        QVERIFY(!w->colourSwitches[1]->isEnabled());
        QVERIFY(w->caption(w->textContentLabel).startsWith(QStringLiteral("文字预览：\r（")));
        for (QWidget* hidden :
             {static_cast<QWidget*>(w->editPanel), static_cast<QWidget*>(w->firmwarePanel),
              static_cast<QWidget*>(w->downloadPanel), static_cast<QWidget*>(w->progressBox),
              static_cast<QWidget*>(w->renderSurface), static_cast<QWidget*>(w->hexString)})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        QCOMPARE(w->firmwarePanel->y(), (413 - w->firmwarePanel->height()) / 2 - 40);
        QCOMPARE(w->progressBox->y(), (413 - w->progressBox->height()) / 2 - 73);
        QVERIFY(platform->messages.isEmpty());
    }

    void defaultSegmentTextsAreOfTheRightLength() {
        for (const QString& t : pages::defaultSegmentTexts()) {
            const int n = int(t.toUcs4().size());
            QVERIFY2(n >= 85 && n <= 131, qPrintable(QString::number(n) + ' ' + t));
        }
    }

    void pressTogglesAndRegenerates_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
    }
    void pressTogglesAndRegenerates() {
        QFETCH(int, button);
        click(w->gridView, cellCentre(16), Qt::MouseButton(button));
        QCOMPARE(w->grid().colour(16), 255);
        QCOMPARE(w->codeHex().left(6), QStringLiteral("000080"));
        QVERIFY(w->codeText().startsWith(QStringLiteral("db 00h,00h,80h,")));
        click(w->gridView, cellCentre(16), Qt::MouseButton(button));
        QCOMPARE(w->grid().colour(16), 65536);
        QCOMPARE(w->codeHex(), QString(256, '0'));
    }

    void continuousPaintingKeepsTheCodeCurrent() {
        w->presetButtons[11]->click(); // 32x128: cells above 1024 too
        doubleClick(w->gridView, cellCentre(2000));
        QCOMPARE(w->state().paint.continuous, 1);
        QCOMPARE(w->grid().colour(2000), 65536); // the press lit it, the double-click erased it
        // A press ends erasing; a second lights the cell; a double-click on a lit cell
        // then paints with the pen.
        click(w->gridView, cellCentre(2000));
        QCOMPARE(w->state().paint.continuous, 0);
        QCOMPARE(w->grid().colour(2000), 65536);
        click(w->gridView, cellCentre(2000));
        QCOMPARE(w->grid().colour(2000), 255);
        doubleClick(w->gridView, cellCentre(2000));
        QCOMPARE(w->grid().colour(2000), 255);
        for (int i : {3000, 4095, 5})
            hover(w->gridView, cellCentre(i));
        for (int i : {2000, 3000, 4095, 5}) {
            QCOMPARE(w->grid().colour(i), 255);
            QCOMPARE(w->codeHex().size(), 1024);
            QCOMPARE(w->grid().bits()[i], QChar('1'));
        }
        QCOMPARE(w->codeHex(), hexFromBits(w->grid().bits()));
    }

    // After a layout button the unlit dots are black; one click on one lights it, and the code
    // becomes the grid's, that dot included.
    void firstClickLightsASampledDarkCell() {
        w->layoutButtons[3]->click();       // 条形点阵
        QVERIFY(w->codeHex().size() > 256); // the whole text, longer than the grid
        int dark = -1;
        for (int i = 0; i < 1024 && dark < 0; ++i)
            if (w->grid().colour(i) == kBlack)
                dark = i;
        QVERIFY(dark >= 0);
        const QString before = w->grid().bits();
        click(w->gridView, cellCentre(dark));
        QCOMPARE(w->grid().colour(dark), kRed);
        QString expected = before;
        expected[dark] = u'1';
        QCOMPARE(w->grid().bits(), expected);
        QCOMPARE(w->codeHex(), hexFromBits(expected));
    }

    // A double-click is two clicks on one cell. Quick clicks on two neighbouring cells, which
    // the system reports as press, release, double-click, release, light both and leave
    // continuous painting off.
    void doubleClickNeedsOneCell_data() {
        QTest::addColumn<int>("preset");
        QTest::addColumn<bool>("sameCell");
        QTest::newRow("32x128, neighbours") << 11 << false;
        QTest::newRow("32x128, one cell") << 11 << true;
        QTest::newRow("16x64, neighbours") << 7 << false;
    }
    void doubleClickNeedsOneCell() {
        QFETCH(int, preset);
        QFETCH(bool, sameCell);
        w->presetButtons[preset]->click();
        const int lit = w->grid().indexAt(7, 30);
        click(w->gridView, cellCentre(lit));
        const int first = w->grid().indexAt(5, 20);
        const int second = sameCell ? first : w->grid().indexAt(5, 21);
        const QPoint p1 = cellCentre(first), p2 = cellCentre(second);
        click(w->gridView, p1);
        sendMouse(w->gridView, QEvent::MouseButtonDblClick, p2, Qt::LeftButton, Qt::LeftButton);
        sendMouse(w->gridView, QEvent::MouseButtonRelease, p2, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(w->state().paint.continuous, sameCell ? 1 : 0);
        QCOMPARE(w->grid().colour(first), sameCell ? kUnlit : kRed);
        QCOMPARE(w->grid().colour(second), sameCell ? kUnlit : kRed);
        // Moving over a lit cell erases it after a double-click, and not after two clicks.
        hover(w->gridView, cellCentre(lit));
        QCOMPARE(w->grid().colour(lit), sameCell ? kUnlit : kRed);
        QCOMPARE(w->codeHex(), hexFromBits(w->grid().bits()));
    }

    // Painting repaints the cells it changed, not the grid; a new grid repaints it all.
    void repaintsOnlyChangedCells_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<int>>("cells"); // the changed cells; empty: the whole grid
        QTest::newRow("press") << "press 2000" << QList<int>{2000};
        QTest::newRow("continuous painting") << "paint 2000 2001 2033 4095" << QList<int>{4095};
        QTest::newRow("inversion") << "invert" << QList<int>{};
        QTest::newRow("preset") << "preset 7" << QList<int>{};
    }
    void repaintsOnlyChangedCells() {
        QFETCH(QString, action);
        QFETCH(QList<int>, cells);
        w->presetButtons[11]->click(); // 32x128
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QStringList words = action.split(u' ');
        if (words[0] == u"paint") { // paints with the pen, then moves over the cells
            click(w->gridView, cellCentre(words[1].toInt()));
            doubleClick(w->gridView, cellCentre(words[1].toInt()));
            for (int k = 2; k < words.size() - 1; ++k)
                hover(w->gridView, cellCentre(words[k].toInt()));
        }
        QApplication::processEvents();
        QRegion painted;
        PaintRecorder recorder(w->gridView, &painted);
        if (words[0] == u"press")
            click(w->gridView, cellCentre(words[1].toInt()));
        else if (words[0] == u"paint")
            hover(w->gridView, cellCentre(words.back().toInt()));
        else if (words[0] == u"invert")
            w->invertButton->click();
        else if (words[0] == u"preset")
            w->presetButtons[words[1].toInt()]->click();
        QApplication::processEvents();
        QRegion expected;
        for (int i : cells)
            expected += w->gridView->cellRect(i);
        if (cells.isEmpty())
            expected = w->gridView->rect();
        QCOMPARE(painted, expected & w->gridView->visibleRegion());
        for (int i : cells)
            QCOMPARE(w->grid().bits()[i], QChar('1'));
    }

    void heldButtonMovesReportThePressedCell() {
        // Drag with the button held: every move belongs to the cell pressed.
        doubleClick(w->gridView, cellCentre(40));
        QCOMPARE(w->state().paint.continuous, 1);
        sendMouse(w->gridView, QEvent::MouseButtonPress, cellCentre(50), Qt::LeftButton,
                  Qt::LeftButton);
        QCOMPARE(w->state().paint.continuous, 0);
        hover(w->gridView, cellCentre(60), Qt::LeftButton);
        QCOMPARE(w->grid().colour(60), 65536);
    }

    void inversionButton() {
        w->presetButtons[0]->click();
        w->invertButton->click();
        QCOMPARE(w->codeHex(), QString(16, 'f'));
        w->invertButton->click();
        QCOMPARE(w->codeHex(), QString(16, '0'));
    }

    void presetButtonClearsThePattern() {
        click(w->gridView, cellCentre(0));
        w->presetButtons[7]->click();
        QCOMPARE(w->grid().colour(0), 65536);
        QCOMPARE(w->codeHex(), QString(256, '0'));
        w->presetButtons[0]->click();
        QCOMPARE(w->codeText(), QStringLiteral("db 00h,00h,00h,00h,00h,00h,00h,00h"));
    }

    void colourModeCycle() {
        const std::array<std::array<int, 3>, 3> values = {{{1, 1, 0}, {1, 1, 1}, {1, 0, 0}}};
        const QStringList labels = {QStringLiteral("双色"), QStringLiteral("三色"),
                                    QStringLiteral("单色")};
        for (int step = 0; step < 3; ++step) {
            clickWidget(step == 1 ? static_cast<QWidget*>(w->colourSwatch)
                                  : static_cast<QWidget*>(w->colourModeLabel));
            QCOMPARE(w->colourModeLabel->text(), labels[step]);
            for (int s = 0; s < 3; ++s)
                QCOMPARE(w->colourSwitches[s]->value(), values[step][s]);
        }
        QVERIFY(!w->colourSwitches[2]->isEnabled());
        // In "双色" a green cell gives 0, and inversion makes it red.
        clickWidget(w->colourModeLabel);
        w->colourSwitches[0]->setValue(0);
        click(w->gridView, cellCentre(0));
        QCOMPARE(w->grid().colour(0), 65280);
        QCOMPARE(w->codeHex().left(2), QStringLiteral("00"));
        w->invertButton->click();
        QCOMPARE(w->grid().colour(0), 255);
    }

    void sizeViewToggles() {
        w->sizeViewButton->click();
        QCOMPARE(w->sizeViewButton->text(), QStringLiteral("内容大小"));
        QCOMPARE(w->preview().box.width(), 64);
        QCOMPARE(w->preview().box.height(), 16);
        QCOMPARE(w->areaHeightSlider->value(), 2);
        w->sizeViewButton->click();
        QCOMPARE(w->sizeViewButton->text(), QStringLiteral("点阵大小"));
        QVERIFY(!w->state().gridSizeView);
    }

    void c51AndAssembly() {
        w->presetButtons[0]->click();
        click(w->gridView, cellCentre(0));
        w->c51Button->click();
        const QString table = QStringLiteral("unsigned char code tab[]={\r\n"
                                             "0x80,0x00,0x00,0x00,0x00,0x00,0x00,0x00};  ");
        QCOMPARE(w->codeText(), table);
        QCOMPARE(w->codeBox->toPlainText(), QString(table).replace("\r\n", "\n"));
        w->c51Button->click();
        QCOMPARE(w->codeText(), table);
        QCOMPARE(w->codeHex(), QStringLiteral("8000000000000000"));
        w->assemblyButton->click();
        QCOMPARE(w->codeText(), QStringLiteral("db 80h,00h,00h,00h,00h,00h,00h,00h"));
    }

    void clickInTheCodeBoxCopies() {
        w->presetButtons[0]->click();
        clickWidget(w->codeBox->viewport());
        QCOMPARE(platform->clipboard, QStringList{w->codeText()});
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages[0].text, QStringLiteral("本代码已经成功复制到剪贴板！"));
        QCOMPARE(platform->messages[0].title, pages::productName());
    }

    void progressBox() {
        const int track = w->progressLabels[0]->width();
        w->progress(QStringLiteral("甲"), 0);
        QCOMPARE(w->progressLabels[2]->width(), 0);
        w->progress(QStringLiteral("乙"), 0.5);
        QCOMPARE(w->progressLabels[2]->width(), track / 2);
        w->progress(QStringLiteral("丙"), 1.05);
        QVERIFY(w->progressLabels[2]->width() > track);
        QCOMPARE(w->progressLabels[1]->text(), QStringLiteral("丙"));
        QVERIFY(!w->progressBox->isVisible());
    }

    void panelButtons() {
        w->firmwarePanelButton->click();
        w->firmwarePanelButton->click();
        QVERIFY(w->firmwarePanel->isVisible());
        w->firmwareCloseButton->click();
        QVERIFY(!w->firmwarePanel->isVisible());
        w->firmwareCloseButton->click();
        QVERIFY(!w->firmwarePanel->isVisible());
        w->downloadPanelButton->click();
        QVERIFY(w->downloadPanel->isVisible());
    }

    void tooltipsOfTheControls() {
        QCOMPARE(CellGrid::tooltip(0), QStringLiteral("单击改变颜色！双击连续更改！0"));
        QCOMPARE(
            w->layoutButtons[3]->toolTip(),
            QStringLiteral("左右组成字节，自上而下按左右顺序生成全部连续代码，用于滚动显示。"));
        QCOMPARE(w->areaHeightSlider->toolTip(), QStringLiteral("字体大小"));
        QCOMPARE(w->downloadButtons[4]->text(), QStringLiteral("关　闭"));
        // Control arrays: one name, addressed by index.
        const auto presets = w->findChildren<QPushButton*>(QStringLiteral("Command10"));
        QCOMPARE(presets.size(), 12);
        for (QPushButton* b : presets)
            QCOMPARE(b, w->presetButtons[b->property("index").toInt()]);
        QCOMPARE(w->gridView->objectName(), QStringLiteral("Label10"));
        QCOMPARE(w->fontSizeSlider->objectName(), QStringLiteral("Slider1"));
        QCOMPARE(w->fontSizeSlider->property("index").toInt(), 3);
    }
};

QTEST_MAIN(TestForm1Grid)
#include "tst_form1_grid.moc"
