// The layout finder's figures over 200 random texts and pictures at 8x8, 16x16 and 32x32,
// each packed in every scan order, bit order and polarity: how often the true settings come
// first and among the first three, which wrong readings beat the true one, and the time it
// takes for a 4 KB table. A reading is right when it gives the true dots.
//     bench_fonttable_finder [contents [seed [sizes...]]]
// The figures are reported with seed 26; the finder's weights were tuned with other seeds.
#include "tests/fonttable/findercases.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

namespace {

// Whether the finder's first reading is the true dots upside down. For cells 8 dots high in
// column bytes the other bit order reads exactly that from the same bytes, so nothing in the
// table tells the two apart; only which way up the picture looks right.
bool upsideDownTwin(const led::findercases::Case& c) {
    using namespace led;
    const QList<Reading> best = findLayouts(c.table, {}, 1);
    if (best.isEmpty())
        return false;
    const DotImage truth = readingStrip(c.table, c.truth), read = readingStrip(c.table, best[0]);
    if (read.width != truth.width || read.height != truth.height)
        return false;
    for (int y = 0; y < truth.height; ++y)
        for (int x = 0; x < truth.width; ++x)
            if (truth.at(x, y) != read.at(x, truth.height - 1 - y))
                return false;
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    using namespace led;
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    const quint32 seed = argc > 2 ? QByteArray(argv[2]).toUInt() : 26;
    QList<int> sizes;
    for (int i = 3; i < argc; ++i)
        sizes << QByteArray(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {8, 16, 32};
    qsizetype allTables = 0, allFirst = 0, allTop3 = 0, allTwins = 0;
    for (int size : sizes) {
        const auto cases = findercases::makeCases(count, {size}, seed);
        int first = 0, top3 = 0, firstText = 0, firstPicture = 0, texts = 0, twins = 0;
        // The winner that beat the true reading, by kind of content and true scan order; bit
        // order and polarity do not change how a table is read, so one of each four counts.
        QMap<QString, int> confusions;
        for (const auto& c : cases) {
            const int rank = findercases::trueRank(c);
            first += rank == 0;
            top3 += rank >= 0;
            (c.picture ? firstPicture : firstText) += rank == 0;
            texts += !c.picture;
            if (rank != 0 && upsideDownTwin(c))
                ++twins;
            if (rank != 0 && !c.truth.scan.lsbFirst && !c.truth.scan.negative) {
                const auto best = findLayouts(c.table, {}, 1);
                ++confusions[QStringLiteral("%1 %2 read as %3")
                                 .arg(c.picture ? QStringLiteral("picture")
                                                : QStringLiteral("text"),
                                      scanOrderName(c.truth.scan.order),
                                      readingDescription(best.value(0)))];
            }
        }
        std::printf("%2dx%-2d: %lld tables, first %.1f %%, top three %.1f %% (texts first %.1f %%, "
                    "pictures first %.1f %%)\n",
                    size, size, qlonglong(cases.size()), 100.0 * first / cases.size(),
                    100.0 * top3 / cases.size(), 100.0 * firstText / std::max(1, texts),
                    100.0 * firstPicture / std::max<qsizetype>(1, cases.size() - texts));
        std::printf(
            "    read upside down where the bytes are also the picture upside down in the other "
            "bit order: %d (%.1f %% of the tables)\n",
            twins, 100.0 * twins / cases.size());
        for (auto it = confusions.begin(); it != confusions.end(); ++it)
            std::printf("    %s: %d\n", it.key().toUtf8().constData(), it.value());
        std::fflush(stdout);
        allTables += cases.size();
        allFirst += first;
        allTop3 += top3;
        allTwins += twins;
    }
    if (sizes.size() > 1)
        std::printf("all sizes: %lld tables, first %.1f %%, top three %.1f %%, read upside down "
                    "where the bytes are also the picture upside down %.1f %%\n",
                    qlonglong(allTables), 100.0 * allFirst / allTables, 100.0 * allTop3 / allTables,
                    100.0 * allTwins / allTables);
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
    // The slowest kind: random bytes are half lit under every reading, so each is scored in
    // both polarities.
    QRandomGenerator noise(26);
    for (char& b : table)
        b = char(noise.bounded(256));
    timer.restart();
    findLayouts(table);
    std::printf("4 KB of random bytes: %lld ms\n", qlonglong(timer.elapsed()));
    return 0;
}
