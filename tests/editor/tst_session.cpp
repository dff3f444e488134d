// The editing session alone, with no window: the rules it keeps once for the window and the
// command line.
#include "codegen/codetext.h"
#include "core/codelayouts.h"
#include "core/productinfo.h"
#include "editor/editorsession.h"
#include "render/areaheight.h"
#include "render/textlabel.h"
#include <QSignalSpy>
#include <QTest>

using namespace led;

namespace {

// A font size at which text renders a height in the area-height slider's range that is not
// whole bytes: only then does the box depend on what came before.
int pointsWithUnevenHeight(const QString& family, const QString& text) {
    for (int p = EditorSession::kMinPoints; p <= EditorSession::kMaxPoints; ++p) {
        const int h = labelSize(text, family, p).height();
        if (areaHeightFor(h) && h % 8 != 0)
            return p;
    }
    return 0;
}

// Types text as a user does: select all and delete, then one character at a time.
void typeByHand(EditorSession& s, const QString& text) {
    s.setSegmentText(QString());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            ++i;
        s.setSegmentText(text.left(i + 1));
    }
}

// A text whose label at 12 pt fills the last byte of 8 columns of a 64-column grid: sampled as
// a whole content it gives the grid's bytes, no more, no fewer.
QString fillingTheGrid(const EditorSession& s) {
    for (int eights = 0; eights <= 12; ++eights)
        for (int ones = 0; ones <= 12; ++ones) {
            const QString text = QString(eights, u'8') + QString(ones, u'1');
            const int width = labelSize(text, s.fontFamily(), 12).width();
            if (width > 56 && width <= 64)
                return text;
        }
    return QString();
}

} // namespace

class TestSession : public QObject {
    Q_OBJECT
  private slots:
    void startsAsTheWindowStarts() {
        EditorSession s;
        QCOMPARE(s.state().preset, kStartPreset);
        QCOMPARE(s.state().segment, 0);
        QCOMPARE(s.state().segmentTexts[1], product::defaultSegmentTexts()[1]);
        QCOMPARE(s.state().rows, 16);
        QCOMPARE(s.state().cols, 64);
        QCOMPARE(s.codeHex(), QString(16 * 64 / 4, QLatin1Char('0')));
        QCOMPARE(s.preview().box, s.preview().labelSize);
        QVERIFY(!s.workChangedSinceSave());
        QVERIFY(!s.history().canUndo());
    }

    // The slider moves only on a real change of its value, and only that makes the box whole
    // bytes high: the same height again keeps the label's own.
    void areaHeightMovesOnlyOnChange() {
        EditorSession s;
        const int p = pointsWithUnevenHeight(s.preview().family, QStringLiteral("欢迎"));
        if (p == 0)
            QSKIP("no size with an uneven height in this font");
        s.setPointSize(p);
        s.setAreaHeight(8);
        s.setSegmentText(QStringLiteral("欢迎"));
        const int h = s.preview().labelSize.height();
        QCOMPARE(s.areaHeight(), h / 8);
        QCOMPARE(s.preview().box.height(), h / 8 * 8);
        s.setSegmentText(QStringLiteral("欢迎光临"));
        QCOMPARE(s.preview().box.height(), h);
        // The user's own slider move sizes the box whatever the label.
        QSignalSpy moved(&s, &EditorSession::areaHeightChanged);
        s.setAreaHeight(5);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(s.preview().box.height(), 40);
        QCOMPARE(s.previewImage().height(), 40);
    }

