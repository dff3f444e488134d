// The window on large content: a long segment text, a wide picture and a pattern file with
// long segments give exactly the outputs recorded for them in every layout, and the code box
// copies and converts the whole code text however little of it is visible.
#include "../common/largeinputs.h"
#include "codegen/codetext.h"
#include "files/patternfile.h"
#include "windowtest.h"
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

using namespace led;
using namespace led::test;

class TestForm1Large : public WindowTest {
    Q_OBJECT

    // Everything the window holds as output: the hex string, the code text and the code box.
    QByteArray outputs() const {
        return sha256Hex(
            (w->codeHex() + u'|' + w->codeText() + u'|' + w->Text2->toPlainText()).toUtf8());
    }

    void pickSharpFont() {
        const auto found = w->List1->findItems(sharpFamily(), Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        w->List1->setCurrentItem(found.first());
    }

  private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    // content: "text N P" (N characters at P points) or "picture".
    void layoutButtons_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("preset");
        QTest::addColumn<QList<QByteArray>>("sha256"); // after 摇摇棒, 旋转点阵, 条形单帧, 条形点阵
        QTest::newRow("10000 characters at 12 pt")
            << "text 10000 12" << 11
            << QList<QByteArray>{
                   "b10a26e5cc5bf18f4bd29aa04850c64393ce37bbc017574a216c0468fa55a516",
                   "916c3adc951eca74a8ebd14b77b8f96e8abc09d5b84b1d7e79877292c41f71cd",
                   "b44773617513d0a4589403bfb5b18b1a603bac7f700b4fb96015410d6eaec719",
                   "c5ceac1cb8de99765fa391b5e1ed5b46d0f19325bcf1337afe89fedd80f13f58"};
        QTest::newRow("500 characters at 51 pt")
            << "text 500 51" << 7
            << QList<QByteArray>{
                   "9e579ded550e1f7e9bdb86c903502637628a7c01da2e2bd50b783e495ce11925",
                   "dfc9dab3af34bad5583897ae548a95d2b385661123a1b28e3f1bb34bff0c0ff7",
                   "9004045218cd5df14a3458c94769de1200392a347e5fdd6ffb8d6115cf9ab502",
                   "d87ac6b6898f81868525e5410179a75cefddd160f036724c24ba48d71c9dd4e8"};
        QTest::newRow("20000-dot-wide picture")
            << "picture" << 11
            << QList<QByteArray>{
                   "a880592e6f517ee68b1602c43532e6654c5940e9ceb438f3e354e2f2ecefa75f",
                   "8bfcd1c1088e9ae9ebb6a1449c31f864bdd293837ca727cf16739501af017c7e",
                   "f8c60232869185fb1bca5d140d1d78ad2337c05e4d4d5c53a4e1d1568d782cfa",
                   "70d6ee7c7490d493c1d10ffe79de406a7582fab23e1c00dd6f74bd858e0941f0"};
    }
    void layoutButtons() {
        QFETCH(QString, content);
        QFETCH(int, preset);
        QFETCH(QList<QByteArray>, sha256);
        w->Command10[preset]->click();
        pickSharpFont();
        const QStringList words = content.split(u' ');
        if (words[0] == u"text") {
            w->Slider1[3]->setValue(words[2].toInt());
            w->Text1->setText(largeText(words[1].toInt()));
        } else {
            QVERIFY(largePicture(20000, 32).save(path("wide.bmp")));
            platform->paths.push_back(path("wide.bmp"));
            w->Command9[6]->click();
        }
        for (int k = 0; k < 4; ++k) {
            w->Command5[k]->click();
            QCOMPARE(outputs(), sha256[k]);
        }
    }

    // The code box converts and copies the whole code text, not only the lines it shows.
    void codeBoxWholeText() {
        w->Command10[11]->click();
        pickSharpFont();
        w->Text1->setText(largeText(3000));
        w->Command5[1]->click();
        const QString code = w->codeText();
        QVERIFY(code.count(u'\n') > 1000);
        QCOMPARE(w->Text2->toPlainText(), QString(code).replace("\r\n", "\n"));

        w->Command4->click();
        const QString table = c51FromCodeText(code);
        QCOMPARE(w->codeText(), table);
        QCOMPARE(w->Text2->toPlainText(), QString(table).replace("\r\n", "\n"));
        clickWidget(w->Text2->viewport());
        QCOMPARE(platform->clipboard.size(), 1);
        QCOMPARE(platform->clipboard.last(), table);

        // 汇编 shows the grid's own code again.
        w->Command3->click();
        QCOMPARE(w->codeText(), codeFromBits(w->grid().bits()).text);
        clickWidget(w->Text2->viewport());
        QCOMPARE(platform->clipboard.last(), w->codeText());
    }

    // A pattern file with eight long segments opens into the same window state as before.
    void openLongPattern() {
        PatternRecord record;
        record.sizeindex = 11;
        record.layout = 1;
        for (int i = 0; i < 8; ++i)
            record.segtext[i] = largeText(10000 + i).replace(u'|', u'/');
        QStringList lines;
        for (int b = 0; b < 512; b += 8)
            lines << QStringLiteral("db 0%1h,0ffh,00h,01h,02h,03h,04h,05h")
                         .arg(b % 256, 2, 16, QLatin1Char('0'));
        record.codeText = lines.join(QStringLiteral("\r\n"));
        QString error;
        QVERIFY2(writePatternFile(path("long.led"), record, &error), qPrintable(error));
        pickSharpFont();
        platform->paths.push_back(path("long.led"));
        w->Command1->click();
        QCOMPARE(w->Text1->text(), record.segtext[0]);
        QCOMPARE(outputs(),
                 QByteArray("32ae5da54d28c0e97f9fa251cad3004c199a4f22efb4cccca06ee45dd06126a1"));
        QCOMPARE(imageHash(w->previewImage()),
                 QByteArray("e15e32b35d0c01ad373f9711ccdac08acd4c12bf344aad6fe3b5200553fd0ad6"));
    }
};

QTEST_MAIN(TestForm1Large)
#include "tst_form1_large.moc"
