// The window with large content: each action from the user's event to the window painted
// again, on the 32 x 128 grid at 12 pt. Prints the first (cold) run and the median of the
// runs after it.
// Run: QT_QPA_PLATFORM=offscreen build/bench/ui/bench_window [RUNS]
#include "files/patternfile.h"
#include "ui/clicklabel.h"
#include "ui/form1.h"
#include "ui/gridwidget.h"
#include "ui/linebox.h"
#include "ui/patternwords.h"
#include "ui/platform.h"
#include "ui/workingmemory.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

class BenchPlatform : public led::Platform {
  public:
    QString path; // what every open dialog answers
    led::MsgAnswer message(QWidget*, const QString&, const QString&, led::MsgButtons,
                           led::MsgIcon) override {
        return led::MsgAnswer::Ok;
    }
    int chooseItem(QWidget*, const QString&, const QStringList&) override { return 0; }
    QString openFile(QWidget*, const QString&, int, const QString&) override { return path; }
    QString saveFile(QWidget*, const QString&, const QString&, bool, const QString&) override {
        return {};
    }
    void setClipboardText(const QString&) override {}
    QString clipboardText() override { return {}; }
    bool openUrl(const QUrl&) override { return true; }
    QStringList serialDevices() override { return {}; }
    bool probeSerial(const QString&) override { return false; }
    led::SerialSendResult sendSerial(const QString&, const QString&, const QString&,
                                     const QByteArray&,
                                     const led::serial::LineProgressFn&) override {
        return {};
    }
};

QString ideographs(int n) {
    static const QString cycle = QStringLiteral("欢迎光临点阵显示屏电子工作室（）《》，。数据");
    QString s;
    for (int i = 0; i < n; ++i)
        s += cycle.at(i % cycle.size());
    return s;
}

QString distinctIdeographs(int n) {
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(0x4E00 + (i * 37) % 0x5000);
    return s;
}

