// The real main window: segments, text rendering, pictures and the four layouts.
#include "codegen/codetext.h"
#include "render/picture.h"
#include "render/sampling.h"
#include "ui/clicklabel.h"
#include "ui/form1.h"
#include "ui/gridwidget.h"
#include "ui/linebox.h"
#include "windowdriver.h"
#include "windowtest.h"
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>
#include <memory>

using namespace led;
using namespace led::test;

namespace {
const QString kFixtures = QStringLiteral(LEDDOT_RENDER_FIXTURES);

// Dot (x, y) of a picture placed at (dx, dy) over the backdrop: lit when its red is above 128.
bool pictureDot(const QImage& img, int x, int y, int dx = 0, int dy = 0) {
    const int px = x - dx, py = y - dy;
    if (px < 0 || py < 0 || px >= img.width() || py >= img.height())
        return false;
    return qRed(img.pixel(px, py)) > 128;
}
} // namespace

class TestForm1Content : public WindowTest {
    Q_OBJECT

  private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void segmentTabs() {
        const QString t2 = w->state().segmentTexts[1];
        clickWidget(w->segmentTabs[1]);
        QCOMPARE(w->state().segment, 1);
        QCOMPARE(w->segmentTextBox->text(), t2);
        QCOMPARE(w->segmentTabs[1]->palette().color(QPalette::Window), QColor(255, 100, 100));
        QCOMPARE(w->segmentTabs[0]->palette().color(QPalette::Window), QColor(100, 255, 100));
        typeText(QStringLiteral("汉字AB"));
        QCOMPARE(w->state().segmentTexts[1], QStringLiteral("汉字AB"));
        QCOMPARE(w->caption(w->textContentLabel), QStringLiteral("文字预览：\r（4字）"));
        clickWidget(w->segmentTabs[0]);
        clickWidget(w->segmentTabs[1]);
        QCOMPARE(w->segmentTextBox->text(), QStringLiteral("汉字AB"));
        typeText(QString());
        QCOMPARE(w->caption(w->textContentLabel), QStringLiteral("文字预览：\r（0字）"));
    }

    void editPanelKeepsLineBreaks() {
        clickWidget(w->segmentTextBox->viewport());
        QVERIFY(w->editPanel->isVisible());
        QCOMPARE(w->editTextBox->toPlainText(), w->segmentTextBox->text());
        w->editTextBox->clear();
        typeChars(w->editTextBox, QStringLiteral("中"));
        QTest::keyClick(w->editTextBox, Qt::Key_Return);
        typeChars(w->editTextBox, QStringLiteral("文"));
        QCOMPARE(w->state().segmentTexts[0], QStringLiteral("中\r\n文"));
        QCOMPARE(w->segmentTextBox->text(), QStringLiteral("中\n文"));
        QCOMPARE(w->editCountLabel->text(), QStringLiteral("当前输入共 4 字！"));
        QCOMPARE(w->preview().labelSize.height(), 2 * 16); // two lines rendered
        w->editOkButton->click();
        QVERIFY(!w->editPanel->isVisible());
        QVERIFY(platform->messages.isEmpty());
    }

    void editPanelStaysWithItsSegment() {
        clickWidget(w->segmentTabs[2]);
        const QString third = w->state().segmentTexts[2];
        const QString fifth = w->state().segmentTexts[4];
        clickWidget(w->segmentTextBox->viewport());
        QVERIFY(w->editPanel->isVisible());
        QCOMPARE(w->editPanel->title(), QStringLiteral("修改段3的文字"));
        // Another tab cannot be chosen under the open panel.
        clickWidget(w->segmentTabs[4]);
        QCOMPARE(w->state().segment, 2);
        QVERIFY(w->editPanel->isVisible());
        w->editTextBox->clear();
        typeChars(w->editTextBox, QStringLiteral("新字"));
        QCOMPARE(w->state().segmentTexts[2], QStringLiteral("新字"));
        QCOMPARE(w->state().segmentTexts[4], fifth);
        w->editOkButton->click();
        QVERIFY(!w->editPanel->isVisible());
        // Closed, the tabs work again and the panel names the new segment.
        clickWidget(w->segmentTabs[4]);
        QCOMPARE(w->state().segment, 4);
        QCOMPARE(w->segmentTextBox->text(), fifth);
        clickWidget(w->segmentTextBox->viewport());
        QCOMPARE(w->editPanel->title(), QStringLiteral("修改段5的文字"));
        QVERIFY(third != QStringLiteral("新字"));
    }