    // Typing in one go gives what typing by hand gives: the box, the slider and the code.
    // Segment 1's start-up label is drawn only when something needs it. Whatever comes first,
    // the session ends where one that drew it at once ends.
    void startUpLabelPutOff_data() {
        QTest::addColumn<QString>("steps");
        QTest::newRow("text first") << "text 欢迎光临";
        QTest::newRow("typed, 20 pt") << "type 欢迎|points 20";
        QTest::newRow("preset, then 40 pt") << "preset 2|points 40|layout";
        QTest::newRow("grid size view") << "preset 11|gridview|gridview";
        QTest::newRow("area height moved") << "area 5|text A";
        QTest::newRow("placed") << "place|layout";
        QTest::newRow("undo a preset") << "preset 3|undo";
        QTest::newRow("same segment") << "segment 0|colours|layout";
    }
    void startUpLabelPutOff() {
        QFETCH(QString, steps);
        EditorSession drawn, putOff;
        (void)drawn.previewImage();
        for (EditorSession* s : {&drawn, &putOff}) {
            for (const QString& step : steps.split(u'|')) {
                const QString arg = step.section(u' ', 1);
                if (step.startsWith(u"text "))
                    s->setSegmentText(arg);
                else if (step.startsWith(u"type "))
                    s->typeSegmentText(arg);
                else if (step.startsWith(u"points "))
                    s->setPointSize(arg.toInt());
                else if (step.startsWith(u"preset "))
                    s->choosePreset(arg.toInt());
                else if (step.startsWith(u"area "))
                    s->setAreaHeight(arg.toInt());
                else if (step.startsWith(u"segment "))
                    s->chooseSegment(arg.toInt());
                else if (step == u"gridview")
                    s->toggleGridSizeView();
                else if (step == u"place")
                    s->place(Placement::Down);
                else if (step == u"colours")
                    s->cycleColourMode();
                else if (step == u"undo")
                    s->undo();
                else if (step == u"layout")
                    s->chooseLayout(LayoutButton::Strip);
            }
        }
        QCOMPARE(putOff.areaHeight(), drawn.areaHeight());
        QCOMPARE(putOff.preview().box, drawn.preview().box);
        QCOMPARE(putOff.preview().labelSize, drawn.preview().labelSize);
        QCOMPARE(putOff.previewImage(), drawn.previewImage());
        QCOMPARE(putOff.codeHex(), drawn.codeHex());
    }

