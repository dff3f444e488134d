// Text labels of 1,000, 2,000 and 4,000 characters at sizes from 6 to 51 pt: the first (cold)
// render and the median of the renders after it, for ideographs that all differ, for a cycle of
// 22 ideographs and for a text that mixes ideographs, Latin letters, digits, punctuation and a
// character from outside the face.
// Growth from one length to the next shows whether rendering stays linear in the text.
// First as the command-line tool renders (freed memory goes back to the system at once),
// then with the window's working memory.
// Run: QT_QPA_PLATFORM=offscreen build/bench/render/bench_render_textlabel [RUNS]
#include "render/fonts.h"
#include "render/textlabel.h"
#include "ui/workingmemory.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace led;

namespace {

QString repeated(const QString& cycle, int count) {
    QString text;
    for (int i = 0, k = 0; i < count; ++i) {
        text += cycle.at(k);
        if (cycle.at(k).isHighSurrogate())
            text += cycle.at(++k);
        k = (k + 1) % cycle.size();
    }
    return text;
}

struct Timing {
    double cold = 0, median = 0;
};

Timing time(const QString& text, const QString& family, int points, int runs) {
    std::vector<double> t;
    Timing result;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const TextLabel label = renderLabel(text, family, points, Qt::red);
        const double ms = timer.nsecsElapsed() / 1e6;
        if (label.size.isEmpty())
            std::printf("empty label\n");
        if (i == 0)
            result.cold = ms;
        else
            t.push_back(ms);
    }
    std::sort(t.begin(), t.end());
    result.median = t[t.size() / 2];
    return result;
}

void table(const QString& family, int runs) {
    QString distinct; // every ideograph another, as in a real text
    for (int i = 0; i < 4000; ++i)
        distinct += QChar(0x4E00 + (i * 37) % 0x5000);
    const QList<QPair<const char*, QString>> texts = {
        {"distinct", distinct},
        {"cycle", QStringLiteral("欢迎光临点阵显示屏电子工作室（）《》，。数据")},
        {"mixed", QStringLiteral("欢迎光临LED点阵显示屏 Hello, World! 0123456789 ¥αβ（）《》，。"
                                 "gjpqy|_^~ 𠮷")}};
    const int lengths[] = {1000, 2000, 4000};
    std::printf("%-11s %5s %18s %18s %18s   (cold / median, ms)\n", "text", "pt", "1,000 chars",
                "2,000 chars", "4,000 chars");
    for (const auto& [name, cycle] : texts)
        for (int points : {6, 12, 24, 36, 48, 51}) {
            std::printf("%-11s %5d", name, points);
            for (int n : lengths) {
                const Timing t = time(repeated(cycle, n), family, points, runs);
                std::printf("  %7.1f / %7.1f", t.cold, t.median);
            }
            std::printf("\n");
        }
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const QString family = installedFamily(QStringLiteral("WenQuanYi Zen Hei Sharp"));
    std::printf("renderLabel, %s, %d runs after the first\n", qPrintable(family), runs);
    std::printf("freed memory given back at once (leddot-cli):\n");
    table(family, runs);
    new WorkingMemory(app);
    std::printf("with the window's working memory (leddot):\n");
    table(family, runs);
    return 0;
}
