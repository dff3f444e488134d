// The real main window: pattern files through the Open, Save and Save as buttons.
#include "../support/limitedchild.h"
#include "files/patternfile.h"
#include "ui/clicklabel.h"
#include "ui/form1.h"
#include "ui/gridwidget.h"
#include "ui/linebox.h"
#include "windowdriver.h"
#include "windowtest.h"
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <memory>

using namespace led;
using namespace led::test;

namespace {
const QString kFilter = QStringLiteral("LED点阵文件 (*.led)|*.led|所有文件 (*.*)|*.*");

} // namespace

class TestForm1Files : public WindowTest {
    Q_OBJECT

    void press(int cell) { click(w->gridView, w->gridView->cellRect(cell).center()); }

  private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void firstSaveAsksThenSavesWithoutDialog() {
        w->presetButtons[0]->click();
        press(1);
        platform->paths.push_back(path("a.led"));
        w->saveButton->click();
        QCOMPARE(platform->dialogs.size(), 1);
        QVERIFY(platform->dialogs[0].save);
        QCOMPARE(platform->dialogs[0].filter, kFilter);
        QCOMPARE(w->state().filename, path("a.led"));
        const QByteArray first = readAll(path("a.led"));
        QVERIFY(first.startsWith("\"0|db 40h,00h,00h,00h,00h,00h,00h,00h|"));
        QVERIFY(first.endsWith("|0\"\r\n"));
        press(1);
        w->saveButton->click();
        QCOMPARE(platform->dialogs.size(), 1);
        QVERIFY(readAll(path("a.led")).startsWith("\"0|db 00h,"));
    }

    void cancelledFirstSaveAsksAgain() {
        w->saveButton->click();
        QCOMPARE(w->state().filename, QStringLiteral("未命名"));
        w->saveButton->click();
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
        w->saveAsButton->click();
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
        w->saveAsButton->click();
        QVERIFY(platform->messages.isEmpty());
        QVERIFY(QFile::exists(path("new.led")));
        QCOMPARE(w->state().filename, QStringLiteral("未命名"));
    }

    void roundTripThroughTheWindow() {
        w->presetButtons[11]->click();
        w->layoutButtons[2]->click(); // row bytes, and a sampled frame on the grid
        press(9);
        clickWidget(w->segmentTabs[2]);
        clickWidget(w->segmentTextBox->viewport());
        w->editTextBox->setPlainText(QStringLiteral("第一行\n第二行 €"));
        w->editOkButton->click();
        const std::array<QString, 8> texts = w->state().segmentTexts;
        const QString code = w->codeText();
        const QString bits = w->grid().bits();
        platform->paths.push_back(path("round.led"));
        w->saveButton->click();

        RecorderPlatform p2;
        Form1 w2(p2);
        p2.paths.push_back(path("round.led"));
        w2.openButton->click();
        QCOMPARE(p2.dialogs[0].filterIndex, 1);
        QCOMPARE(w2.state().preset, 11);
        QCOMPARE(w2.state().orientation, ByteOrientation(1));
        for (int i = 0; i < 8; ++i)
            QCOMPARE(w2.state().segmentTexts[i], texts[i]);
        QCOMPARE(w2.state().segment, 0);
        QCOMPARE(w2.codeText(), code);
        QCOMPARE(w2.grid().bits(), bits);
        QCOMPARE(w2.grid().colour(bits.indexOf('1')), 255);
        QCOMPARE(w2.state().filename, path("round.led"));
    }

    void openingSwitchesTheGridSize() {
        QVERIFY(writeAll(path("eight.led"),
                         "\"0|db 00h,18h,3ch,7eh,7eh,3ch,18h,00h|ABC||||||||0\"\r\n"));
        w->presetButtons[11]->click();
        platform->answers.push_back(MsgAnswer::No); // the 32x128 grid is not kept
        platform->paths.push_back(path("eight.led"));
        w->openButton->click();
        QCOMPARE(w->state().rows, 8);
        QCOMPARE(w->state().cols, 8);
        QCOMPARE(w->codeHex(), QStringLiteral("00183c7e7e3c1800"));
        QCOMPARE(w->segmentTextBox->text(), QStringLiteral("ABC"));
    }

