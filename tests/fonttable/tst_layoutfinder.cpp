// The layout finder: tables made by this program in every scan order, bit order and polarity
// must be read back with their true settings. The full figures over 200 contents are the
// benchmark's (bench_fonttable_finder); this test runs a few contents of each kind.
#include "core/presets.h"
#include "findercases.h"

#include <QtTest>

using namespace led;

// A picture drawn in '#' and '.', and its cells of 8 x 8 packed one after another.
DotImage picture(const QList<const char*>& rows) {
    DotImage p{int(qstrlen(rows.first())), int(rows.size()), {}};
    for (const char* row : rows)
        for (const char* d = row; *d; ++d)
            p.dots += char(*d == '#');
    return p;
}
QByteArray pack(const DotImage& p, const ScanFormat& scan) {
    QByteArray table;
    for (int x0 = 0; x0 < p.width; x0 += 8) {
        DotImage cell{8, p.height, {}};
        for (int y = 0; y < p.height; ++y)
            cell.dots += p.dots.mid(y * p.width + x0, 8);
        encodeGlyph(cell, scan, &table);
    }
    return table;
}

class TestLayoutFinder : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        if (installedFamily(QStringLiteral("WenQuanYi Zen Hei Sharp")).isEmpty())
            QSKIP("the WenQuanYi Zen Hei Sharp face (fonts-wqy-zenhei) is not installed");
    }

    void figures() {
        // Texts and pictures alternate: 3 of each per size, 16 settings each. A reading is
        // right when it gives the true dots.
        const auto cases = findercases::makeCases(6, {8, 16, 32}, 2026);
        int first = 0, top3 = 0, textFirst = 0, texts = 0;
        for (const auto& c : cases) {
            const int rank = findercases::trueRank(c);
            first += rank == 0;
            top3 += rank >= 0;
            if (!c.picture) {
                ++texts;
                textFirst += rank == 0;
            }
        }
        const double n = cases.size();
        qInfo("finder over %lld tables: first %.1f %%, top three %.1f %%, texts first %.1f %%",
              qlonglong(cases.size()), 100 * first / n, 100 * top3 / n, 100.0 * textFirst / texts);
        QVERIFY2(textFirst >= 0.95 * texts, "texts are read with their true settings");
        QVERIFY2(first >= 0.9 * n, "the true settings come first");
        QVERIFY2(top3 >= 0.99 * n, "the true settings are among the first three");
    }

    void picturesCutUp() {
        // A picture cut into cells of 16 or 32 dots: read with its cells turned or mirrored,
        // its strokes break at every seam, so the upright reading must win.
        const auto cases = findercases::makeCases(12, {16, 32}, 2027);
        int pictures = 0, first = 0;
        for (const auto& c : cases)
            if (c.picture) {
                ++pictures;
                first += findercases::trueRank(c, 1) == 0;
            }
        qInfo("pictures of 16 and 32 dots: %d of %d first", first, pictures);
        QVERIFY2(first >= 0.97 * pictures, "pictures cut into cells are read upright");
    }

    // The commonest table of a MAX7219 maker: printable ASCII in 8 x 8 cells, here in a face
    // the learnt models never saw. Every packing is read with its true dots first.
    void asciiInAnUnlearntFace_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("lsb");
        QTest::addColumn<bool>("negative");
        for (int k = 0; k < kScanOrders; ++k)
            for (bool lsb : {false, true})
                for (bool negative : {false, true})
                    QTest::addRow("%s %s %s", qPrintable(scanOrderOption(ScanOrder(k))),
                                  lsb ? "lsb" : "msb", negative ? "阳码" : "阴码")
                        << k << lsb << negative;
    }
    void asciiInAnUnlearntFace() {
        QFETCH(int, order);
        QFETCH(bool, lsb);
        QFETCH(bool, negative);
        FontTableSpec spec;
        spec.family = installedFamily(QStringLiteral("DejaVu Sans Mono"));
        if (spec.family.isEmpty())
            QSKIP("DejaVu Sans Mono (fonts-dejavu-core) is not installed");
        spec.size = spec.cellWidth = spec.cellHeight = 8;
        spec.scan = {ScanOrder(order), lsb, negative};
        const FontTableResult t = buildFontTable(charactersOfSet(CharSet::Ascii), spec);
        QVERIFY(t.ok());
        Reading truth;
        truth.scan = spec.scan;
        truth.width = truth.height = 8;
        const QList<Reading> readings = findLayouts(t.table.bytes, {}, 1);
        QVERIFY(!readings.isEmpty());
        QVERIFY2(readingStrip(t.table.bytes, readings.first()) ==
                     readingStrip(t.table.bytes, truth),
                 qPrintable(readingDescription(readings.first())));
    }

    void givenSizeOnly() {
        const auto cases = findercases::makeCases(1, {16}, 7);
        const auto& c = cases.first();
        const QList<Reading> readings = findLayouts(c.table, QSize(16, 16));
        QVERIFY(!readings.isEmpty());
        for (const Reading& r : readings) {
            QCOMPARE(r.width, 16);
            QCOMPARE(r.height, 16);
            QVERIFY(!r.isDisplay());
        }
        // A size whose glyph bytes do not divide the table gives no reading.
        QVERIFY(findLayouts(c.table.left(33), QSize(16, 16)).isEmpty());
    }

    void sameDotsListedOnce() {
        for (const auto& c : findercases::makeCases(1, {8, 16}, 3)) {
            const QList<Reading> readings = findLayouts(c.table, {}, 12);
            QSet<QByteArray> strips;
            for (const Reading& r : readings) {
                const DotImage s = readingStrip(c.table, r);
                const QByteArray key = QByteArray::number(s.height) + ':' + s.dots;
                QVERIFY2(!strips.contains(key), qPrintable(readingDescription(r)));
                strips.insert(key);
            }
        }
    }

    // A font table whose bytes are also a display's strip (16 x 16 逐列式 is column bytes of
    // 16 rows) stays a font table: its glyphs stand apart, though narrower glyphs of the same
    // dots would cut them in two.
    void fontTableIsNoDisplayStrip() {
        FontTableSpec spec;
        spec.family = installedFamily(QStringLiteral("WenQuanYi Zen Hei Sharp"));
        spec.scan = {ScanOrder::Columns, false, false};
        const FontTableResult t =
            buildFontTable(charactersOfText(QStringLiteral("欢迎光临本店谢谢惠顾")), spec);
        QVERIFY(t.ok());
        const QList<Reading> readings = findLayouts(t.table.bytes);
        QVERIFY(!readings.isEmpty());
        QVERIFY(!readings.first().isDisplay());
        QCOMPARE(readings.first().scan, spec.scan);
        QCOMPARE(readings.first().width, 16);
        QCOMPARE(readings.first().height, 16);
    }

    // A sign with a frame round it, near half lit in all: the frame is ink, so the sign is
    // read in the polarity it was packed in, not as a dark frame round a lit field.
    void framedSignKeepsItsPolarity_data() {
        QTest::addColumn<bool>("negative");
        QTest::newRow("阴码") << false;
        QTest::newRow("阳码") << true;
    }
    void framedSignKeepsItsPolarity() {
        QFETCH(bool, negative);
        const DotImage sign = picture({
            "########################",
            "#..............#.......#",
            "##....#.......########.#",
            "#.#..#.......##.......##",
            "#.#..#.......####......#",
            "#.#.############.#.....#",
            "#..####................#",
            "########################",
        });
        const ScanFormat scan{ScanOrder::Rows, false, negative};
        const QByteArray table = pack(sign, scan);
        const QList<Reading> readings = findLayouts(table, {}, 3);
        QVERIFY(!readings.isEmpty());
        QCOMPARE(readingStrip(table, readings.first()).dots, sign.dots);
        QCOMPARE(readings.first().scan.negative, negative);
    }

    // Cells 8 dots high packed in column bytes: the bytes of a picture read most significant
    // bit first are the bytes of the same picture upside down read least significant bit
    // first. No reading of the bytes can tell the two apart; both must be offered.
    void upsideDownTwinsAtEightRowsBothOffered() {
        const DotImage arrow = picture({
            "...#............#...............",
            "..###..........###..............",
            ".#####........#####.............",
            "...#............#...............",
            "...#............#...####..####..",
            "...#............#...#..#..#..#..",
            "...#............#...####..####..",
            "................................",
        });
        DotImage upsideDown = arrow;
        for (int y = 0; y < 8; ++y)
            upsideDown.dots.replace(y * 32, 32, arrow.dots.mid((7 - y) * 32, 32));
        const QByteArray table = pack(arrow, {ScanOrder::Columns, false, false});
        QCOMPARE(pack(upsideDown, {ScanOrder::Columns, true, false}), table);
        const QList<Reading> readings = findLayouts(table, {}, 3);
        qsizetype upright = -1, turned = -1;
        for (qsizetype i = 0; i < readings.size(); ++i) {
            const QByteArray dots = readingStrip(table, readings[i]).dots;
            if (dots == arrow.dots)
                upright = i;
            if (dots == upsideDown.dots)
                turned = i;
        }
        QVERIFY(upright >= 0 && turned >= 0);
        // The pair is told as such, either way round; a reading is not its own twin, and a
        // mirrored reading is not upside down.
        const Reading up = readings[upright], down = readings[turned];
        QCOMPARE(upsideDownOfEarlier(table, {up, down}), (QList<int>{-1, 0}));
        QCOMPARE(upsideDownOfEarlier(table, {down, up}), (QList<int>{-1, 0}));
        QCOMPARE(upsideDownOfEarlier(table, {up, up}), (QList<int>{-1, -1}));
        Reading rows = readings[upright];
        rows.scan = {ScanOrder::Rows, false, false};
        rows.displayOrientation.reset();
        rows.width = rows.height = 8;
        Reading mirrored = rows;
        mirrored.scan.lsbFirst = true;
        QCOMPARE(upsideDownOfEarlier(table, {rows, mirrored}), (QList<int>{-1, -1}));
    }

    void optionsAndWords() {
        Reading r;
        r.scan = {ScanOrder::RowBands, true, true};
        r.width = 16;
        r.height = 16;
        QCOMPARE(readingOptions(r),
                 QStringLiteral("font --cell 16x16 --scan row-bands --bit lsb --negative"));
        QCOMPARE(readingDescription(r), QStringLiteral("16×16 列行式 逆向（低位在前） 阳码"));
        Reading d;
        d.scan = {ScanOrder::Columns, false, false};
        d.width = 40;
        d.height = 16;
        d.displayOrientation = ByteOrientation::Columns;
        QCOMPARE(readingOptions(d), QStringLiteral("code --layout rotate --preset 16x64"));
        QCOMPARE(readingDescription(d), QStringLiteral("旋转点阵 16 行 顺向（高位在前） 阴码"));
        // One frame of a preset, as the display code cuts it: a column or a band more.
        d.width = 65;
        QCOMPARE(readingOptions(d), QStringLiteral("code --layout wand --preset 16x64"));
        QCOMPARE(readingDescription(d), QStringLiteral("摇摇棒 16×64 顺向（高位在前） 阴码"));
        QCOMPARE(presetCaption(readingPreset(d, d.width, d.height)), QStringLiteral("16x64"));
        d.displayOrientation = ByteOrientation::Rows;
        d.width = 40;
        d.height = 32;
        d.scan = {ScanOrder::ColumnBands, true, true};
        QCOMPARE(
            readingOptions(d),
            QStringLiteral("code --layout strip-frame --preset 32x32 --bit-order lsb --inverted"));
        QCOMPARE(readingDescription(d), QStringLiteral("条形单帧 32×32 逆向（低位在前） 阳码"));
        QVERIFY(findLayouts(QByteArray()).isEmpty());
    }
};

QTEST_MAIN(TestLayoutFinder)
#include "tst_layoutfinder.moc"
