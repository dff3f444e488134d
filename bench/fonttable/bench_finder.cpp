// The layout finder's figures over 200 random texts and pictures at 8x8, 16x16 and 32x32,
// each packed in every scan order, bit order and polarity: how often the true settings come
// first and among the first three; and the time it takes for a 4 KB table.
#include "tests/fonttable/findercases.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    using namespace led;
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    for (int size : {8, 16, 32}) {
        const auto cases = findercases::makeCases(count, {size});
        int first = 0, top3 = 0, firstText = 0, firstPicture = 0, texts = 0;
        QMap<QString, int> misses;
        for (const auto& c : cases) {
            const int rank = findercases::trueRank(c);
            first += rank == 0;
            top3 += rank >= 0;
            (c.picture ? firstPicture : firstText) += rank == 0;
            texts += !c.picture;
            if (rank != 0)
                ++misses[readingDescription(c.truth)];
        }
        std::printf("%2dx%-2d: %lld tables, first %.1f %%, top three %.1f %% (texts first %.1f %%, "
                    "pictures first %.1f %%)\n",
                    size, size, qlonglong(cases.size()), 100.0 * first / cases.size(),
                    100.0 * top3 / cases.size(), 100.0 * firstText / std::max(1, texts),
                    100.0 * firstPicture / std::max<qsizetype>(1, cases.size() - texts));
        for (auto it = misses.begin(); it != misses.end(); ++it)
            std::printf("    missed %s: %d\n", it.key().toUtf8().constData(), it.value());
        std::fflush(stdout);
    }
    // 4 KB: 128 glyphs of 16x16.
    QByteArray table;
    for (const auto& c : findercases::makeCases(40, {16}))
        if (c.truth.scan == ScanFormat{} && table.size() < 4096)
            table += c.table;
    table.truncate(4096);
    QElapsedTimer timer;
    timer.start();
    const auto readings = findLayouts(table);
    std::printf("4 KB table: %lld ms, best %s\n", qlonglong(timer.elapsed()),
                readings.isEmpty() ? "-" : readingDescription(readings[0]).toUtf8().constData());
    return 0;
}
