// The real main window: pattern files through the Open, Save and Save as buttons.
#include "files/patternfile.h"
#include "ui/clicklabel.h"
#include "ui/form1.h"
#include "ui/gridwidget.h"
#include "ui/linebox.h"
#include "windowdriver.h"
#include "windowtest.h"
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace led;
using namespace led::test;

namespace {
const QString kFilter = QStringLiteral("LED点阵 Files (*.led)|*.led|All Files(*.*)|*.*");

} // namespace

class TestForm1Files : public WindowTest {
    Q_OBJECT

    void press(int cell) { click(w->Label10, w->Label10->cellRect(cell).center()); }

  private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void firstSaveAsksThenSavesWithoutDialog() {
        w->Command10[0]->click();
        press(1);
        platform->paths.push_back(path("a.led"));
        w->Command2->click();
        QCOMPARE(platform->dialogs.size(), 1);
        QVERIFY(platform->dialogs[0].save);
        QCOMPARE(platform->dialogs[0].filter, kFilter);
        QCOMPARE(w->state().filename, path("a.led"));
        const QByteArray first = readAll(path("a.led"));
        QVERIFY(first.startsWith("\"0|db 40h,00h,00h,00h,00h,00h,00h,00h|"));
        QVERIFY(first.endsWith("|0\"\r\n"));
        press(1);
        w->Command2->click();
        QCOMPARE(platform->dialogs.size(), 1);
        QVERIFY(readAll(path("a.led")).startsWith("\"0|db 00h,"));
    }

    void cancelledFirstSaveAsksAgain() {
        w->Command2->click();
        QCOMPARE(w->state().filename, QStringLiteral("未命名"));
        w->Command2->click();
        QCOMPARE(platform->dialogs.size(), 2);
    }

