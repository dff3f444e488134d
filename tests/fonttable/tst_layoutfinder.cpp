// The layout finder: tables made by this program in every scan order, bit order and polarity
// must be read back with their true settings. The full figures over 200 contents are the
// benchmark's (bench_fonttable_finder); this test runs a few contents of each kind.
#include "core/presets.h"
#include "findercases.h"

#include <QtTest>

using namespace led;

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

    void optionsAndWords() {
        Reading r;
        r.scan = {ScanOrder::RowBands, true, true};
        r.width = 16;
        r.height = 16;
        QCOMPARE(readingOptions(r),
                 QStringLiteral("font --cell 16x16 --scan row-bands --bit lsb --negative"));
        QCOMPARE(readingDescription(r), QStringLiteral("16×16 列行式 低位在前 阳码"));
        Reading d;
        d.scan = {ScanOrder::Columns, false, false};
        d.width = 40;
        d.height = 16;
        d.displayOrientation = ByteOrientation::Columns;
        QCOMPARE(readingOptions(d), QStringLiteral("code --layout rotate --preset 16x64"));
        QCOMPARE(readingDescription(d), QStringLiteral("旋转点阵 16 行 高位在前 阴码"));
        // One frame of a preset, as the display code cuts it: a column or a band more.
        d.width = 65;
        QCOMPARE(readingOptions(d), QStringLiteral("code --layout wand --preset 16x64"));
        QCOMPARE(readingDescription(d), QStringLiteral("摇摇棒 16×64 高位在前 阴码"));
        QCOMPARE(presetCaption(readingPreset(d, d.width, d.height)), QStringLiteral("16x64"));
        d.displayOrientation = ByteOrientation::Rows;
        d.width = 40;
        d.height = 32;
        d.scan = {ScanOrder::ColumnBands, true, true};
        QCOMPARE(
            readingOptions(d),
            QStringLiteral("code --layout strip-frame --preset 32x32 --bit-order lsb --inverted"));
        QCOMPARE(readingDescription(d), QStringLiteral("条形单帧 32×32 低位在前 阳码"));
        QVERIFY(findLayouts(QByteArray()).isEmpty());
    }
};

QTEST_MAIN(TestLayoutFinder)
#include "tst_layoutfinder.moc"
