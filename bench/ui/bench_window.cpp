// The window with large content: each action from the user's event to the window painted
// again, on the 32 x 128 grid at 12 pt. Prints the first (cold) run and the median of the
// runs after it.
// Run: QT_QPA_PLATFORM=offscreen build/bench/ui/bench_window [RUNS]
#include "files/patternfile.h"
#include "ui/clicklabel.h"
#include "ui/form1.h"
#include "ui/linebox.h"
#include "ui/platform.h"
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
    QString openFile(QWidget*, const QString&, int, const QString&) override { return path; }
    QString saveFile(QWidget*, const QString&, const QString&, bool) override { return {}; }
    void setClipboardText(const QString&) override {}
    QString clipboardText() override { return {}; }
    void openUrl(const QUrl&) override {}
    QStringList serialDevices() override { return {}; }
    bool probeSerial(const QString&) override { return false; }
    led::SerialSendResult sendSerial(const QString&, const QString&, const QString&,
                                     const QByteArray&,
                                     const std::function<void(double)>&) override {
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
    if (argc > 1)
        g_runs = std::max(1, atoi(argv[1]));
    BenchPlatform platform;
    led::Form1 w(platform);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        std::printf("the window was not shown\n");
    QTemporaryDir dir;

    w.Command10[11]->click(); // 32 x 128
    w.Text1->setText(ideographs(10000));
    std::printf("10,000-character segment, 32 x 128, 12 pt\n");
    const char* layouts[] = {"layout 摇摇棒", "layout 旋转点阵", "layout 条形单帧",
                             "layout 条形点阵"};
    for (int k = 0; k < 4; ++k)
        measure(layouts[k], w, [&](int) { w.Command5[k]->click(); });
    w.Text1->setFocus();
    w.Text1->moveCursor(QTextCursor::End);
    measure("keystroke (a letter typed, or taken back)", w, [&](int i) {
        if (i % 2 == 0)
            key(w.Text1, 0, QStringLiteral("A"));
        else
            key(w.Text1, Qt::Key_Backspace, QString());
    });
    measure("colour-mode click", w, [&](int) { clickLabel(w.Label14); });
    measure("font size 12 / 13 pt", w, [&](int i) { w.Slider1[3]->setValue(i % 2 ? 12 : 13); });
    w.Slider1[3]->setValue(12);
    w.Command5[3]->click();
    measure("阴阳 (inversion)", w, [&](int) { w.Command27->click(); });

    // Two pattern files with eight segments of 10,000 characters, opened in turn so that each
    // open shows a new text.
    QString error;
    QStringList files;
    for (int f = 0; f < 2; ++f) {
        led::PatternRecord record;
        record.sizeindex = 11;
        for (int i = 0; i < 8; ++i)
            record.segtext[i] = ideographs(10000 + f);
        files << dir.filePath(QStringLiteral("long%1.led").arg(f));
        if (!led::writePatternFile(files.back(), record, &error))
            std::printf("cannot write the pattern file: %s\n", qPrintable(error));
    }
    measure("open a pattern file of 8 x 10,000 characters", w, [&](int i) {
        platform.path = files[i % 2];
        w.Command1->click();
    });

    // A picture 20,000 dots wide.
    QImage picture(20000, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 20000; ++x)
            picture.setPixel(x, y, (x * 7 + y * 13) % 11 < 4 ? 0xff0000 : 0x404040);
    platform.path = dir.filePath(QStringLiteral("wide.bmp"));
    picture.save(platform.path);
    w.Command9[6]->click(); // 打开图片
    std::printf("20,000-dot-wide picture, 32 x 128\n");
    for (int k = 0; k < 4; ++k)
        measure(layouts[k], w, [&](int) { w.Command5[k]->click(); });
    return 0;
}
