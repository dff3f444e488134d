// The real main window: the display simulator opened with its button or F5,
// fed the code the window holds.
#include "sim/simulation.h"
#include "ui/clicklabel.h"
#include "ui/form1.h"
#include "ui/simulatorwindow.h"
#include "windowtest.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

using namespace led;
using namespace led::test;

class TestForm1Simulator : public WindowTest {
    Q_OBJECT

    void pressF5() {
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(w.get(), Qt::Key_F5);
    }
    // The strip's LEDs as the window painted them, read at their centres.
    sim::LedFrame shownStrip(const SimulatorWindow* s, int columns) {
        const QImage& img = s->view()->picture();
        const int pitch = img.width() / columns;
        sim::LedFrame f{16, columns, QList<bool>(16 * columns)};
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < columns; ++c)
                f.lit[r * columns + c] =
                    qRed(img.pixel(c * pitch + pitch / 2, r * pitch + pitch / 2)) > 200;
        return f;
    }

  private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void buttonKeepsTheOtherControlsInPlace() {
        QPushButton* b = w->simulateButton;
        QVERIFY(b);
        QCOMPARE(b->parentWidget(), static_cast<QWidget*>(w->optionsFrame));
        QVERIFY(b->isVisible());
        QVERIFY(QRect(QPoint(), w->optionsFrame->size()).contains(b->geometry()));
        for (QWidget* other : w->optionsFrame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != b && other->isVisible())
                QVERIFY2(!other->geometry().intersects(b->geometry()),
                         qPrintable(other->objectName()));
        QCOMPARE(w->firmwarePanelButton->geometry(), QRect(546, 39, 89, 20));
        QCOMPARE(w->downloadPanelButton->geometry(), QRect(530, 16, 105, 20));
    }

    // F5 or the button opens the window with the kind whose firmware takes
    // the layout in use.
    void opensWithTheKindOfTheLayout_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("key");
        QTest::addColumn<int>("kind");
        QTest::newRow("摇摇棒, F5") << 0 << true << int(sim::DisplayKind::Waving);
        QTest::newRow("旋转点阵, button") << 1 << false << int(sim::DisplayKind::Rotating);
        QTest::newRow("条形单帧, F5") << 2 << true << int(sim::DisplayKind::Frame);
        QTest::newRow("条形点阵, button") << 3 << false << int(sim::DisplayKind::Strip);
    }
    void opensWithTheKindOfTheLayout() {
        QFETCH(int, button);
        QFETCH(bool, key);
        QFETCH(int, kind);
        w->layoutButtons[button]->click();
        if (key)
            pressF5();
        else
            w->simulateButton->click();
        SimulatorWindow* s = w->simulator();
        QVERIFY(s);
        QVERIFY(s->isVisible());
        QCOMPARE(s->kindBox->currentIndex(), kind);
        QCOMPARE(int(s->simulation()->settings().kind), kind);
        QVERIFY(!s->noteLabel->isVisible()); // bytes of the kind's own orientation
        QVERIFY(s->summaryLabel->text().size() > 0);
    }

    // The window shows the bytes: stepping a strip through its tape lights
    // the LEDs the code's row bytes give, one column per step.
    // The receiving strip keeps the data in the segment that is chosen, as a send would.
    void receivingStripTakesTheCurrentSegment() {
        clickWidget(w->segmentTabs[2]);
        typeText(QStringLiteral("田"));
        w->layoutButtons[3]->click();
        w->simulateButton->click();
        SimulatorWindow* s = w->simulator();
        s->kindBox->setCurrentIndex(int(sim::DisplayKind::Receiving));
        const sim::ReceivingStrip* strip = s->simulation()->receiving();
        QVERIFY(strip);
        QCOMPARE(strip->segment(2).toHex(), w->codeHex().toLatin1());
        QCOMPARE(strip->firstSegment(), 2);
        QVERIFY(s->widthBox->isVisible());
        clickWidget(w->segmentTabs[5]);
        QCOMPARE(s->simulation()->receiving()->firstSegment(), 5);
    }

    void stepsThroughTheStripTape() {
        typeText(QStringLiteral("田"));
        w->layoutButtons[3]->click();
        w->simulateButton->click();
        SimulatorWindow* s = w->simulator();
        s->widthBox->setCurrentIndex(1); // 16 columns
        QVERIFY(s->playing());
        s->stepButton->click();
        QVERIFY(!s->playing());
        const sim::StripDisplay* strip = s->simulation()->strip();
        QVERIFY(strip);
        QCOMPARE(strip->positionAt(s->seconds()), 1);
        QApplication::setActiveWindow(s);
        QVERIFY(QTest::qWaitForWindowActive(s));
        bool sawLit = false;
        for (int i = 2; i < 30; ++i) {
            QTest::keyClick(s, Qt::Key_Right);
            QCOMPARE(strip->positionAt(s->seconds()), i);
            const sim::LedFrame want = strip->frameAt(i);
            QCOMPARE(shownStrip(s, 16), want);
            sawLit = sawLit || want.lit.contains(true);
        }
        QVERIFY(sawLit);
        const double t = s->seconds();
        QTest::qWait(100);
        QCOMPARE(s->seconds(), t); // paused
        s->playButton->click();
        QTRY_VERIFY(s->seconds() > t);
    }

    // Column-byte data shown on a strip is what the strip would show, with a
    // note that a firmware file would resample it.
    void otherLayoutShowsAsTheBoardWould() {
        typeText(QStringLiteral("田"));
        w->layoutButtons[3]->click();
        w->simulateButton->click();
        SimulatorWindow* s = w->simulator();
        const int tapeRows = s->simulation()->strip()->tapeColumns();
        w->layoutButtons[1]->click(); // column bytes, whole content
        QCOMPARE(s->kindBox->currentIndex(), int(sim::DisplayKind::Strip));
        QVERIFY(s->noteLabel->isVisible());
        QVERIFY(s->noteLabel->text().contains(QStringLiteral("旋转点阵")));
        QVERIFY(s->simulation()->strip()->tapeColumns() != tapeRows);
        s->close();
        QVERIFY(!s->isVisible());
        pressF5();
        QVERIFY(s->isVisible());
    }

    // Kind 0 is the crossed rotating cylinder, turned by the speed box; past
    // the speed its firmware follows, the window says what then happens.
    void cylinderSaysWhenItIsTurnedTooFast_data() {
        QTest::addColumn<int>("rpm");
        QTest::addColumn<QString>("note");
        QTest::newRow("1200 rpm") << 1200 << QString();
        QTest::newRow("6000 rpm") << 6000 << QStringLiteral("每 2 圈才画一次窗口");
    }
    void cylinderSaysWhenItIsTurnedTooFast() {
        QFETCH(int, rpm);
        QFETCH(QString, note);
        typeText(QStringLiteral("田"));
        w->layoutButtons[1]->click();
        w->simulateButton->click();
        SimulatorWindow* s = w->simulator();
        s->kindBox->setCurrentIndex(int(sim::DisplayKind::Cylinder));
        QCOMPARE(s->kindBox->currentText(), QStringLiteral("立体交叉旋转屏（固件 0）"));
        QVERIFY(s->turnBox->isVisible());
        QVERIFY(!s->sweepBox->isVisible());
        s->turnBox->setValue(rpm);
        QCOMPARE(s->simulation()->settings().kind, sim::DisplayKind::Cylinder);
        QCOMPARE(s->noteLabel->isVisible(), !note.isEmpty());
        if (!note.isEmpty())
            QVERIFY2(s->noteLabel->text().contains(note), qPrintable(s->noteLabel->text()));
        // the text's dots light LEDs in the picture
        const QImage& img = s->view()->picture();
        bool lit = false;
        for (int y = 0; y < img.height() && !lit; ++y)
            for (int x = 0; x < img.width() && !lit; ++x)
                lit = qRed(img.pixel(x, y)) > 200 && qGreen(img.pixel(x, y)) < 60;
        QVERIFY(lit);
    }

    // The crossed cylinder's picture (the side view and the view from above) and the status
    // line fit the window as it opens, on a small screen too, and the marks of the view from
    // above are named.
    void cylinderFitsAndNamesItsMarks() {
        typeText(QStringLiteral("田"));
        w->layoutButtons[1]->click();
        w->simulateButton->click();
        SimulatorWindow* s = w->simulator();
        s->kindBox->setCurrentIndex(int(sim::DisplayKind::Cylinder));
        QVERIFY(QTest::qWaitForWindowExposed(s));
        const QRect screen = s->screen()->availableGeometry();
        QVERIFY2(s->width() <= screen.width() && s->height() <= screen.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(s->width()).arg(s->height())));
        SimView* view = s->view();
        const QImage& img = view->picture();
        QVERIFY(!img.isNull());
        QVERIFY2(img.width() <= view->width() && img.height() <= view->height(),
                 qPrintable(QStringLiteral("picture %1 x %2 in a view of %3 x %4")
                                .arg(img.width())
                                .arg(img.height())
                                .arg(view->width())
                                .arg(view->height())));
        // LEDs 5 pixels apart or more, where the smallest view puts them 3 apart.
        QVERIFY(img.width() * 3 >= view->minimumSizeHint().width() * 5);
        QLabel* status = s->summaryLabel;
        QVERIFY(QRect(QPoint(), s->size()).contains(status->geometry()));
        QVERIFY2(status->height() >= status->heightForWidth(status->width()),
                 qPrintable(status->text()));

        QStringList names;
        const QImage shown = view->grab().toImage();
        const QList<SimView::ShownName> shownNames = view->shownNames();
        for (const SimView::ShownName& n : shownNames) {
            names << n.text;
            QVERIFY2(view->rect().contains(n.box), qPrintable(n.text));
            for (const SimView::ShownName& other : shownNames)
                QVERIFY(&other == &n || !other.box.intersects(n.box));
            int written = 0; // light grey pixels of the letters
            for (int y = n.box.top(); y <= n.box.bottom(); ++y)
                for (int x = n.box.left(); x <= n.box.right(); ++x)
                    written += qGray(shown.pixel(x, y)) > 120 && qRed(shown.pixel(x, y)) < 230;
            QVERIFY2(written > 10, qPrintable(n.text));
        }
        names.sort();
        QCOMPARE(names, (QStringList{u"磁铁"_qs, u"磁铁"_qs, u"观看者"_qs}));
    }

    // Undo and redo change the code; an open simulator follows them, by
    // menu and by key.
    void undoAndRedoReachTheSimulator() {
        w->layoutButtons[2]->click(); // the single frame: every cell is a LED
        w->simulateButton->click();
        SimulatorWindow* s = w->simulator();
        QCOMPARE(s->kindBox->currentIndex(), int(sim::DisplayKind::Frame));
        auto shown = [&] { return s->simulation()->sceneAt(0).frame; };
        auto wanted = [&] {
            return sim::singleFrame(QByteArray::fromHex(w->codeHex().toLatin1()), 16, 64);
        };
        const sim::LedFrame before = shown();
        QCOMPARE(before, wanted());
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const QString hex = w->codeHex();
        w->invertButton->click();
        QVERIFY(w->codeHex() != hex);
        const sim::LedFrame edited = shown();
        QVERIFY(edited != before);
        QCOMPARE(edited, wanted());
        w->undoAction->trigger();
        QCOMPARE(shown(), before);
        QTest::keyClick(w.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(shown(), edited);
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shown(), before);
        w->redoAction->trigger();
        QCOMPARE(shown(), edited);
        // The window paints the frame it holds.
        QCOMPARE(shownStrip(s, 64), edited);
    }
};

QTEST_MAIN(TestForm1Simulator)
#include "tst_form1_simulator.moc"