    void anotherToolsLayoutValueReadsAsRowBytes() {
        QVERIFY(
            writeAll(path("two.led"), "\"0|db 80h,00h,00h,00h,00h,00h,00h,00h|||||||||2\"\r\n"));
        platform->paths.push_back(path("two.led"));
        w->openButton->click();
        QCOMPARE(w->state().orientation, ByteOrientation(2));
        QCOMPARE(w->grid().colour(w->grid().indexAt(0, 0)), 255); // row bytes: cell 0 is row 0
        QCOMPARE(w->grid().indexAt(1, 0), 8);
        // The help knows no layout 2, so it shows nothing.
        w->downloadButtons[3]->click();
        QVERIFY(platform->messages.isEmpty());
        // Saved again as it came.
        platform->paths.push_back(path("again.led"));
        w->saveAsButton->click();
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
        platform->answers.push_back(MsgAnswer::No); // the dot is not saved first
        w->openButton->click();
        QCOMPARE(platform->messages.size(), 2);
        QCOMPARE(platform->messages[1].text, QStringLiteral("文件格式不对或者文件已经损坏！"));
        QCOMPARE(w->codeText(), QString::fromUtf8(content));
        QCOMPARE(w->grid().bits(), bits);
        QCOMPARE(w->codeHex(), hex);
        // The rejected file never becomes the current one, so Save cannot overwrite it.
        QCOMPARE(w->state().filename, QStringLiteral("未命名"));
        QCOMPARE(w->lastDialogPath(), path("bad.led"));
        w->saveButton->click();
        QCOMPARE(platform->dialogs.size(), 2);
        QCOMPARE(readAll(path("bad.led")), content);
    }

