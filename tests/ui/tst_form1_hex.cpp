// The real main window: the firmware panel and its HEX files.
#include "codegen/codetext.h"
#include "core/codelayouts.h"
#include "hex/firmwarechecks.h"
#include "hex/intelhex.h"
#include "ui/clicklabel.h"
#include "ui/form1.h"
#include "ui/gridwidget.h"
#include "ui/linebox.h"
#include "ui/pages.h"
#include "windowdriver.h"
#include "windowtest.h"
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace led;
using namespace led::test;

namespace {
const QString kHexFilter = QStringLiteral("HEX 机器码文件 (*.hex)|*.hex|所有文件 (*.*)|*.*");

} // namespace

class TestForm1Hex : public WindowTest {
    Q_OBJECT

  private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void panelTexts() {
        w->firmwarePanelButton->click();
        QVERIFY(w->firmwarePanel->isVisible());
        QCOMPARE(
            w->noteLabels[1]->text(),
            QStringLiteral("以下机器码文件可以滚动显示广告内容！请事先确保硬件原理图相匹配！"));
        QCOMPARE(
            w->noteLabels[0]->text(),
            QStringLiteral("如果产品中已经有烧录商业机器码程序，请不要使用本程序，一切后果自负！"));
        for (int k = 0; k < 5; ++k) {
            const int i = Form1::firmwareTitleIndex(k); // the receiving strip: Label11(8)
            QCOMPARE(w->firmwareKindButtons[k]->text(), QStringLiteral("生成HEX文件"));
            QCOMPARE(w->noteLabels[i]->toolTip(), QStringLiteral("点击查看详情"));
            QCOMPARE(w->noteLabels[i]->text(), pages::kindTitle(firmwareKindAt(k)));
            QVERIFY(w->noteLabels[i]->font().bold());
            // one row a kind, top to bottom; the fifth below the four fixed ones
            QCOMPARE(w->noteLabels[i]->y(), w->firmwareKindButtons[k]->y());
            if (k > 0)
                QVERIFY(w->firmwareKindButtons[k]->y() > w->firmwareKindButtons[k - 1]->y());
        }
        QCOMPARE(Form1::firmwareTitleIndex(4), 8);
        QVERIFY(w->noteLabels[0]->y() > w->firmwareKindButtons[4]->y());
        QCOMPARE(w->firmwareCloseButton->text(), QStringLiteral("关  闭"));
    }

