// The guide's 快速开始 as a newcomer follows it in the real window: a text typed in the edit
// panel, the size, a layout button, F5, then a HEX file. Only a layout button samples.
#include "core/productinfo.h"
#include "hex/intelhex.h"
#include "sim/simsettings.h"
#include "ui/simulatorwindow.h"
#include "windowtest.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace led;
using namespace led::test;

namespace {
const QString kText = QStringLiteral("欢迎光临 新年快乐 2027");

bool allDark(const QString& hex) {
    return !hex.isEmpty() && hex.count(u'0') == hex.size();
}
} // namespace

class TestForm1QuickStart : public WindowTest {
    Q_OBJECT

    QPushButton* buttonNamed(const QString& caption) {
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }

  private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void fromATextToAHexFile() {
        // As the window starts: 16x64, an empty grid, segment 1's own text in the text box.
        QVERIFY(allDark(w->codeHex()));
        QCOMPARE(w->codeHex().size(), 16 * 64 / 4);
        QCOMPARE(w->segmentTextBox->text(), product::defaultSegmentTexts()[0]);

        // 1. The text box opens "修改段1的文字" on that text; Ctrl+A, a text, "确 定".
        clickWidget(w->segmentTextBox->viewport());
        QVERIFY(w->editPanel->isVisible());
        QCOMPARE(w->editPanel->title(), QStringLiteral("修改段1的文字"));
        QCOMPARE(w->editTextBox->toPlainText(), product::defaultSegmentTexts()[0]);
        QTest::keyClick(w->editTextBox, Qt::Key_A, Qt::ControlModifier);
        typeChars(w->editTextBox, kText);
        QCOMPARE(w->state().segmentTexts[0], kText);
        QCOMPARE(w->editOkButton->text(), QStringLiteral("确 定"));
        w->editOkButton->click();
        QVERIFY(!w->editPanel->isVisible());
        QVERIFY(allDark(w->codeHex())); // typing samples nothing

        // 2. and 3. The size button, then 条形点阵 samples into the grid and the code box.
        QPushButton* size = buttonNamed(QStringLiteral("16x64"));
        QVERIFY(size);
        size->click();
        QPushButton* strip = buttonNamed(QStringLiteral("条形点阵"));
        QVERIFY(strip);
        strip->click();
        const QString sampled = w->codeHex();
        QVERIFY(!allDark(sampled));

        // Only a layout button samples: 大 changes the preview, not the grid or the code, until
        // the button is clicked again; another size clears the grid.
        QPushButton* bigger = buttonNamed(QStringLiteral("大"));
        QVERIFY(bigger);
        bigger->click();
        QCOMPARE(w->codeHex(), sampled);
        strip->click();
        QVERIFY(w->codeHex() != sampled);
        buttonNamed(QStringLiteral("小"))->click();
        buttonNamed(QStringLiteral("16x128"))->click();
        QVERIFY(allDark(w->codeHex()));
        size->click();
        strip->click();
        QCOMPARE(w->codeHex(), sampled);

        // 4. F5 shows the scrolling strip, the display that 条形点阵 is for.
        QCOMPARE(w->simulateButton->text(), QStringLiteral("仿真显示 F5"));
        w->simulateButton->click();
        SimulatorWindow* s = w->simulator();
        QVERIFY(s && s->isVisible());
        QCOMPARE(s->kindBox->currentIndex(), int(sim::DisplayKind::Strip));
        s->close();

        // 5. 生成HEX, then 生成HEX文件 on the strip's row and a file name: no question, the file
        // holds the code the grid shows, and the panel says what was written.
        QCOMPARE(w->firmwarePanelButton->text(), QStringLiteral("生成HEX"));
        w->firmwarePanelButton->click();
        const QString hex = path(QStringLiteral("显示屏.hex"));
        platform->paths.push_back(hex);
        QCOMPARE(w->firmwareKindButtons[2]->text(), QStringLiteral("生成HEX文件"));
        w->firmwareKindButtons[2]->click();
        QVERIFY(platform->messages.isEmpty());
        const HexBuild build = buildFirmwareHex(FirmwareKind::NarrowStrip, sampled);
        QVERIFY(build.ok);
        QCOMPARE(readAll(hex), (build.text + QStringLiteral("\r\n")).toLatin1());
        QVERIFY(w->firmwareResultLabel->text().contains(QStringLiteral("显示屏.hex")));

        // The receiving strip takes the text over the serial line: the panel has the button.
        w->firmwareCloseButton->click();
        QCOMPARE(w->downloadPanelButton->text(), QStringLiteral("使用串口发送数据"));
        w->downloadPanelButton->click();
        QVERIFY(buttonNamed(QStringLiteral("擦除并写入新数据")));
        QVERIFY(buttonNamed(QStringLiteral("擦除并写入新数据"))->isVisible());
    }
};

QTEST_MAIN(TestForm1QuickStart)
#include "tst_form1_quickstart.moc"
