// Editor timings: one code regeneration on the largest grid, one full grid
// repaint, and process start to the first shown window.
// Run: build/bench/core/bench_editor   (QT_QPA_PLATFORM=offscreen for a headless run)
#include "ui/form1.h"
#include "ui/gridwidget.h"
#include "ui/linebox.h"
#include "ui/platform.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// Milliseconds since the kernel started this process.
double msSinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat")), up(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !up.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray s = stat.readAll();
    const QList<QByteArray> f = s.mid(s.lastIndexOf(')') + 2).split(' ');
    const double startTicks = f.value(19).toDouble(); // field 22 of the whole line
    const double uptime = up.readAll().split(' ').value(0).toDouble();
    return (uptime - startTicks / sysconf(_SC_CLK_TCK)) * 1000.0;
}

class NoPlatform : public led::Platform {
  public:
    led::MsgAnswer message(QWidget*, const QString&, const QString&, led::MsgButtons,
                           led::MsgIcon) override {
        return led::MsgAnswer::Ok;
    }
    int chooseItem(QWidget*, const QString&, const QStringList&) override { return 0; }
    QString openFile(QWidget*, const QString&, int, const QString&) override { return {}; }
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

template <typename F> double medianMs(int runs, F&& f) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        t.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    NoPlatform platform;
    led::Form1 w(platform);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;
    const double startup = msSinceProcessStart();

    w.presetButtons[11]->click(); // 32 x 128
    w.invertButton->click();      // every dot lit, so the code text is at its longest
    const double regen = medianMs(201, [&] { w.session().showAssembly(); });
    const double repaint = medianMs(51, [&] { w.gridView->repaint(); });

    // Sampling: 256 ideographs at 12 pt, whole content, row bytes then column bytes,
    // from the button's action to the code box updated.
    w.presetButtons[7]->click();
    w.segmentTextBox->setText(QString(256, QChar(0x4e2d)));
    const double sampling = medianMs(21, [&] {
        w.layoutButtons[3]->click();
        w.layoutButtons[1]->click();
    });
    // The same pixels read one QImage::pixel call at a time, for comparison.
    const QImage preview = w.previewImage();
    volatile int lit = 0;
    const double naive = medianMs(21, [&] {
        int n = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (int x = 0; x <= preview.width(); ++x)
                for (int y = 0; y < 16; ++y)
                    n += x < preview.width() && qRed(preview.pixel(x, y)) > 128;
        lit = n;
    });

    std::printf("start-up to first shown window: %.1f ms (target < 300)\n", startup);
    std::printf("regeneration, 32x128 grid (bits, hex, db text, code box): median %.3f ms "
                "(target < 1)\n",
                regen);
    std::printf("full grid repaint, 4096 cells: median %.3f ms\n", repaint);
    std::printf("256 ideographs, row bytes then column bytes, click to code box: median %.2f ms "
                "(target < 30)\n",
                sampling);
    std::printf("  naive QImage::pixel loop over the same preview, both layouts: median %.2f ms\n",
                naive);
    return 0;
}
