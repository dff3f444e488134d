// The window on large content: a long segment text, a wide picture and a pattern file with
// long segments give exactly the outputs recorded for them in every layout, and the code box
// copies and converts the whole code text however little of it is visible.
#include "../common/largeinputs.h"
#include "codegen/codetext.h"
#include "files/patternfile.h"
#include "ui/clicklabel.h"
#include "ui/patternwords.h"
#include "windowtest.h"
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

using namespace led;
using namespace led::test;

// Counts the times a widget is shown.
class ShowCounter : public QObject {
  public:
    ShowCounter(QWidget* w, int* shows) : m_w(w), m_shows(shows) { w->installEventFilter(this); }
    ~ShowCounter() override { m_w->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show)
            ++*m_shows;
        return false;
    }

  private:
    QWidget* m_w;
    int* m_shows;
};

class TestForm1Large : public WindowTest {
    Q_OBJECT

    // Everything the window holds as output: the hex string, the code text and the code box.
    QByteArray outputs() const {
        return sha256Hex(
            (w->codeHex() + u'|' + w->codeText() + u'|' + w->codeBox->toPlainText()).toUtf8());
    }

    void pickSharpFont() {
        const auto found = w->fontList->findItems(sharpFamily(), Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        w->fontList->setCurrentItem(found.first());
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
        w->presetButtons[preset]->click();
        pickSharpFont();
        const QStringList words = content.split(u' ');
        if (words[0] == u"text") {
            w->fontSizeSlider->setValue(words[2].toInt());
            w->segmentTextBox->setText(largeText(words[1].toInt()));
        } else {
            QVERIFY(largePicture(20000, 32).save(path("wide.bmp")));
            platform->paths.push_back(path("wide.bmp"));
            w->placementButtons[6]->click();
        }
        for (int k = 0; k < 4; ++k) {
            w->layoutButtons[k]->click();
            QCOMPARE(outputs(), sha256[k]);
        }
    }

    // Actions that render the text again (a keystroke, a colour mode, a size, a line break)
    // give exactly the preview, size line and code recorded for them, whatever work they skip.
    void rerendering_data() {
        QTest::addColumn<QString>("content"); // N characters at P points, a line every L
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("sha256");
        const QList<QPair<QString, QString>> rows = {
            {"10000 12 0", "type"},
            {"10000 12 0", "backspace"},
            {"10000 12 0", "colour"},
            {"10000 12 0", "colour colour"},
            {"10000 12 0", "colour colour colour"},
            {"10000 12 0", "size13"},
            {"10000 12 0", "size13 size12"},
            {"10000 12 0", "type layout3"},
            {"10000 12 0", "colour colour layout1"},
            {"1000 51 0", "type"},
            {"1000 51 0", "colour colour"},
            {"1000 51 0", "size50"},
            {"3000 20 700", "type"},
            {"3000 20 700", "colour"},
        };
        const QList<QByteArray> hashes = {
            "63411e8e8577bc266a8a30424bd271148e3dab210b4061ab7f0e99754833c549",
            "ee7797f5bd0ad91d5de1c5a70b3aedd3ef41b705260a48916f1875500ef4f440",
            "2721b277c3d12965cc80da29eb8c4e5361b04e58d69cee5a1e69de89fa35612b",
            "f9bd2f42d01e979894c0980c2a36e20303ec3eb91e28f7443ecddf33a49a499f",
            "9b4744f06d8c92a46bc0a1b8705929c998f69a8d0f27ff3d3e139a9801c3538e",
            "e4a89b485ef5baeec1349d7dbbf86614a4cdd14c683c082785986206784bf409",
            "9b4744f06d8c92a46bc0a1b8705929c998f69a8d0f27ff3d3e139a9801c3538e",
            "94068b32a8eaa59a3498065b483a83e7a7dcc0c4faedb9fac02c5be52cd3918e",
            "1cd53f6533ad09b63a7ca60daae8f61b6979d26e3e0f64eaed9e128efc024e1d",
            "22702871fa4a0777cbe77ce8ef2d7a98bb127d1cdd6dd42fc55881670c10f536",
            "be2c0fa7c6874429c6ddb400c7f3fd7ed28fe246ff231c9f904d0344b1d75887",
            "381c64373f115175a1dd21b041a8c9c8fb99a3035556f041191d4c7a4f2055ba",
            "df66dbfa48759d5e7f05c8bb60a72df028cd6f48c097c61822a679a7288758c2",
            "d5582275228d3eee52f099388e7a0bbd7190ab8989308d1a039da2891c03b6dc",
        };
        for (qsizetype i = 0; i < rows.size(); ++i)
            QTest::newRow(qPrintable(rows[i].first + " / " + rows[i].second))
                << rows[i].first << rows[i].second << hashes[i];
    }
    void rerendering() {
        QFETCH(QString, content);
        QFETCH(QString, action);
        QFETCH(QByteArray, sha256);
        w->presetButtons[11]->click();
        pickSharpFont();
        const QStringList c = content.split(u' ');
        w->fontSizeSlider->setValue(c[1].toInt());
        w->segmentTextBox->setText(largeText(c[0].toInt(), c[2].toInt()));
        w->segmentTextBox->setFocus();
        w->segmentTextBox->moveCursor(QTextCursor::End);
        for (const QString& step : action.split(u' ')) {
            if (step == u"type")
                typeChars(w->segmentTextBox, QStringLiteral("A"));
            else if (step == u"backspace")
                QTest::keyClick(w->segmentTextBox, Qt::Key_Backspace);
            else if (step == u"colour")
                clickWidget(w->colourModeLabel);
            else if (step.startsWith(u"size"))
                w->fontSizeSlider->setValue(step.mid(4).toInt());
            else if (step.startsWith(u"layout"))
                w->layoutButtons[step.mid(6).toInt()]->click();
        }
        const QByteArray got =
            sha256Hex(imageHash(w->previewImage()) + '|' + w->caption(w->sizeLineLabel).toUtf8() +
                      '|' + w->caption(w->textContentLabel).toUtf8() + '|' + outputs());
        QCOMPARE(got, sha256);
    }

    // Buttons that render a long text again show the progress box while they work, as the
    // layout buttons do, and hide it afterwards; on a short text they do not show it.
    void progressBoxOnLongWork_data() {
        QTest::addColumn<int>("chars");
        QTest::addColumn<QString>("button"); // 大, 小 or 打开
        QTest::addColumn<bool>("shown");
        for (const char* b : {"大", "小", "打开"}) {
            QTest::newRow(qPrintable(QStringLiteral("3000 %1").arg(QString::fromUtf8(b))))
                << 3000 << QString::fromUtf8(b) << true;
            QTest::newRow(qPrintable(QStringLiteral("20 %1").arg(QString::fromUtf8(b))))
                << 20 << QString::fromUtf8(b) << false;
        }
    }
    void progressBoxOnLongWork() {
        QFETCH(int, chars);
        QFETCH(QString, button);
        QFETCH(bool, shown);
        pickSharpFont();
        const QString text = largeText(chars).replace(u'|', u'/');
        if (button == u"打开") {
            PatternRecord record;
            record.preset = 11;
            record.segmentTexts[0] = text;
            PatternIssue issue;
            QVERIFY2(writePatternFile(path("p.led"), record, &issue),
                     qPrintable(patternIssueText(issue)));
            platform->paths.push_back(path("p.led"));
        } else {
            w->segmentTextBox->setText(text);
        }
        int shows = 0;
        ShowCounter counter(w->progressBox, &shows);
        const QString before = w->caption(w->sizeLineLabel);
        if (button == u"打开")
            w->openButton->click();
        else
            w->placementButtons[button == u"大" ? 4 : 5]->click();
        QCOMPARE(shows, shown ? 1 : 0);
        QVERIFY(w->progressBox->isHidden());
        QCOMPARE(w->segmentTextBox->text(), text);
        if (button != u"打开")
            QVERIFY(w->caption(w->sizeLineLabel) != before); // the size changed and was rendered
    }

    // The code box converts and copies the whole code text, not only the lines it shows.
    void codeBoxWholeText() {
        w->presetButtons[11]->click();
        pickSharpFont();
        w->segmentTextBox->setText(largeText(3000));
        w->layoutButtons[1]->click();
        const QString code = w->codeText();
        QVERIFY(code.count(u'\n') > 1000);
        QCOMPARE(w->codeBox->toPlainText(), QString(code).replace("\r\n", "\n"));

        w->c51Button->click();
        const QString table = c51FromCodeText(code);
        QCOMPARE(w->codeText(), table);
        QCOMPARE(w->codeBox->toPlainText(), QString(table).replace("\r\n", "\n"));
        clickWidget(w->codeBox->viewport());
        QCOMPARE(platform->clipboard.size(), 1);
        QCOMPARE(platform->clipboard.last(), table);

        // 汇编 shows the grid's own code again.
        w->assemblyButton->click();
        QCOMPARE(w->codeText(), codeFromBits(w->grid().bits()).text);
        clickWidget(w->codeBox->viewport());
        QCOMPARE(platform->clipboard.last(), w->codeText());
    }

    // A pattern file with eight long segments opens into the same window state as before.
    void openLongPattern() {
        PatternRecord record;
        record.preset = 11;
        record.layout = 1;
        for (int i = 0; i < 8; ++i)
            record.segmentTexts[i] = largeText(10000 + i).replace(u'|', u'/');
        QStringList lines;
        for (int b = 0; b < 512; b += 8)
            lines << QStringLiteral("db 0%1h,0ffh,00h,01h,02h,03h,04h,05h")
                         .arg(b % 256, 2, 16, QLatin1Char('0'));
        record.codeText = lines.join(QStringLiteral("\r\n"));
        PatternIssue issue;
        QVERIFY2(writePatternFile(path("long.led"), record, &issue),
                 qPrintable(patternIssueText(issue)));
        pickSharpFont();
        platform->paths.push_back(path("long.led"));
        w->openButton->click();
        QCOMPARE(w->segmentTextBox->text(), record.segmentTexts[0]);
        QCOMPARE(outputs(),
                 QByteArray("32ae5da54d28c0e97f9fa251cad3004c199a4f22efb4cccca06ee45dd06126a1"));
        QCOMPARE(imageHash(w->previewImage()),
                 QByteArray("e15e32b35d0c01ad373f9711ccdac08acd4c12bf344aad6fe3b5200553fd0ad6"));
    }
};

QTEST_MAIN(TestForm1Large)
#include "tst_form1_large.moc"