    void kindButtonSwitchesTheLayoutAndWrites_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("layout");
        QTest::newRow("kind 0") << 0 << 0;
        QTest::newRow("kind 1") << 1 << 0;
        QTest::newRow("kind 2") << 2 << 1;
        QTest::newRow("kind 3") << 3 << 1;
        QTest::newRow("kind 4") << 4 << 1;
    }
    void kindButtonSwitchesTheLayoutAndWrites() {
        QFETCH(int, kind);
        QFETCH(int, layout);
        typeText(QStringLiteral("点阵显示屏的固件测试")); // wide enough for every kind
        w->layoutButtons[0]->click();                     // 摇摇棒: one frame of column bytes
        w->firmwarePanelButton->click();
        const QString path = dir->filePath(QStringLiteral("fw.hex"));
        platform->paths.push_back(path);
        w->firmwareKindButtons[kind]->click();
        QCOMPARE(w->state().orientation, ByteOrientation(layout));
        QCOMPARE(w->state().extent, Extent(1));
        QCOMPARE(platform->dialogs.size(), 1);
        QCOMPARE(platform->dialogs[0].filter, kHexFilter);
        QVERIFY(platform->dialogs[0].confirmOverwrite);
        const HexBuild build = buildFirmwareHex(firmwareKindAt(kind), w->codeHex());
        QVERIFY(build.ok);
        QCOMPARE(readAll(path), (build.text + QStringLiteral("\r\n")).toLatin1());
        QVERIFY(platform->messages.isEmpty());
        // No box: the panel comes back saying what was written, and that the code box now
        // holds the kind's layout (摇摇棒 before, so every kind switched it).
        QVERIFY(w->firmwarePanel->isVisible());
        QCOMPARE(w->firmwareResultLabel->text(),
                 QStringLiteral("已生成“%1”的HEX文件：fw.hex\n代码框已改为这种硬件需要的“%2”代码。")
                     .arg(pages::kindTitle(firmwareKindAt(kind)),
                          layoutCaption(firmwareLayoutButton(firmwareKindAt(kind)))));
    }

    // Dots drawn after the last sampling: the button asks whether to burn them or the content.
    void drawingOrContent_data() {
        QTest::addColumn<int>("sampledWith"); // layout button of the last sampling
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("answer");
        QTest::newRow("content, the default") << 3 << 2 << int(MsgAnswer::Yes);
        QTest::newRow("drawing, same layout") << 3 << 2 << int(MsgAnswer::No);
        QTest::newRow("drawing, column to row bytes") << 0 << 3 << int(MsgAnswer::No);
        QTest::newRow("drawing, row to column bytes") << 2 << 0 << int(MsgAnswer::No);
        QTest::newRow("cancel") << 3 << 2 << int(MsgAnswer::Cancel);
    }
    void drawingOrContent() {
        QFETCH(int, sampledWith);
        QFETCH(int, kind);
        QFETCH(int, answer);
        typeText(QStringLiteral("点阵"));
        w->layoutButtons[kind < 2 ? 1 : 3]->click();
        const QString contentHex = w->codeHex();
        w->layoutButtons[sampledWith]->click();
        const GridWidget* grid = w->gridView;
        // Two dots where the text leaves none: row 0, columns 60 and 63.
        for (int c : {60, 63}) {
            const int cell = w->grid().indexAt(0, c);
            // A dot that sampling left black takes two presses.
            while (w->grid().colour(cell) != 255)
                click(w->gridView, grid->cellRect(cell).center());
        }
        const QString drawn = w->grid().bits();
        const QString path = dir->filePath(QStringLiteral("fw.hex"));
        platform->answers.push_back(MsgAnswer(answer));
        platform->paths.push_back(path);
        w->firmwarePanelButton->click();
        w->firmwareKindButtons[kind]->click();
        // Then, perhaps, what the kind cannot show of the data (answered OK).
        QVERIFY(!platform->messages.isEmpty());
        QCOMPARE(platform->messages[0].buttons, MsgButtons::ContentGridCancel);
        QVERIFY(platform->messages[0].text.startsWith(
            QStringLiteral("点阵上的图案是在上次取点之后画的。\r\r")));
        if (answer == int(MsgAnswer::Cancel)) {
            QCOMPARE(platform->messages.size(), 1);
            QVERIFY(!QFile::exists(path));
            QCOMPARE(platform->dialogs.size(), 0);
            QCOMPARE(w->grid().bits(), drawn);
            return;
        }
        QVERIFY(QFile::exists(path));
        QCOMPARE(w->state().orientation, ByteOrientation(kind < 2 ? 0 : 1));
        QCOMPARE(w->state().extent, Extent(1));
        if (answer == int(MsgAnswer::Yes)) {
            QCOMPARE(w->codeHex(), contentHex);
        } else {
            // The drawing, dot for dot, read in the kind's byte order.
            QCOMPARE(w->grid().orientation(), ByteOrientation(kind < 2 ? 0 : 1));
            for (int c : {60, 63})
                QCOMPARE(w->grid().colour(w->grid().indexAt(0, c)), 255);
            if (w->grid().orientation() == ByteOrientation(sampledWith >= 2 ? 1 : 0))
                QCOMPARE(w->grid().bits(), drawn);
            QCOMPARE(w->codeHex(), hexFromBits(w->grid().bits()));
        }
        QCOMPARE(
            readAll(path),
            (buildFirmwareHex(firmwareKindAt(kind), w->codeHex()).text + u"\r\n"_qs).toLatin1());
    }

    void cancelledDialogStillSwitchesTheLayout() {
        w->layoutButtons[0]->click();
        w->firmwarePanelButton->click();
        w->firmwareKindButtons[2]->click();
        QCOMPARE(platform->dialogs.size(), 1);
        QCOMPARE(w->state().orientation, ByteOrientation(1));
        QCOMPARE(w->state().extent, Extent(1));
        QVERIFY(platform->messages.isEmpty());
        // Without a word the switch would go unseen: the panel says it.
        QVERIFY(w->firmwarePanel->isVisible());
        QCOMPARE(w->firmwareResultLabel->text(),
                 QStringLiteral("没有生成HEX文件。\n代码框已改为这种硬件需要的“条形点阵”代码。"));
    }

    // The same layout again: the file is confirmed, and no switch is told of.
    void sameLayoutIsNotToldOf() {
        typeText(QStringLiteral("欢迎光临"));
        w->layoutButtons[3]->click(); // 条形点阵
        const QString before = w->codeHex();
        platform->paths.push_back(path(QStringLiteral("strip.hex")));
        w->firmwarePanelButton->click();
        w->firmwareKindButtons[3]->click();
        QCOMPARE(w->codeHex(), before);
        QCOMPARE(w->firmwareResultLabel->text(),
                 QStringLiteral("已生成“%1”的HEX文件：strip.hex")
                     .arg(pages::kindTitle(FirmwareKind::PanelStrip)));
    }

    // The save dialog names the kind, and offers each kind a file of its own: the one it was
    // written to last, else one named after the pattern file and the kind, beside it.
    void hexDialogPerKind() {
        const QString led = path(QStringLiteral("small.led"));
        platform->paths.push_back(led);
        w->saveButton->click();
        w->layoutButtons[3]->click();
        const QString chosen = path(QStringLiteral("my strip.hex"));
        for (const QString& p : {chosen, QString(), QString()})
            platform->paths.push_back(p);
        w->firmwarePanelButton->click();
        w->firmwareKindButtons[2]->click();    // written to the name chosen
        w->firmwareKindButtons[3]->click();    // cancelled
        w->firmwareKindButtons[2]->click();    // cancelled
        QCOMPARE(platform->dialogs.size(), 4); // the pattern's, then three
        const auto& d = platform->dialogs;
        QCOMPARE(d[1].title, QStringLiteral("保存HEX文件：3.75毫米条形屏（可级联加长）"));
        QCOMPARE(d[1].startPath, path(QStringLiteral("small_3.75毫米条形屏.hex")));
        QCOMPARE(d[2].title, QStringLiteral("保存HEX文件：5毫米单面板条形屏（可级联）"));
        QCOMPARE(d[2].startPath, path(QStringLiteral("small_5毫米条形屏.hex")));
        QCOMPARE(d[3].startPath, chosen);
        // An untitled pattern: named as the program names it, beside the file chosen last.
        closeWindow();
        openWindow();
        platform->paths.push_back(QString());
        w->firmwarePanelButton->click();
        w->firmwareKindButtons[0]->click();
        QCOMPARE(platform->dialogs.last().startPath, QStringLiteral("未命名_立体旋转屏.hex"));
    }

    // The caption's current file is the pattern file that 保存 writes, never a HEX file (or a
    // picture) chosen since.
    void captionNamesOnlyThePatternFile() {
        const auto captionAfterHex = [this] {
            platform->paths.push_back(path(QStringLiteral("fw.hex")));
            w->firmwarePanelButton->click();
            w->firmwareKindButtons[2]->click();
            for (int t = 0; t < 6; ++t)
                w->tick();
            return w->windowTitle();
        };
        QCOMPARE(captionAfterHex(), QStringLiteral("当前文件："));
        QVERIFY(QFile::exists(path(QStringLiteral("fw.hex"))));
        const QString led = path(QStringLiteral("x.led"));
        platform->paths.push_back(led);
        w->saveButton->click();
        for (int t = 0; t < 4; ++t)
            w->tick();
        QCOMPARE(captionAfterHex(), QStringLiteral("当前文件：") + led);
    }

    // A reopened design burns as it was saved, not its text drawn again at another size: the
    // file keeps no font or size. The question names the file and offers the grid first.
    void reopenedDesignBurnsAsSaved() {
        typeText(QStringLiteral("欢迎光临 新年快乐 2027"));
        for (int i = 0; i < 3; ++i)
            w->placementButtons[5]->click(); // 小: 9 pt
        QCOMPARE(w->fontSizeSlider->value(), 9);
        w->layoutButtons[3]->click(); // 条形点阵
        const QString led = path(QStringLiteral("small.led"));
        platform->paths.push_back(led);
        w->saveAsButton->click();
        QVERIFY(QFile::exists(led));
        const QString saved = w->grid().bits(); // row bytes, as 条形点阵 numbers them

        // Another run of the program opens it and builds the 3.75 mm strip's file.
        RecorderPlatform second;
        Form1 again(second);
        again.show();
        second.paths.push_back(led);
        again.openButton->click();
        QCOMPARE(again.grid().bits(), saved);
        const QString hex = path(QStringLiteral("small.hex"));
        second.paths.push_back(hex);
        second.answers.push_back(MsgAnswer::Yes); // Enter: the first button
        again.firmwarePanelButton->click();
        again.firmwareKindButtons[2]->click();
        QCOMPARE(second.messages.size(), 1);
        const ShownMessage& asked = second.messages[0];
        QCOMPARE(asked.buttons, MsgButtons::GridContentCancel);
        QVERIFY2(
            asked.text.startsWith(QStringLiteral("点阵上的图案来自打开的图案文件“small.led”。")),
            qPrintable(asked.text));
        QVERIFY2(asked.text.contains(QStringLiteral("图案文件不保存字体和字号")),
                 qPrintable(asked.text));
        QVERIFY(asked.text.contains(QStringLiteral("字号12")));
        QCOMPARE(readAll(hex),
                 (buildFirmwareHex(FirmwareKind::NarrowStrip, hexFromBits(saved)).text + u"\r\n"_qs)
                     .toLatin1());
        QCOMPARE(again.grid().bits(), saved);
        QCOMPARE(again.state().extent, Extent::Whole);
    }

    void otherRowCountsAskFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("stop") << int(MsgAnswer::Cancel);
        QTest::newRow("go on") << int(MsgAnswer::Ok);
    }
    void otherRowCountsAskFirst() {
        QFETCH(int, answer);
        w->presetButtons[2]->click(); // 8 rows
        const ByteOrientation layoutBefore = w->state().orientation;
        const Extent spanBefore = w->state().extent;
        const QString path = dir->filePath(QStringLiteral("eight.hex"));
        platform->answers.push_back(MsgAnswer(answer));
        platform->paths.push_back(path);
        w->firmwarePanelButton->click();
        w->firmwareKindButtons[3]->click();
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages[0].text.contains(QStringLiteral("16行")));
        QCOMPARE(platform->messages[0].buttons, MsgButtons::OkCancel);
        const bool goOn = answer == int(MsgAnswer::Ok);
        QCOMPARE(QFile::exists(path), goOn);
        QCOMPARE(platform->dialogs.size(), goOn ? 1 : 0);
        if (!goOn) {
            QCOMPARE(w->state().orientation, layoutBefore);
            QCOMPARE(w->state().extent, spanBefore);
        }
    }

    void dataPastTheLastAddressIsRefused() {
        // 2,100 characters of 16 dots, 2 bytes a column: more than 4,056 records.
        w->segmentTextBox->setText(QString(2100, QChar(0x4e2d))); // pasted in one go
        w->firmwarePanelButton->click();
        platform->answers.push_back(MsgAnswer::Ok); // past the chip's memory: go on
        w->firmwareKindButtons[0]->click();
        QVERIFY(w->codeHex().size() / 2 > 4056 * 16);
        QCOMPARE(platform->dialogs.size(), 0);
        QCOMPARE(platform->messages.size(), 2);
        QVERIFY(platform->messages[1].text.contains(QString::number(w->codeHex().size() / 2)));
    }

    // Content that a kind will not show as expected: the window names the
    // limit and asks, like the 16-row question.
    void contentTheHardwareCannotShowAsksFirst_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<int>("answer");
        const QString wide(120, QChar(0x4e2d)); // 120 characters: about 1,900 columns
        QTest::newRow("kind 0, shorter than the window, stop")
            << 0 << QStringLiteral("欢迎") << QStringLiteral("64列") << int(MsgAnswer::Cancel);
        QTest::newRow("kind 0, shorter than the window, go on")
            << 0 << QStringLiteral("欢迎") << QStringLiteral("64列") << int(MsgAnswer::Ok);
        QTest::newRow("kind 0, past the 89C51")
            << 0 << wide << QStringLiteral("1663列") << int(MsgAnswer::Cancel);
        QTest::newRow("kind 1, narrower than a turn")
            << 1 << QStringLiteral("中国") << QStringLiteral("128列") << int(MsgAnswer::Ok);
        QTest::newRow("kind 2, past the AT89C51")
            << 2 << wide << QStringLiteral("215个") << int(MsgAnswer::Cancel);
        QTest::newRow("kind 3, past the AT89C51")
            << 3 << wide << QStringLiteral("AT89C51") << int(MsgAnswer::Ok);
        QTest::newRow("kind 4, past a segment")
            << 4 << wide << QStringLiteral("3584字节") << int(MsgAnswer::Cancel);
    }
    void contentTheHardwareCannotShowAsksFirst() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, limit);
        QFETCH(int, answer);
        w->segmentTextBox->setText(text);
        const QString path = dir->filePath(QStringLiteral("fw.hex"));
        platform->answers.push_back(MsgAnswer(answer));
        platform->paths.push_back(path);
        w->firmwarePanelButton->click();
        w->firmwareKindButtons[kind]->click();
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY2(platform->messages[0].text.contains(limit),
                 qPrintable(platform->messages[0].text));
        QVERIFY(platform->messages[0].text.endsWith(QStringLiteral("\r\r仍然要继续生成吗？")));
        QCOMPARE(platform->messages[0].buttons, MsgButtons::OkCancel);
        const bool goOn = answer == int(MsgAnswer::Ok);
        QCOMPARE(QFile::exists(path), goOn);
        QCOMPARE(platform->dialogs.size(), goOn ? 1 : 0);
        QCOMPARE(w->state().orientation,
                 ByteOrientation(kind < 2 ? 0 : 1)); // the layout is switched either way
    }

    void failedWriteKeepsTheOldFile() {
        QFile plain(dir->filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString bad = dir->filePath(QStringLiteral("plain/fw.hex"));
        platform->paths.push_back(bad);
        w->firmwarePanelButton->click();
        w->firmwareKindButtons[1]->click();
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages[0].text.contains(bad));
    }

    void kindLabelsOpenTheirPages() {
        w->firmwarePanelButton->click();
        for (int k = 0; k < 5; ++k)
            clickWidget(w->noteLabels[Form1::firmwareTitleIndex(k)]);
        QCOMPARE(platform->urls.size(), 5);
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(platform->urls[k], pages::kindPage(firmwareKindAt(k)));
            // The page is one of those shipped (test programs have none beside them).
            const QString shipped = qEnvironmentVariable("LEDDOT_TEST_DATA") +
                                    QStringLiteral("/../../ui/pages/") +
                                    QFileInfo(platform->urls[k].toLocalFile()).fileName();
            QVERIFY2(QFile::exists(shipped), qPrintable(shipped));
        }
    }
};

QTEST_MAIN(TestForm1Hex)
#include "tst_form1_hex.moc"