    void saveAsOntoAnExistingFile_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("OK") << int(MsgAnswer::Ok) << true;
        QTest::newRow("Cancel") << int(MsgAnswer::Cancel) << false;
    }
    void saveAsOntoAnExistingFile() {
        QFETCH(int, answer);
        QFETCH(bool, written);
        QVERIFY(writeAll(path("old.led"), "old"));
        platform->paths.push_back(path("old.led"));
        platform->answers.push_back(MsgAnswer(answer));
        w->Command11->click();
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages[0].text, QStringLiteral("文件已经存在是否覆盖？"));
        QCOMPARE(platform->messages[0].title, QStringLiteral("保存"));
        QCOMPARE(platform->messages[0].buttons, MsgButtons::OkCancel);
        QCOMPARE(platform->messages[0].icon, MsgIcon::Information);
        QCOMPARE(readAll(path("old.led")) != "old", written);
        QCOMPARE(w->state().filename, QStringLiteral("未命名"));
    }

    void saveAsOntoANewPathDoesNotAsk() {
        platform->paths.push_back(path("new.led"));
        w->Command11->click();
        QVERIFY(platform->messages.isEmpty());
        QVERIFY(QFile::exists(path("new.led")));
        QCOMPARE(w->state().filename, QStringLiteral("未命名"));
    }

    void roundTripThroughTheWindow() {
        w->Command10[11]->click();
        w->Command5[2]->click(); // row bytes, and a sampled frame on the grid
        press(9);
        clickWidget(w->Label9[2]);
        clickWidget(w->Text1->viewport());
        w->Text4->setPlainText(QStringLiteral("第一行\n第二行 €"));
        w->Command12->click();
        const std::array<QString, 10> texts = w->state().segtext;
        const QString code = w->codeText();
        const QString bits = w->grid().bits();
        platform->paths.push_back(path("round.led"));
        w->Command2->click();

        RecorderPlatform p2;
        Form1 w2(p2);
        p2.paths.push_back(path("round.led"));
        w2.Command1->click();
        QCOMPARE(p2.dialogs[0].filterIndex, 1);
        QCOMPARE(w2.state().sizeindex, 11);
        QCOMPARE(w2.state().layout, 1);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(w2.state().segtext[i], texts[i]);
        QCOMPARE(w2.state().segment, 0);
        QCOMPARE(w2.codeText(), code);
        QCOMPARE(w2.grid().bits(), bits);
        QCOMPARE(w2.grid().colour(bits.indexOf('1')), 255);
        QCOMPARE(w2.state().filename, path("round.led"));
    }

    void openingSwitchesTheGridSize() {
        QVERIFY(writeAll(path("eight.led"),
                         "\"0|db 00h,18h,3ch,7eh,7eh,3ch,18h,00h|ABC||||||||0\"\r\n"));
        w->Command10[11]->click();
        platform->paths.push_back(path("eight.led"));
        w->Command1->click();
        QCOMPARE(w->state().rows, 8);
        QCOMPARE(w->state().cols, 8);
        QCOMPARE(w->codeHex(), QStringLiteral("00183c7e7e3c1800"));
        QCOMPARE(w->Text1->text(), QStringLiteral("ABC"));
    }

    void anotherToolsLayoutValueReadsAsRowBytes() {
        QVERIFY(
            writeAll(path("two.led"), "\"0|db 80h,00h,00h,00h,00h,00h,00h,00h|||||||||2\"\r\n"));
        platform->paths.push_back(path("two.led"));
        w->Command1->click();
        QCOMPARE(w->state().layout, 2);
        QCOMPARE(w->grid().colour(w->grid().indexAt(0, 0)), 255); // row bytes: cell 0 is row 0
        QCOMPARE(w->grid().indexAt(1, 0), 8);
        // The help knows no layout 2, so it shows nothing.
        w->Command14[3]->click();
        QVERIFY(platform->messages.isEmpty());
        // Saved again as it came.
        platform->paths.push_back(path("again.led"));
        w->Command11->click();
        QVERIFY(readAll(path("again.led")).endsWith("|2\"\r\n"));
    }

    void rejectedFileChangesNothingButTheCodeBox_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("no quote") << QByteArray("hello|world");
        QTest::newRow("preset 12") << QByteArray("\"12|db 00h|||||||||0\"\r\n");
        QTest::newRow("ten fields") << QByteArray("\"0|db 00h||||||||0\"\r\n");
    }
    void rejectedFileChangesNothingButTheCodeBox() {
        QFETCH(QByteArray, content);
        press(3);
        const QString bits = w->grid().bits();
        const QString hex = w->codeHex();
        QVERIFY(writeAll(path("bad.led"), content));
        platform->paths.push_back(path("bad.led"));
        w->Command1->click();
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages[0].text, QStringLiteral("文件格式不对或者文件已经损坏！"));
        QCOMPARE(w->codeText(), QString::fromUtf8(content));
        QCOMPARE(w->grid().bits(), bits);
        QCOMPARE(w->codeHex(), hex);
        // The rejected file never becomes the current one, so Save cannot overwrite it.
        QCOMPARE(w->state().filename, QStringLiteral("未命名"));
        QCOMPARE(w->lastDialogPath(), path("bad.led"));
        w->Command2->click();
        QCOMPARE(platform->dialogs.size(), 2);
        QCOMPARE(readAll(path("bad.led")), content);
    }

    void unstorableSegmentIsRefusedBeforeAnyDialog() {
        clickWidget(w->Label9[3]);
        typeChars(w->Text1, QStringLiteral("a|b"));
        w->Command2->click();
        QCOMPARE(platform->dialogs.size(), 0);
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages[0].text.contains(QStringLiteral("段4")));
        QVERIFY(w->state().segtext[3].contains(QStringLiteral("a|b")));
    }

    void failedSaveKeepsTheOldFileAndTheName() {
        QVERIFY(writeAll(path("plain"), "x"));
        const QString bad = path("plain/sub.led"); // the parent is a file: fails even for root
        platform->paths.push_back(bad);
        w->Command2->click();
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages[0].text.contains(bad));
        QCOMPARE(w->state().filename, QStringLiteral("未命名"));
    }
};

QTEST_MAIN(TestForm1Files)
#include "tst_form1_files.moc"