    void openingAPatternClosesTheEditPanel() {
        const QString file = path(QStringLiteral("p.led"));
        QVERIFY(writeAll(file, "\"0|db 18h|one|two|||||||0\"\r\n"));
        clickWidget(w->segmentTabs[1]);
        clickWidget(w->segmentTextBox->viewport());
        platform->paths.push_back(file);
        w->openButton->click();
        QVERIFY(!w->editPanel->isVisible());
        QCOMPARE(w->state().segment, 0);
        QVERIFY(w->segmentTabs[1]->isEnabled());
        QCOMPARE(w->state().segmentTexts[1], QStringLiteral("two"));
    }

    void lengthNotice_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("notice");
        QTest::newRow("100") << 100 << false;
        QTest::newRow("101") << 101 << true;
    }
    void lengthNotice() {
        QFETCH(int, length);
        QFETCH(bool, notice);
        clickWidget(w->segmentTextBox->viewport());
        w->editTextBox->setPlainText(QString(length, QChar(0x5b57)));
        w->editOkButton->click();
        QCOMPARE(platform->messages.size(), notice ? 1 : 0);
        if (notice)
            QVERIFY(platform->messages[0].text.startsWith(QStringLiteral("请留意产品字数限制")));
        QCOMPARE(w->state().segmentTexts[0].size(), length); // nothing is cut
    }

    void runReportsSizeAndColours() {
        typeText(QStringLiteral("中"));
        QCOMPARE(w->caption(w->sizeLineLabel), QStringLiteral("宽:16;高:16;字体大小:12"));
        QCOMPARE(w->colourSwatch->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(w->areaHeightSlider->value(), 2);
        // White text gives a grey mode label.
        clickWidget(w->colourModeLabel);
        clickWidget(w->colourModeLabel);
        QCOMPARE(w->colourSwatch->palette().color(QPalette::Window), QColor(255, 255, 255));
        QCOMPARE(w->colourModeLabel->palette().color(QPalette::WindowText), QColor(128, 128, 128));
        // The height slider changes only the heights.
        const int width = w->preview().box.width();
        w->areaHeightSlider->setValue(5);
        QCOMPARE(w->areaHeightLabel->text(), QStringLiteral("40"));
        QCOMPARE(w->preview().box.height(), 40);
        QCOMPARE(w->preview().box.width(), width);
        QCOMPARE(w->previewImage().height(), 40);
    }

    void textSamplesIntoEveryLayout_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("摇摇棒") << 0;
        QTest::newRow("旋转点阵") << 1;
        QTest::newRow("条形单帧") << 2;
        QTest::newRow("条形点阵") << 3;
    }
    void textSamplesIntoEveryLayout() {
        QFETCH(int, button);
        typeText(QStringLiteral("点阵显示屏测试文字"));
        w->layoutButtons[button]->click();
        QCOMPARE(w->state().orientation, ByteOrientation(button / 2));
        QCOMPARE(w->state().extent, Extent(button % 2));
        SamplingParams p;
        p.width = w->previewImage().width();
        p.height = w->previewImage().height();
        p.wholeContent = button % 2;
        p.rowBytes = button >= 2;
        const QString bits = sampleBits(w->previewImage(), p);
        QVERIFY(bits.contains('1'));
        QCOMPARE(w->codeHex(), hexFromBits(bits));
        QCOMPARE(w->codeText(), dbTextFromHex(w->codeHex()));
        // The grid shows the first frame, numbered for the layout.
        QCOMPARE(w->grid().bits(), bits.left(1024).leftJustified(1024, '0'));
        QCOMPARE(w->grid().colour(bits.indexOf('1')), 255);
        QCOMPARE(w->grid().colour(bits.indexOf('0')), 0);
        QVERIFY(!w->progressBox->isVisible());
        QCOMPARE(w->progressLabels[1]->text(), QStringLiteral("正在生成代码！请稍候……"));
        QVERIFY(w->progressLabels[2]->width() > w->progressLabels[0]->width());
        // 9 characters of 16 dots: the whole content, or a frame of 64 columns plus one.
        const int columns = button % 2 ? 9 * 16 + 1 : 65;
        const int bytes = button >= 2 ? (button % 2 ? 19 * 16 : 9 * 16) : columns * 2;
        QCOMPARE(w->codeHex().size(), bytes * 2);
    }

    void emptyTextSamplesOneEmptyColumn() {
        typeText(QString());
        QCOMPARE(w->previewImage().width(), 0);
        w->layoutButtons[1]->click(); // column bytes: one column of 16 rows past the empty content
        QCOMPARE(w->codeHex(), QStringLiteral("0000"));
        w->layoutButtons[3]->click(); // row bytes: one band of 16 rows
        QCOMPARE(w->codeHex(), QString(32, '0'));
    }

    void moreThan4096BitsPaintOnly4096Cells() {
        w->presetButtons[11]->click();
        w->fontSizeSlider->setValue(24); // 32 dots high
        typeText(QString(10, QChar(0x4e2d)));
        w->layoutButtons[1]->click();
        QCOMPARE(w->previewImage().width(), 320);
        QCOMPARE(w->codeHex().size(), 321 * 32 / 4);
        QCOMPARE(w->grid().bits().size(), 4096);
        QCOMPARE(hexFromBits(w->grid().bits()), w->codeHex().left(1024));
    }

    void colourWithoutRedGivesNoDots() {
        typeText(QStringLiteral("中文"));
        clickWidget(w->colourModeLabel);   // 双色: sliders 1, 1, 0
        w->colourSwitches[0]->setValue(0); // green text
        w->layoutButtons[3]->click();
        QVERIFY(!w->codeHex().contains(QRegularExpression("[1-9a-f]")));
        w->colourSwitches[0]->setValue(1); // yellow
        w->layoutButtons[3]->click();
        QVERIFY(w->codeHex().contains(QRegularExpression("[1-9a-f]")));
    }

    void arrowsMoveTheText() {
        typeText(QStringLiteral("中"));
        w->layoutButtons[1]->click();
        const QString before = w->codeHex();
        for (int i = 0; i < 3; ++i)
            w->placementButtons[3]->click();
        QCOMPARE(w->preview().labelPos.x(), 3);
        w->layoutButtons[1]->click();
        // Column bytes of 16 rows: 2 bytes a column, 3 empty columns in front.
        QCOMPARE(w->codeHex().left(12), QString(12, '0'));
        QCOMPARE(w->codeHex().mid(12, 26), before.left(26));
    }

    void fontSizeButtonsStopAtTheLimits() {
        w->fontSizeSlider->setValue(51);
        w->placementButtons[4]->click();
        QCOMPARE(w->fontSizeSlider->value(), 51);
        w->fontSizeSlider->setValue(6);
        w->placementButtons[5]->click();
        QCOMPARE(w->fontSizeSlider->value(), 6);
        w->placementButtons[4]->click();
        QCOMPARE(w->fontSizeSlider->value(), 7);
        QCOMPARE(w->preview().pointSize, 7);
    }

    // Each open dialog starts in the folder of the last file chosen, offering that file only
    // when it is of its own kind.
    void openDialogsStartInTheLastFolder() {
        platform->paths.push_back(path("a.led"));
        w->saveButton->click();
        const QString bmp = kFixtures + QStringLiteral("/sample.bmp");
        platform->paths.push_back(bmp);
        w->placementButtons[6]->click(); // 打开图片
        QCOMPARE(platform->dialogs.last().startPath, QFileInfo(path("a.led")).absolutePath());
        QVERIFY(w->state().pictureShown);
        w->placementButtons[6]->click(); // 关闭图片
        w->placementButtons[6]->click(); // cancelled
        QCOMPARE(platform->dialogs.last().startPath, bmp);
        w->openButton->click(); // cancelled
        QCOMPARE(platform->dialogs.last().startPath, QFileInfo(bmp).absolutePath());
    }

    void pictureSamplesWherePlaced() {
        const QString bmp = kFixtures + QStringLiteral("/sample.bmp");
        const QImage img = loadPicture(bmp);
        QVERIFY(!img.isNull());
        platform->paths.push_back(bmp);
        w->placementButtons[6]->click();
        QCOMPARE(platform->dialogs.size(), 1);
        // Every picture first, and preselected; then each kind, then every file.
        QCOMPARE(platform->dialogs[0].filter,
                 QStringLiteral(
                     "所有图片 (*.bmp;*.jpg;*.jpeg;*.gif;*.png)|*.bmp;*.jpg;*.jpeg;*.gif;*.png|"
                     "BMP 图片 (*.bmp)|*.bmp|JPG 图片 (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
                     "GIF 图片 (*.gif)|*.gif|PNG 图片 (*.png)|*.png|所有文件 (*.*)|*.*"));
        QCOMPARE(platform->dialogs[0].filterIndex, 1);
        QVERIFY(w->state().pictureShown);
        QCOMPARE(w->placementButtons[6]->text(), QStringLiteral("关闭图片"));
        QCOMPARE(w->preview().pictureRect.width(), double(img.width()));
        QCOMPARE(w->lastDialogPath(), bmp);

        for (int dx : {0, 1}) {
            if (dx)
                w->placementButtons[3]->click();
            w->layoutButtons[1]->click();
            // Whole content of a picture: as wide as the picture control, plus one column. The
            // box has the picture's size, so a column moved past its edge is cut, as the text is.
            QCOMPARE(w->previewImage().size(), img.size());
            QString expected;
            for (int x = 0; x <= img.width(); ++x)
                for (int y = 0; y < 16; ++y)
                    expected += x < img.width() && pictureDot(img, x, y, dx) ? '1' : '0';
            QCOMPARE(w->codeHex(), hexFromBits(expected));
        }
        // Closing returns to the text.
        w->placementButtons[6]->click();
        QVERIFY(!w->state().pictureShown);
        QCOMPARE(w->placementButtons[6]->text(), QStringLiteral("打开图片"));
        QCOMPARE(w->preview().pictureRect.left(), 0.0);
    }

    void pictureScaling() {
        platform->paths.push_back(kFixtures + QStringLiteral("/sample.jpg"));
        w->placementButtons[6]->click();
        const double width = w->preview().pictureRect.width(),
                     height = w->preview().pictureRect.height();
        w->placementButtons[4]->click();
        QCOMPARE(w->preview().pictureRect.width(), width * 1.05);
        QCOMPARE(w->preview().pictureRect.height(), height * 1.05);
        w->placementButtons[5]->click();
        QCOMPARE(w->preview().pictureRect.width(), width * 1.05 * 0.9);
    }

    void refusedPictureLeavesTextModeAlone_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("not a picture") << "broken.gif";
        QTest::newRow("cut bmp") << "cut.bmp";
        QTest::newRow("cut jpg") << "cut.jpg";
        QTest::newRow("cut gif") << "cut.gif";
        QTest::newRow("missing") << "no-such.bmp";
    }
    void refusedPictureLeavesTextModeAlone() {
        QFETCH(QString, file);
        // A picture shown once before, then the text again.
        platform->paths.push_back(kFixtures + QStringLiteral("/twoframes.gif"));
        w->placementButtons[6]->click();
        w->placementButtons[6]->click();
        w->layoutButtons[1]->click();
        const QImage textPreview = w->previewImage();
        const QString code = w->codeHex();
        const QString text = w->segmentTextBox->text();

        const QString refused = kFixtures + u'/' + file;
        platform->paths.push_back(refused);
        w->placementButtons[6]->click();
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages[0].text.contains(refused));
        QVERIFY(!w->state().pictureShown);
        QCOMPARE(w->placementButtons[6]->text(), QStringLiteral("打开图片"));
        QCOMPARE(w->segmentTextBox->text(), text);
        QCOMPARE(w->previewImage(), textPreview);
        // The next layout button samples the text, not an empty backdrop.
        w->layoutButtons[1]->click();
        QCOMPARE(w->codeHex(), code);
    }

    void cancelledPictureDialogShowsTheBackdrop() {
        w->placementButtons[6]->click();
        QVERIFY(w->state().pictureShown);
        const QImage img = w->previewImage();
        QCOMPARE(img.pixel(0, 0), qRgb(64, 64, 64));
        w->layoutButtons[1]->click();
        QVERIFY(!w->codeHex().contains(QRegularExpression("[1-9a-f]")));
    }
};

QTEST_MAIN(TestForm1Content)
#include "tst_form1_content.moc"