void key(QWidget* w, int k, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void clickLabel(QWidget* w) {
    const QPointF p = QRectF(w->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

int g_runs = 20;

// The action, then the whole window painted at once.
template <typename F> void measure(const char* what, led::Form1& w, F&& action) {
    std::vector<double> t;
    double cold = 0;
    for (int i = 0; i <= g_runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        action(i);
        w.repaint();
        const double ms = timer.nsecsElapsed() / 1e6;
        if (i == 0)
            cold = ms;
        else
            t.push_back(ms);
    }
    std::sort(t.begin(), t.end());
    std::printf("%-58s cold %8.1f ms   median %8.1f ms\n", what, cold, t[t.size() / 2]);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    new led::WorkingMemory(app); // as the program does
    if (argc > 1)
        g_runs = std::max(1, atoi(argv[1]));
    BenchPlatform platform;
    led::Form1 w(platform);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        std::printf("the window was not shown\n");
    QTemporaryDir dir;

    w.presetButtons[11]->click(); // 32 x 128
    w.segmentTextBox->setText(ideographs(10000));
    std::printf("10,000-character segment, 32 x 128, 12 pt\n");
    const char* layouts[] = {"layout 摇摇棒", "layout 旋转点阵", "layout 条形单帧",
                             "layout 条形点阵"};
    for (int k = 0; k < 4; ++k)
        measure(layouts[k], w, [&](int) { w.layoutButtons[k]->click(); });
    w.segmentTextBox->setFocus();
    w.segmentTextBox->moveCursor(QTextCursor::End);
    measure("keystroke (a letter typed, or taken back)", w, [&](int i) {
        if (i % 2 == 0)
            key(w.segmentTextBox, 0, QStringLiteral("A"));
        else
            key(w.segmentTextBox, Qt::Key_Backspace, QString());
    });
    measure("colour-mode click", w, [&](int) { clickLabel(w.colourModeLabel); });
    measure("font size 12 / 13 pt", w, [&](int i) { w.fontSizeSlider->setValue(i % 2 ? 12 : 13); });
    w.fontSizeSlider->setValue(12);
    w.layoutButtons[3]->click();
    measure("阴阳 (inversion)", w, [&](int) { w.invertButton->click(); });

    // Two pattern files with eight segments of 10,000 characters, opened in turn so that each
    // open shows a new text.
    led::PatternIssue issue;
    QStringList files;
    for (int f = 0; f < 2; ++f) {
        led::PatternRecord record;
        record.preset = 11;
        for (int i = 0; i < 8; ++i)
            record.segmentTexts[i] = ideographs(10000 + f);
        files << dir.filePath(QStringLiteral("long%1.led").arg(f));
        if (!led::writePatternFile(files.back(), record, &issue))
            std::printf("cannot write the pattern file: %s\n",
                        qPrintable(led::patternIssueText(issue)));
    }
    measure("open a pattern file of 8 x 10,000 characters", w, [&](int i) {
        platform.path = files[i % 2];
        w.openButton->click();
    });

    // Continuous painting on the 32 x 128 grid: a double-click starts it, then the pointer
    // passes over every cell once; each move paints one cell. From the move event to the
    // window painted, per changed cell.
    {
        w.presetButtons[11]->click();
        auto* grid = w.gridView;
        auto centre = [&](int i) { return grid->cellRect(i).center(); };
        auto mouse = [&](QEvent::Type type, int i, Qt::MouseButton b, Qt::MouseButtons held) {
            const QPointF p(centre(i));
            QMouseEvent e(type, p, grid->mapToGlobal(p), b, held, Qt::NoModifier);
            QApplication::sendEvent(grid, &e);
        };
        mouse(QEvent::MouseButtonPress, 0, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, 0, Qt::LeftButton, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, 0, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, 0, Qt::LeftButton, Qt::NoButton);
        mouse(QEvent::MouseButtonDblClick, 0, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, 0, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
        std::vector<double> t;
        double cold = -1;
        // Row by row, as a hand sweeps across the grid.
        for (int r = 0; r < 32; ++r)
            for (int c = 0; c < 128; ++c) {
                const int i = w.grid().indexAt(r, c);
                if (i == 0)
                    continue;
                QElapsedTimer timer;
                timer.start();
                mouse(QEvent::MouseMove, i, Qt::NoButton, Qt::NoButton);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
                const double ms = timer.nsecsElapsed() / 1e6;
                if (cold < 0)
                    cold = ms;
                else
                    t.push_back(ms);
            }
        std::sort(t.begin(), t.end());
        std::printf("%-58s cold %8.3f ms   median %8.3f ms   p99 %8.3f ms (%zu cells)\n",
                    "continuous painting, per changed cell", cold, t[t.size() / 2],
                    t[t.size() * 99 / 100], t.size() + 1);
        std::printf("%-58s median %8.3f ms\n", "one full repaint of the grid", [&] {
            std::vector<double> r;
            for (int k = 0; k < 21; ++k) {
                QElapsedTimer timer;
                timer.start();
                grid->repaint();
                r.push_back(timer.nsecsElapsed() / 1e6);
            }
            std::sort(r.begin(), r.end());
            return r[r.size() / 2];
        }());
    }

    // Text rendering at the largest size: 1,000 characters at 51 pt, a keystroke at a time. The
    // ideographs all differ, as in a real text: no glyph's outline is loaded twice.
    w.presetButtons[11]->click();
    w.fontSizeSlider->setValue(51);
    w.segmentTextBox->setText(distinctIdeographs(1000));
    w.segmentTextBox->setFocus();
    w.segmentTextBox->moveCursor(QTextCursor::End);
    std::printf("1,000-character segment, 32 x 128, 51 pt\n");
    measure("keystroke (a letter typed, or taken back)", w, [&](int i) {
        if (i % 2 == 0)
            key(w.segmentTextBox, 0, QStringLiteral("A"));
        else
            key(w.segmentTextBox, Qt::Key_Backspace, QString());
    });
    measure("font size 50 / 51 pt", w, [&](int i) { w.fontSizeSlider->setValue(i % 2 ? 51 : 50); });
    measure("colour-mode click", w, [&](int) { clickLabel(w.colourModeLabel); });
    w.fontSizeSlider->setValue(12);

    // A picture 20,000 dots wide.
    QImage picture(20000, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 20000; ++x)
            picture.setPixel(x, y, (x * 7 + y * 13) % 11 < 4 ? 0xff0000 : 0x404040);
    platform.path = dir.filePath(QStringLiteral("wide.bmp"));
    picture.save(platform.path);
    w.placementButtons[6]->click(); // 打开图片
    std::printf("20,000-dot-wide picture, 32 x 128\n");
    for (int k = 0; k < 4; ++k)
        measure(layouts[k], w, [&](int) { w.layoutButtons[k]->click(); });
    return 0;
}