    void typingEqualsKeystrokes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("points");
        QTest::newRow("one line") << QStringLiteral("欢迎光临 Hello") << 12;
        QTest::newRow("uneven height") << QStringLiteral("LED 点阵") << 0;
        QTest::newRow("lines out of range") << QStringLiteral("一\r\n二\r\n三\r\n四\r\n五") << 12;
        QTest::newRow("CR alone") << QStringLiteral("上\r下") << 20;
        QTest::newRow("surrogate pair") << QStringLiteral("A😀B") << 30;
        QTest::newRow("empty") << QString() << 12;
    }
    void typingEqualsKeystrokes() {
        QFETCH(QString, text);
        QFETCH(int, points);
        EditorSession typed, byHand;
        if (points == 0)
            points = pointsWithUnevenHeight(typed.preview().family, text);
        if (points == 0)
            QSKIP("no size with an uneven height in this font");
        for (EditorSession* s : {&typed, &byHand}) {
            s->choosePreset(9); // 32x32
            s->setPointSize(points);
        }
        typed.typeSegmentText(text);
        typeByHand(byHand, text);
        QCOMPARE(typed.state().segmentTexts[0], byHand.state().segmentTexts[0]);
        QCOMPARE(typed.preview().box, byHand.preview().box);
        QCOMPARE(typed.areaHeight(), byHand.areaHeight());
        typed.chooseLayout(LayoutButton::Strip);
        byHand.chooseLayout(LayoutButton::Strip);
        QCOMPARE(typed.codeHex(), byHand.codeHex());
    }

    // The window samples the preview it shows; the command line composes only the rows that
    // are sampled. Both give the same code.
    void sampledCodeIsTheSameComposedOrCut_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("points");
        for (int b = 0; b < kLayoutButtons; ++b)
            for (int p : {12, 40})
                QTest::addRow("button %d at %d pt", b, p) << b << p;
    }
    void sampledCodeIsTheSameComposedOrCut() {
        QFETCH(int, button);
        QFETCH(int, points);
        EditorSession shown, headless;
        for (EditorSession* s : {&shown, &headless}) {
            s->choosePreset(2); // 8x32: the label is taller than the grid
            s->setPointSize(points);
            s->setSegmentText(QStringLiteral("欢迎光临"));
        }
        QVERIFY(!shown.previewImage().isNull());
        QVERIFY(shown.chooseLayout(layoutButtonAt(button)));
        QVERIFY(headless.chooseLayout(layoutButtonAt(button)));
        QCOMPARE(headless.codeHex(), shown.codeHex());
        if (points == 12)
            QVERIFY(shown.codeHex().contains(QRegularExpression(QStringLiteral("[1-9a-f]"))));
        QCOMPARE(shown.state().orientation, orientationOf(layoutButtonAt(button)));
        QCOMPARE(shown.state().extent, extentOf(layoutButtonAt(button)));
    }

    // Every change of the code is announced, undo and redo included: an open simulator and
    // the code box follow them.
    void undoAndRedoAnnounceTheCode() {
        EditorSession s;
        const QString empty = s.codeHex();
        s.pressCell(0);
        const QString painted = s.codeHex();
        QVERIFY(painted != empty);
        QSignalSpy code(&s, &EditorSession::codeChanged);
        QSignalSpy grid(&s, &EditorSession::gridChanged);
        QVERIFY(s.undo());
        QCOMPARE(s.codeHex(), empty);
        QCOMPARE(code.count(), 1);
        QCOMPARE(grid.count(), 1);
        QVERIFY(s.redo());
        QCOMPARE(s.codeHex(), painted);
        QCOMPARE(code.count(), 2);
        QVERIFY(!s.redo());
    }

    // A double-click is two presses on one cell; the second press of a pair that lands on
    // another cell is a press of its own there, and a step of its own.
    void doubleClickIsOnOneCell_data() {
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("continuous");
        QTest::addColumn<QString>("bits"); // cells 0 to 3
        QTest::addColumn<int>("steps");
        QTest::newRow("same cell: erasing") << 1 << 1 << "0000" << 1;
        QTest::newRow("neighbour: two presses") << 2 << 0 << "0110" << 2;
    }
    void doubleClickIsOnOneCell() {
        QFETCH(int, second);
        QFETCH(int, continuous);
        QFETCH(QString, bits);
        QFETCH(int, steps);
        EditorSession s;
        s.choosePreset(0);
        const int before = s.history().undoSteps();
        s.pressCell(1);
        s.doubleClickCell(second);
        QCOMPARE(s.state().paint.continuous, continuous);
        QCOMPARE(s.grid().bits().left(4), bits);
        QCOMPARE(s.codeHex(), hexFromBits(s.grid().bits()));
        QCOMPARE(s.history().undoSteps() - before, steps);
    }

    void tables() {
        EditorSession s;
        QSignalSpy code(&s, &EditorSession::codeChanged);
        const TableRead bad = s.readTable(QStringLiteral("db 0x12, 0xzz"));
        QVERIFY(!bad.ok());
        QCOMPARE(code.count(), 0);
        QVERIFY(!s.history().canUndo());
        // Longer than the 16x64 grid: all of it stays in the code, as after a sampling.
        QStringList bytes;
        for (int i = 0; i < 130; ++i)
            bytes << QStringLiteral("0FFH");
        QVERIFY(s.readTable(QStringLiteral("db ") + bytes.join(QStringLiteral(", "))).ok());
        QCOMPARE(s.codeHex().size(), 260);
        QCOMPARE(s.grid().bits().count(QLatin1Char('1')), 16 * 64);
        QVERIFY(s.undo());
        QCOMPARE(s.grid().bits().count(QLatin1Char('1')), 0);
    }

    void patternsRoundTrip() {
        EditorSession s;
        s.chooseSegment(2);
        s.setSegmentText(QStringLiteral("第一行\n第二行"));
        s.choosePreset(5); // 16x16
        s.pressCell(3);
        const PatternRecord saved = s.patternRecord();
        QCOMPARE(saved.segmentTexts[2], QStringLiteral("第一行\r\n第二行"));
        QVERIFY(s.workChangedSinceSave());

        EditorSession opened;
        opened.openPattern(saved, QStringLiteral("/tmp/x.led"));
        QCOMPARE(opened.patternRecord(), saved);
        QCOMPARE(opened.state().segment, 0);
        QCOMPARE(opened.state().filename, QStringLiteral("/tmp/x.led"));
        QVERIFY(!opened.workChangedSinceSave());
        QVERIFY(!opened.history().canUndo()); // another pattern's steps do not apply
        opened.invert();
        QVERIFY(opened.workChangedSinceSave());
    }

    void pictures() {
        EditorSession s;
        QImage picture(40, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QSignalSpy shown(&s, &EditorSession::pictureShownChanged);
        s.openPicture(picture);
        QCOMPARE(shown.count(), 1);
        QVERIFY(s.state().pictureShown);
        QCOMPARE(s.preview().box.width(), 40);
        s.fitPictureToGrid(); // one frame of 16x64: the height fills the grid
        QCOMPARE(s.preview().pictureRect.size(), QSizeF(64, 16));
        s.place(Placement::Larger);
        QCOMPARE(s.preview().pictureRect.width(), 64 * 1.05);
        QVERIFY(s.chooseLayout(LayoutButton::Rotating));
        QCOMPARE(s.grid().bits().count(QLatin1Char('1')), 16 * 64);
        s.closePicture();
        QVERIFY(!s.state().pictureShown);
        QCOMPARE(s.preview().box.width(), s.preview().labelSize.width());
    }

    // A drawing is what differs from the dots as they came.
    void drawnSinceSampling() {
        EditorSession s;
        QVERIFY(!s.gridDrawnOn()); // empty
        s.setSegmentText(QString());
        s.chooseLayout(LayoutButton::Strip);
        QVERIFY(!s.gridDrawnOn());
        // A sampled dot is black, and dark: the first press lights it.
        s.pressCell(5);
        QVERIFY(s.gridDrawnOn());
        const QString drawn = s.grid().bits();
        s.takeGridData(LayoutButton::Wand); // column bytes: the same dots, numbered anew
        QCOMPARE(s.state().orientation, ByteOrientation::Columns);
        QCOMPARE(s.grid().bits().count(QLatin1Char('1')), drawn.count(QLatin1Char('1')));
    }

    // Where the grid's dots came from decides what a firmware button burns. A pattern file or
    // a table is the design the user sees, kept without the font or size that drew it; a
    // sampling is made again from the content; a drawing is asked about.
    void firmwareDataByOrigin_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("origin");
        QTest::addColumn<bool>("drawnOn");
        QTest::addColumn<bool>("ask");
        QTest::addColumn<int>("suggested");
        const int none = int(GridOrigin::None), sampled = int(GridOrigin::Sampled),
                  file = int(GridOrigin::File), table = int(GridOrigin::Table);
        const int content = int(FirmwareData::Content), grid = int(FirmwareData::Grid);
        QTest::newRow("empty grid") << QStringList{} << none << false << false << content;
        QTest::newRow("drawn on the empty grid")
            << QStringList{"press"} << none << true << true << content;
        QTest::newRow("sampled") << QStringList{"sample"} << sampled << false << false << content;
        QTest::newRow("sampled, then the text smaller")
            << QStringList{"sample", "smaller"} << sampled << false << false << content;
        QTest::newRow("drawn after sampling")
            << QStringList{"sample", "press"} << sampled << true << true << content;
        QTest::newRow("file saved at 9 pt, opened at 12 pt")
            << QStringList{"open 9 pt"} << file << false << true << grid;
        QTest::newRow("file, drawn on")
            << QStringList{"open 9 pt", "press"} << file << true << true << grid;
        QTest::newRow("file, inverted")
            << QStringList{"open 9 pt", "invert"} << file << true << true << grid;
        QTest::newRow("file the content draws again")
            << QStringList{"open 12 pt"} << file << false << false << grid;
        QTest::newRow("file, sampled, undone")
            << QStringList{"open 9 pt", "sample", "undo"} << file << false << true << grid;
        QTest::newRow("file, sampled, undone, redone")
            << QStringList{"open 9 pt", "sample", "undo", "redo"} << sampled << false << false
            << content;
        QTest::newRow("table read in") << QStringList{"table"} << table << false << true << grid;
        QTest::newRow("new size after a file")
            << QStringList{"open 9 pt", "preset"} << none << false << false << content;
    }
    void firmwareDataByOrigin() {
        QFETCH(QStringList, steps);
        QFETCH(int, origin);
        QFETCH(bool, drawnOn);
        QFETCH(bool, ask);
        QFETCH(int, suggested);
        const QString text = QStringLiteral("欢迎光临 新年快乐 2027");
        EditorSession s;
        s.setSegmentText(text);
        for (const QString& step : steps) {
            if (step.startsWith(u"open")) {
                // Saved from another window, at that size, and opened here at 12 pt.
                EditorSession saver;
                const QString saved = step == u"open 9 pt" ? text : fillingTheGrid(saver);
                QVERIFY(!saved.isEmpty());
                saver.setSegmentText(saved);
                saver.setPointSize(step == u"open 9 pt" ? 9 : 12);
                QVERIFY(saver.chooseLayout(LayoutButton::Strip));
                saver.showAssembly();
                s.openPattern(saver.patternRecord(), QStringLiteral("/tmp/small.led"));
            } else if (step == u"sample") {
                QVERIFY(s.chooseLayout(LayoutButton::Strip));
            } else if (step == u"smaller") {
                s.setPointSize(9);
            } else if (step == u"press") {
                s.pressCell(s.grid().indexAt(0, 63)); // a corner no text here reaches
            } else if (step == u"invert") {
                s.invert();
            } else if (step == u"undo") {
                QVERIFY(s.undo());
            } else if (step == u"redo") {
                QVERIFY(s.redo());
            } else if (step == u"table") {
                QVERIFY(s.readTable(QStringLiteral("db 0ffh,81h,81h,0ffh")).ok());
            } else if (step == u"preset") {
                s.choosePreset(5);
            }
        }
        QCOMPARE(int(s.gridOrigin()), origin);
        QCOMPARE(s.gridDrawnOn(), drawnOn);
        const FirmwareDataChoice c = s.firmwareDataChoice(LayoutButton::Strip);
        QCOMPARE(int(c.origin), origin);
        QCOMPARE(c.drawnOn, drawnOn);
        QCOMPARE(c.ask, ask);
        QCOMPARE(int(c.suggested), suggested);
    }

    // The saved design burns as saved: the file's dots, renumbered for the kind's layout; the
    // renumbering draws nothing, so the next kind is offered the same.
    void firmwareTakesTheSavedDesign_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("条形点阵, the file's own order") << int(LayoutButton::Strip);
        QTest::newRow("旋转点阵, column bytes") << int(LayoutButton::Rotating);
    }
    void firmwareTakesTheSavedDesign() {
        QFETCH(int, button);
        const auto layout = LayoutButton(button);
        EditorSession saver;
        saver.setSegmentText(QStringLiteral("欢迎光临 新年快乐 2027"));
        saver.setPointSize(9);
        QVERIFY(saver.chooseLayout(LayoutButton::Strip));
        saver.showAssembly();
        CellGrid saved = saver.grid();
        saved.renumber(orientationOf(layout));

        EditorSession s;
        s.openPattern(saver.patternRecord(), QStringLiteral("/tmp/small.led"));
        const FirmwareDataChoice c = s.firmwareDataChoice(layout);
        QVERIFY(s.takeFirmwareData(layout, c.suggested));
        QCOMPARE(s.codeHex(), hexFromBits(saved.bits()));
        QCOMPARE(s.state().orientation, orientationOf(layout));
        QCOMPARE(s.state().extent, Extent::Whole);
        QCOMPARE(s.gridOrigin(), GridOrigin::File);
        QVERIFY(!s.gridDrawnOn());
        // The content instead: the text drawn again at 12 pt, wider than the saved design.
        QVERIFY(s.takeFirmwareData(layout, FirmwareData::Content));
        QVERIFY(s.codeHex().size() > hexFromBits(saved.bits()).size());
        QCOMPARE(s.gridOrigin(), GridOrigin::Sampled);
    }
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"