    void unstorableSegmentIsRefusedBeforeAnyDialog() {
        clickWidget(w->segmentTabs[3]);
        typeChars(w->segmentTextBox, QStringLiteral("a|b"));
        w->saveButton->click();
        QCOMPARE(platform->dialogs.size(), 0);
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages[0].text.contains(QStringLiteral("段4")));
        QVERIFY(w->state().segmentTexts[3].contains(QStringLiteral("a|b")));
    }

    void failedSaveKeepsTheOldFileAndTheName() {
        QVERIFY(writeAll(path("plain"), "x"));
        const QString bad = path("plain/sub.led"); // the parent is a file: fails even for root
        platform->paths.push_back(bad);
        w->saveButton->click();
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(platform->messages[0].text.contains(bad));
        QCOMPARE(w->state().filename, QStringLiteral("未命名"));
    }
    // A forked child starts from the parent's queues; an earlier child used its own copies.
    void forgetQueuedAnswers() {
        platform->paths.clear();
        platform->answers.clear();
        platform->messages.clear();
    }

    // Save, Save as and a firmware button, each as a user reaches it; the old file is there.
    void writeThroughTheWindow(const QString& writer, const QString& target) {
        if (writer == u"save") {
            platform->paths.push_back(target);
            w->saveButton->click();
        } else if (writer == u"save as") {
            platform->paths.push_back(target);
            platform->answers.push_back(MsgAnswer::Ok); // replace the existing file
            w->saveAsButton->click();
        } else {
            w->firmwarePanelButton->click();
            platform->paths.push_back(target);
            w->firmwareKindButtons[2]->click();
        }
    }

    void everyWriterKeepsTheOldFileWhenTheWriteFails_data() {
        QTest::addColumn<QString>("writer");
        for (const char* name : {"save", "save as", "firmware"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyWriterKeepsTheOldFileWhenTheWriteFails() {
        QFETCH(QString, writer);
        // A long text makes a file of many kilobytes.
        typeText(QString(40, QChar(u'字')));
        const QString target = path("old.file");
        const QByteArray old = "old bytes";
        QVERIFY(writeAll(target, old));
        const auto attempt = [&] {
            forgetQueuedAnswers();
            writeThroughTheWindow(writer, target);
            const bool kept = readAll(target) == old;
            const QString shown =
                platform->messages.isEmpty() ? QString() : platform->messages.last().text;
            return (kept ? u"kept\n"_qs : u"lost\n"_qs) + shown;
        };
        const QString limited = led::test::withFileSizeLimit(1024, attempt);
        QVERIFY2(limited.startsWith(u"kept\n"_qs), qPrintable(limited));
        QVERIFY2(limited.contains(target), qPrintable(limited));
        QVERIFY2(limited.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(limited));
        QCOMPARE(readAll(target), old);

        if (!led::test::canMountTmpfs())
            QSKIP("a private tmpfs needs root");
        const QString small = path("small");
        QVERIFY(QDir().mkpath(small));
        const QString onTmpfs = small + u"/old.file"_qs;
        // One page: the old file fills it.
        const auto full = led::test::onSmallTmpfs(small, 4096, [&] {
            if (!writeAll(onTmpfs, old))
                return u"setup failed"_qs;
            forgetQueuedAnswers();
            writeThroughTheWindow(writer, onTmpfs);
            const bool kept = readAll(onTmpfs) == old;
            const QString shown =
                platform->messages.isEmpty() ? QString() : platform->messages.last().text;
            return (kept ? u"kept\n"_qs : u"lost\n"_qs) + shown;
        });
        if (!full)
            QSKIP("no private mount namespace here");
        QVERIFY2(full->startsWith(u"kept\n"_qs), qPrintable(*full));
        QVERIFY2(full->contains(onTmpfs), qPrintable(*full));
        QVERIFY2(full->contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(*full));
    }

    void invalidBytesChangeNothing() {
        press(3);
        const QString code = w->codeText();
        const QString bits = w->grid().bits();
        const QString text = w->state().segmentTexts[0];
        const QByteArray bytes = "\"0|db 18h|ab\xff||||||||0\"\r\n";
        QVERIFY(writeAll(path("bad.led"), bytes));
        platform->paths.push_back(path("bad.led"));
        platform->answers.push_back(MsgAnswer::No); // the dot is not saved first
        w->openButton->click();
        QCOMPARE(platform->messages.size(), 2);
        QVERIFY2(platform->messages[1].text.contains(u"偏移 12 字节"_qs),
                 qPrintable(platform->messages[1].text));
        QCOMPARE(w->codeText(), code);
        QCOMPARE(w->grid().bits(), bits);
        QCOMPARE(w->state().segmentTexts[0], text);
    }

    void namesWithoutExtensionGetTheFiltersOne_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("save") << "save"
                              << "pattern"
                              << "pattern.led";
        QTest::newRow("save as") << "save as"
                                 << "pattern"
                                 << "pattern.led";
        QTest::newRow("firmware") << "firmware"
                                  << "stick"
                                  << "stick.hex";
        QTest::newRow("own extension kept") << "save"
                                            << "pattern.txt"
                                            << "pattern.txt";
        QTest::newRow("dotted name kept") << "firmware"
                                          << "v1.2"
                                          << "v1.2";
    }
    void namesWithoutExtensionGetTheFiltersOne() {
        QFETCH(QString, writer);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        writeThroughTheWindow(writer, path(typed));
        QVERIFY(QFile::exists(path(written)));
        if (written != typed)
            QVERIFY(!QFile::exists(path(typed)));
        if (writer == u"save")
            QCOMPARE(w->state().filename, path(written));
    }

    void savingToANameWhoseExtendedFormExistsAsks() {
        QVERIFY(writeAll(path("kept.led"), "old"));
        platform->paths.push_back(path("kept"));
        platform->answers.push_back(MsgAnswer::Cancel);
        w->saveButton->click();
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages[0].text, u"文件已经存在是否覆盖？"_qs);
        QCOMPARE(readAll(path("kept.led")), QByteArray("old"));
        QCOMPARE(w->state().filename, u"未命名"_qs);
    }

    void closingAUnchangedWindowAsksNothing() {
        QVERIFY(w->close());
        QVERIFY(platform->messages.isEmpty());
    }

    void closeQuestion_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveDialogPicks");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");
        const auto add = [](const char* change) {
            const QString c = QString::fromLatin1(change);
            QTest::newRow(qPrintable(c + u", save"_qs))
                << c << int(MsgAnswer::Yes) << true << true << true;
            QTest::newRow(qPrintable(c + u", save, dialog cancelled"_qs))
                << c << int(MsgAnswer::Yes) << false << false << false;
            QTest::newRow(qPrintable(c + u", discard"_qs))
                << c << int(MsgAnswer::No) << false << true << false;
            QTest::newRow(qPrintable(c + u", cancel"_qs))
                << c << int(MsgAnswer::Cancel) << false << false << false;
        };
        add("dot");
        add("segment text");
    }
    void closeQuestion() {
        QFETCH(QString, change);
        QFETCH(int, answer);
        QFETCH(bool, saveDialogPicks);
        QFETCH(bool, closed);
        QFETCH(bool, written);
        if (change == u"dot")
            press(5);
        else
            typeText(u"新的文字"_qs);
        platform->answers.push_back(MsgAnswer(answer));
        if (saveDialogPicks)
            platform->paths.push_back(path("work.led"));
        QCOMPARE(w->close(), closed);
        QCOMPARE(w->isVisible(), !closed);
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages[0].text, u"图案或各段文字已经修改，关闭之前要保存吗？"_qs);
        QCOMPARE(platform->messages[0].buttons, MsgButtons::SaveDiscardCancel);
        QCOMPARE(QFile::exists(path("work.led")), written);
        if (written) {
            const PatternRead read = readPatternFile(path("work.led"));
            QVERIFY(read.ok);
            QCOMPARE(read.record.segmentTexts[0], w->state().segmentTexts[0]);
        }
    }

    void savedOrOpenedWorkClosesWithoutAsking() {
        press(5);
        platform->paths.push_back(path("work.led"));
        w->saveButton->click();
        QVERIFY(w->close());
        QCOMPARE(platform->messages.size(), 0);

        // Changed, then the saved file opened again.
        w->show();
        press(9);
        typeText(u"别的"_qs);
        platform->paths.push_back(path("work.led"));
        platform->answers.push_back(MsgAnswer::No); // the open question: do not save
        w->openButton->click();
        QCOMPARE(platform->messages.size(), 1);
        QVERIFY(w->close());
        QCOMPARE(platform->messages.size(), 1);
    }

    // The last dialog chose a picture, a pattern or a HEX file; every save dialog keeps its
    // folder and base name but offers its own kind of file, a HEX file also naming the
    // kind (kind 2 here) unless the kind was written to that file.
    void saveDialogsSuggestTheirOwnKind_data() {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("suggested");
        const QString kind2 = u"_3.75毫米条形屏.hex"_qs;
        for (const char* writer : {"save", "save as", "firmware"}) {
            const bool hex = QByteArray(writer) == "firmware";
            const QString w = QString::fromLatin1(writer);
            QTest::newRow(qPrintable(u"picture, "_qs + w))
                << u"banner.png"_qs << w << (hex ? u"banner"_qs + kind2 : u"banner.led"_qs);
            QTest::newRow(qPrintable(u"jpeg picture, "_qs + w))
                << u"photo.jpeg"_qs << w << (hex ? u"photo"_qs + kind2 : u"photo.led"_qs);
            // An opened pattern is saved without a dialog.
            if (w != u"save")
                QTest::newRow(qPrintable(u"pattern, "_qs + w))
                    << u"test1.led"_qs << w << (hex ? u"test1"_qs + kind2 : u"test1.led"_qs);
            QTest::newRow(qPrintable(u"hex, "_qs + w))
                << u"test1.hex"_qs << w << (hex ? u"test1.hex"_qs : u"test1.led"_qs);
        }
    }
    void saveDialogsSuggestTheirOwnKind() {
        QFETCH(QString, last);
        QFETCH(QString, writer);
        QFETCH(QString, suggested);
        const QString chosen = path(last);
        if (last.endsWith(u".led")) {
            QVERIFY(writePatternFile(chosen, PatternRecord{}, nullptr));
            platform->paths.push_back(chosen);
            w->openButton->click();
        } else if (last.endsWith(u".hex")) {
            writeThroughTheWindow(u"firmware"_qs, chosen);
            QVERIFY(QFile::exists(chosen));
        } else {
            QImage logo(20, 10, QImage::Format_RGB32);
            logo.fill(Qt::white);
            QVERIFY(logo.save(chosen, last.endsWith(u".png") ? "PNG" : "JPG"));
            platform->paths.push_back(chosen);
            w->placementButtons[6]->click();
            QVERIFY(w->state().pictureShown);
        }
        QCOMPARE(w->lastDialogPath(), chosen);
        const qsizetype before = platform->dialogs.size();
        // A cancelled dialog writes nothing.
        if (writer == u"save")
            w->saveButton->click();
        else if (writer == u"save as")
            w->saveAsButton->click();
        else {
            w->firmwarePanelButton->click();
            w->firmwareKindButtons[2]->click();
        }
        QCOMPARE(platform->dialogs.size(), before + 1);
        QVERIFY(platform->dialogs.last().save);
        QCOMPARE(platform->dialogs.last().startPath, path(suggested));
        // Accepting the suggestion never replaces the file of the other kind.
        if (suggested != last)
            QVERIFY(!platform->dialogs.last().startPath.endsWith(last));
    }

    // Open after a change asks as closing does; only 取消 (or a cancelled save) stops it.
    void openQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveDialogPicks");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("saved");
        QTest::newRow("save") << int(MsgAnswer::Yes) << true << true << true;
        QTest::newRow("save, dialog cancelled") << int(MsgAnswer::Yes) << false << false << false;
        QTest::newRow("discard") << int(MsgAnswer::No) << false << true << false;
        QTest::newRow("cancel") << int(MsgAnswer::Cancel) << false << false << false;
    }
    void openQuestion() {
        QFETCH(int, answer);
        QFETCH(bool, saveDialogPicks);
        QFETCH(bool, opened);
        QFETCH(bool, saved);
        PatternRecord other;
        other.preset = 0;
        other.codeText = u"db 0ffh,00h,00h,00h,00h,00h,00h,00h"_qs;
        other.segmentTexts[0] = u"别的图案"_qs;
        QVERIFY(writePatternFile(path("other.led"), other, nullptr));

        press(5);
        typeText(u"没保存的文字"_qs);
        const QString bits = w->grid().bits();
        platform->answers.push_back(MsgAnswer(answer));
        if (answer == int(MsgAnswer::Yes)) // the save dialog: a path, or cancelled
            platform->paths.push_back(saveDialogPicks ? path("work.led") : QString());
        platform->paths.push_back(path("other.led"));
        w->openButton->click();
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages[0].text, u"图案或各段文字已经修改，打开之前要保存吗？"_qs);
        QCOMPARE(platform->messages[0].buttons, MsgButtons::SaveDiscardCancel);
        QCOMPARE(QFile::exists(path("work.led")), saved);
        if (saved) {
            const PatternRead read = readPatternFile(path("work.led"));
            QVERIFY(read.ok);
            QCOMPARE(read.record.segmentTexts[0], u"没保存的文字"_qs);
        }
        if (opened) {
            QCOMPARE(w->state().filename, path("other.led"));
            QCOMPARE(w->state().preset, 0);
            QCOMPARE(w->state().segmentTexts[0], u"别的图案"_qs);
        } else {
            // Everything as it was: no open dialog, the same grid and texts.
            for (const ShownDialog& d : platform->dialogs)
                QVERIFY(d.save);
            QCOMPARE(w->grid().bits(), bits);
            QCOMPARE(w->state().segmentTexts[0], u"没保存的文字"_qs);
            QCOMPARE(w->state().filename, u"未命名"_qs);
        }
    }
};

QTEST_MAIN(TestForm1Files)
#include "tst_form1_files.moc"
