// Font tables: the character sets, the glyphs, the outputs and the refusals.
#include "fonttable/charsets.h"
#include "fonttable/fonttable.h"
#include "fonttable/tableoutput.h"
#include "render/fonts.h"

#include <QImage>
#include <QtTest>

using namespace led;

namespace {

const QString kSharp = QStringLiteral("WenQuanYi Zen Hei Sharp");

QList<char32_t> chars(const QString& text) {
    return charactersOfText(text);
}

FontTableSpec sharp16() {
    FontTableSpec spec;
    spec.family = installedFamily(kSharp);
    return spec;
}

} // namespace

class TestFontTable : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        if (installedFamily(kSharp).isEmpty())
            QSKIP("the WenQuanYi Zen Hei Sharp face (fonts-wqy-zenhei) is not installed");
    }

    void characterSets() {
        QCOMPARE(charactersOfSet(CharSet::Ascii).size(), 95);
        const QList<char32_t> level1 = charactersOfSet(CharSet::Gb2312L1);
        QCOMPARE(level1.size(), 3755);
        QCOMPARE(level1.first(), U'啊'); // B0A1
        QCOMPARE(level1.last(), U'座');  // D7F9
        const QList<char32_t> all = charactersOfSet(CharSet::Gb2312);
        QCOMPARE(all.size(), 7445);
        QCOMPARE(all.first(), U'\u3000'); // A1A1, the ideographic space
        QCOMPARE(all.last(), U'齄');      // F7FE
        QCOMPARE(QSet<char32_t>(all.begin(), all.end()).size(), 7445);
        // A text: each character once, in order of first use, without line breaks.
        QCOMPARE(chars(QStringLiteral("欢迎\r\n光临欢迎A\tA😀")),
                 (QList<char32_t>{U'欢', U'迎', U'光', U'临', U'A', U'😀'}));
        QVERIFY(chars(QStringLiteral("\r\n\t")).isEmpty());
    }

    void codesAndLabels_data() {
        QTest::addColumn<QString>("ch");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("level 1") << QStringLiteral("欢") << 0xbbb6
                                 << QStringLiteral("欢 GB2312 BBB6");
        QTest::newRow("level 2") << QStringLiteral("齄") << 0xf7fe
                                 << QStringLiteral("齄 GB2312 F7FE");
        QTest::newRow("symbol") << QStringLiteral("，") << 0xa3ac
                                << QStringLiteral("， GB2312 A3AC");
        QTest::newRow("ASCII") << QStringLiteral("a") << 0 << QStringLiteral("a U+0061");
        QTest::newRow("GBK only") << QStringLiteral("瑢") << 0 << QStringLiteral("瑢 U+7462");
        QTest::newRow("beyond BMP") << QStringLiteral("😀") << 0 << QStringLiteral("😀 U+1F600");
    }
    void codesAndLabels() {
        QFETCH(QString, ch);
        QFETCH(int, code);
        QFETCH(QString, label);
        const char32_t c = ch.toUcs4().first();
        QCOMPARE(gb2312Code(c), code);
        QCOMPARE(glyphLabel(c), label);
    }

    void glyphsFillTheCell() {
        // The Sharp face's 16-dot strike fills a 16 × 16 cell: "一" is one stroke across.
        const FontTableResult r = buildFontTable(chars(QStringLiteral("一")), sharp16());
        QVERIFY(r.ok());
        const DotImage& g = r.table.glyphs.first();
        int litRows = 0;
        for (int y = 0; y < 16; ++y) {
            int lit = 0;
            for (int x = 0; x < 16; ++x)
                lit += g.at(x, y);
            if (lit) {
                ++litRows;
                QVERIFY2(lit >= 13, "the stroke spans the cell");
            }
        }
        QCOMPARE(litRows, 1);
    }

    void proportionalWidths() {
        FontTableSpec spec = sharp16();
        spec.proportional = true;
        const FontTableResult r = buildFontTable(chars(QStringLiteral("i中W")), spec);
        QVERIFY(r.ok());
        QCOMPARE(r.table.glyphs[1].width, 16);
        QVERIFY(r.table.glyphs[0].width < 16);
        // Offsets follow each glyph's own byte count (逐行式: a row of whole bytes).
        QCOMPARE(r.table.offsets[1], 16 * ((r.table.glyphs[0].width + 7) / 8));
        const QString header = QString::fromUtf8(fontTableHeader(r.table));
        QVERIFY(header.contains(QStringLiteral("#define TAB_PROPORTIONAL 1")));
        QVERIFY(header.contains(QStringLiteral("tab_widths[3]")));
    }

    void outputs() {
        FontTableSpec spec = sharp16();
        spec.scan = {ScanOrder::RowBands, true, true};
        spec.arrayName = QStringLiteral("hz16");
        spec.sdccKeyword = true;
        const FontTableResult r = buildFontTable(chars(QStringLiteral("迎A欢")), spec);
        QVERIFY(r.ok());
        const FontTable& t = r.table;
        QCOMPARE(t.bytes.size(), 96);

        const QString c51 = QString::fromUtf8(fontTableC51(t));
        QVERIFY(c51.contains(QStringLiteral("unsigned char __code hz16[96] = {\r\n")));
        QVERIFY(c51.contains(QStringLiteral(" /* 迎 GB2312 D3AD */\r\n")));
        QVERIFY(c51.contains(QStringLiteral(" /* A U+0041 */\r\n")));
        QVERIFY(c51.endsWith(QStringLiteral("};\r\n")));
        QVERIFY(c51.contains(QStringLiteral("列行式")) && c51.contains(QStringLiteral("阳码")));

        const QString asmText = QString::fromUtf8(fontTableAsm(t));
        QVERIFY(asmText.contains(QStringLiteral("\r\nhz16:\r\n        db ")));
        QVERIFY(asmText.contains(QStringLiteral("    ; 欢 GB2312 BBB6\r\n")));
        QCOMPARE(asmText.count(QStringLiteral("db ")), 6); // 32 bytes a glyph, 16 a line

        // The header's index: codes in ascending order, each beside its glyph's offset.
        const QString header = QString::fromUtf8(fontTableHeader(t));
        QVERIFY(header.contains(QStringLiteral("#define HZ16_CODES_GB2312 1")));
        QVERIFY(header.contains(QStringLiteral("#define HZ16_GLYPH_BYTES 32")));
        QVERIFY(header.contains(QStringLiteral("static const unsigned int __code hz16_codes[3] = "
                                               "{\r\n    0x0041, 0xbbb6, 0xd3ad,\r\n")));
        QVERIFY(header.contains(QStringLiteral(
            "static const unsigned int __code hz16_offsets[3] = {\r\n    32, 64, 0,\r\n")));

        QCOMPARE(fontTableBin(t), t.bytes);
        QImage overview;
        QVERIFY(overview.loadFromData(fontTablePng(t), "PNG"));
        QVERIFY(overview.width() > 3 * 32 && overview.height() > 32);

        // The same settings give the same bytes, every time.
        const FontTableResult again = buildFontTable(chars(QStringLiteral("迎A欢")), spec);
        for (FontTableFormat f :
             {FontTableFormat::C51, FontTableFormat::Asm, FontTableFormat::Header,
              FontTableFormat::Bin, FontTableFormat::Png})
            QCOMPARE(fontTableOutput(again.table, f), fontTableOutput(t, f));
    }

    // A planned table, its glyphs drawn one at a time as they are written, gives the very bytes
    // of the table built whole, in every output and for fixed and proportional cells.
    void plannedTableWritesTheSameBytes_data() {
        QTest::addColumn<bool>("proportional");
        QTest::addColumn<int>("scan");
        QTest::newRow("fixed, columns") << false << int(ScanOrder::Columns);
        QTest::newRow("proportional, rows") << true << int(ScanOrder::Rows);
    }
    void plannedTableWritesTheSameBytes() {
        QFETCH(bool, proportional);
        QFETCH(int, scan);
        FontTableSpec spec = sharp16();
        spec.proportional = proportional;
        spec.scan.order = ScanOrder(scan);
        const QList<char32_t> cs = chars(QStringLiteral("欢迎 A1i,光临"));
        const FontTableResult built = buildFontTable(cs, spec);
        const FontTableResult planned = planFontTable(cs, spec);
        QVERIFY(built.ok() && planned.ok());
        QVERIFY(!planned.table.drawn() && planned.table.bytes.isEmpty());
        QCOMPARE(planned.table.offsets, built.table.offsets);
        QCOMPARE(planned.table.byteCount, built.table.bytes.size());
        for (FontTableFormat f :
             {FontTableFormat::C51, FontTableFormat::Asm, FontTableFormat::Header,
              FontTableFormat::Bin, FontTableFormat::Png}) {
            QByteArray pieces;
            int count = 0;
            QVERIFY(writeFontTable(planned.table, f, [&](QByteArrayView piece) {
                pieces.append(piece);
                ++count;
                return true;
            }));
            QCOMPARE(pieces, fontTableOutput(built.table, f));
            // The text and binary outputs go out glyph by glyph.
            if (f != FontTableFormat::Png)
                QVERIFY(count >= cs.size());
        }
        // A sink that fails stops the writing.
        int calls = 0;
        QVERIFY(!writeFontTable(planned.table, FontTableFormat::C51, [&](QByteArrayView) {
            ++calls;
            return false;
        }));
        QCOMPARE(calls, 1);
    }

    // The overview names its settings in a caption line: two tables whose glyphs look the
    // same but whose bytes differ give different pictures, in the caption only.
    void overviewNamesItsSettings() {
        FontTableSpec msb = sharp16(), lsb = sharp16();
        lsb.scan.lsbFirst = true;
        const QImage a =
            fontTableOverview(buildFontTable(chars(QStringLiteral("欢迎")), msb).table);
        const QImage b =
            fontTableOverview(buildFontTable(chars(QStringLiteral("欢迎")), lsb).table);
        QCOMPARE(a.height(), b.height());
        const int width = std::min(a.width(), b.width());
        int firstDifferentRow = -1, lastDifferentRow = -1;
        for (int y = 0; y < a.height(); ++y)
            if (a.copy(0, y, width, 1) != b.copy(0, y, width, 1)) {
                lastDifferentRow = y;
                if (firstDifferentRow < 0)
                    firstDifferentRow = y;
            }
        QVERIFY(firstDifferentRow >= 0);
        // Above the glyphs: the caption is one line of the 12-pixel label face.
        QVERIFY2(lastDifferentRow < 24, qPrintable(QString::number(lastDifferentRow)));
        // And it is as wide as the text it holds.
        const FontTable one = buildFontTable(chars(QStringLiteral("中")), msb).table;
        QVERIFY(fontTableOverview(one).width() > 300);
    }

    // Only the overview is held whole: past the content limits it is refused before anything
    // is drawn, with its size.
    void largeOverviewRefusedFirst() {
        FontTableSpec spec = sharp16();
        spec.size = 64;
        spec.cellWidth = spec.cellHeight = 128;
        FontTableResult r = planFontTable(charactersOfSet(CharSet::Gb2312), spec);
        QVERIFY(r.ok());
        QVERIFY(checkOutputLimits(&r, FontTableFormat::C51));
        QVERIFY(!checkOutputLimits(&r, FontTableFormat::Png));
        QCOMPARE(r.error, FontTableError::OverviewTooLarge);
        QCOMPARE(r.overview, fontTableOverviewSize(r.table));
        QVERIFY(qint64(r.overview.width()) * r.overview.height() > 48'000'000);
        QCOMPARE(fontTableOverviewBytes(QSize(1000, 2000)), qint64(8'000'000));
        QVERIFY(fontTableOverview(r.table).isNull());
    }

    void unicodeKeysWhenACharacterHasNoGb2312Code() {
        const FontTableResult r = buildFontTable(chars(QStringLiteral("中瑢")), sharp16());
        QVERIFY(r.ok());
        const QString header = QString::fromUtf8(fontTableHeader(r.table));
        QVERIFY(header.contains(QStringLiteral("#define TAB_CODES_UNICODE 1")));
        QVERIFY(header.contains(QStringLiteral("0x4e2d, 0x7462,")));
    }

    // The code and the characters the face lacks; the words are the edges' (tst_cli_words,
    // tst_windowwords).
    void refusals_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("missing");
        const auto e = [](FontTableError x) { return static_cast<int>(x); };
        QTest::newRow("empty") << QStringLiteral("\r\n") << kSharp << 16
                               << e(FontTableError::NoCharacters) << QString();
        QTest::newRow("size 7") << QStringLiteral("中") << kSharp << 7
                                << e(FontTableError::SizeOutOfRange) << QString();
        QTest::newRow("size 65") << QStringLiteral("中") << kSharp << 65
                                 << e(FontTableError::SizeOutOfRange) << QString();
        QTest::newRow("no such face") << QStringLiteral("中") << QStringLiteral("No Such Face")
                                      << 16 << e(FontTableError::FaceNotInstalled) << QString();
        QTest::newRow("lacking") << QStringLiteral("中😀\u0E01") << kSharp << 16
                                 << e(FontTableError::MissingCharacters)
                                 << QStringLiteral("😀 U+1F600, ก U+0E01");
    }
    void refusals() {
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(int, size);
        QFETCH(int, error);
        QFETCH(QString, missing);
        FontTableSpec spec = sharp16();
        spec.family = family;
        spec.size = size;
        const FontTableResult r = buildFontTable(chars(text), spec);
        QCOMPARE(static_cast<int>(r.error), error);
        QCOMPARE(glyphLabels(r.missing), missing);
        QVERIFY(r.table.bytes.isEmpty());
    }

    // Twenty characters are listed, then "…".
    void glyphLabelsShortened() {
        QList<char32_t> many;
        for (char32_t c = U'A'; c < U'A' + 21; ++c)
            many << c;
        QString twenty;
        for (int i = 0; i < 20; ++i)
            twenty += (i ? u", "_qs : QString()) + QChar(u'A' + i) + u" U+00"_qs +
                      QString::number(0x41 + i, 16).toUpper();
        QCOMPARE(glyphLabels(many.mid(0, 20)), twenty);
        QCOMPARE(glyphLabels(many), twenty + u" …"_qs);
        QCOMPARE(glyphLabels({U'欢'}), u"欢 GB2312 BBB6"_qs);
    }
};

QTEST_MAIN(TestFontTable)
#include "tst_fonttable.moc"
