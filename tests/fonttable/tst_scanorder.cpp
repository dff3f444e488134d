// Packing a glyph in each scan order, bit order and polarity, against bytes worked out by hand.
#include "fonttable/scanorder.h"

#include <QtTest>

using namespace led;

namespace {

// A glyph from rows of '#' (lit) and '.'.
DotImage glyphOf(const QStringList& rows) {
    DotImage g{int(rows.first().size()), int(rows.size()), {}};
    for (const QString& row : rows)
        for (QChar c : row)
            g.dots.append(c == u'#' ? 1 : 0);
    return g;
}

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// 8 × 8: an "L" with a dot: the top-left dot, column 0 lit, row 7 lit, and the dot (5, 2).
const QStringList kEight = {"#.......", "#.......", "#....#..", "#.......",
                            "#.......", "#.......", "#.......", "########"};

// 16 × 16: the top row lit, column 15 lit, and the dot (3, 9).
QStringList sixteen() {
    QStringList rows;
    for (int y = 0; y < 16; ++y) {
        QString row(16, u'.');
        if (y == 0)
            row.fill(u'#');
        row[15] = u'#';
        if (y == 9)
            row[3] = u'#';
        rows << row;
    }
    return rows;
}

QByteArray sixteenRows(bool lsb) {
    // Row y: left byte, right byte. Row 0 all lit; column 15 is the right byte's last dot.
    QByteArray b;
    for (int y = 0; y < 16; ++y) {
        int left = y == 0 ? 0xff : 0, right = y == 0 ? 0xff : (lsb ? 0x80 : 0x01);
        if (y == 9)
            left |= lsb ? 0x08 : 0x10;
        b.append(char(left)).append(char(right));
    }
    return b;
}

QByteArray sixteenColumns(bool lsb, bool bandsFirst) {
    // Column x: top byte (rows 0-7), bottom byte (rows 8-15).
    QList<int> top(16), bottom(16);
    for (int x = 0; x < 16; ++x) {
        top[x] = lsb ? 0x01 : 0x80; // row 0
        bottom[x] = 0;
    }
    top[15] = bottom[15] = 0xff;
    bottom[3] |= lsb ? 0x02 : 0x40; // row 9 is bottom band's dot 1
    QByteArray b;
    if (bandsFirst) {
        for (int x = 0; x < 16; ++x)
            b.append(char(top[x]));
        for (int x = 0; x < 16; ++x)
            b.append(char(bottom[x]));
    } else {
        for (int x = 0; x < 16; ++x)
            b.append(char(top[x])).append(char(bottom[x]));
    }
    return b;
}

QByteArray sixteenColumnBands(bool lsb) {
    // Left band rows 0-15, then right band rows 0-15.
    const QByteArray rows = sixteenRows(lsb);
    QByteArray b;
    for (int band = 0; band < 2; ++band)
        for (int y = 0; y < 16; ++y)
            b.append(rows[2 * y + band]);
    return b;
}

QByteArray inverted(QByteArray b) {
    for (char& c : b)
        c = char(~c);
    return b;
}

} // namespace

class TestScanOrder : public QObject {
    Q_OBJECT
  private slots:
    void packsAsWorkedOut_data() {
        QTest::addColumn<QStringList>("glyph");
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("lsb");
        QTest::addColumn<QByteArray>("expected");
        const auto o = [](ScanOrder s) { return static_cast<int>(s); };
        // 8 × 8, rows: 80 80 84 80 80 80 80 ff; LSB mirrors each byte.
        const QByteArray rowsMsb = bytes({0x80, 0x80, 0x84, 0x80, 0x80, 0x80, 0x80, 0xff});
        const QByteArray rowsLsb = bytes({0x01, 0x01, 0x21, 0x01, 0x01, 0x01, 0x01, 0xff});
        // 8 × 8, columns: column 0 all lit, columns 1-7 only row 7, column 5 also row 2.
        const QByteArray colsMsb = bytes({0xff, 0x01, 0x01, 0x01, 0x01, 0x21, 0x01, 0x01});
        const QByteArray colsLsb = bytes({0xff, 0x80, 0x80, 0x80, 0x80, 0x84, 0x80, 0x80});
        QTest::newRow("8x8 逐行式 MSB") << kEight << o(ScanOrder::Rows) << false << rowsMsb;
        QTest::newRow("8x8 逐行式 LSB") << kEight << o(ScanOrder::Rows) << true << rowsLsb;
        QTest::newRow("8x8 行列式 MSB") << kEight << o(ScanOrder::ColumnBands) << false << rowsMsb;
        QTest::newRow("8x8 行列式 LSB") << kEight << o(ScanOrder::ColumnBands) << true << rowsLsb;
        QTest::newRow("8x8 逐列式 MSB") << kEight << o(ScanOrder::Columns) << false << colsMsb;
        QTest::newRow("8x8 逐列式 LSB") << kEight << o(ScanOrder::Columns) << true << colsLsb;
        QTest::newRow("8x8 列行式 MSB") << kEight << o(ScanOrder::RowBands) << false << colsMsb;
        QTest::newRow("8x8 列行式 LSB") << kEight << o(ScanOrder::RowBands) << true << colsLsb;
        const QStringList g16 = sixteen();
        for (bool lsb : {false, true}) {
            const QByteArray bit = lsb ? "LSB" : "MSB";
            QTest::newRow("16x16 逐行式 " + bit)
                << g16 << o(ScanOrder::Rows) << lsb << sixteenRows(lsb);
            QTest::newRow("16x16 逐列式 " + bit)
                << g16 << o(ScanOrder::Columns) << lsb << sixteenColumns(lsb, false);
            QTest::newRow("16x16 列行式 " + bit)
                << g16 << o(ScanOrder::RowBands) << lsb << sixteenColumns(lsb, true);
            QTest::newRow("16x16 行列式 " + bit)
                << g16 << o(ScanOrder::ColumnBands) << lsb << sixteenColumnBands(lsb);
        }
        // A glyph that is no whole number of bytes: the dots beyond it are unlit padding.
        QTest::newRow("5x3 逐行式") << QStringList{"#...#", ".#.#.", "..#.."} << o(ScanOrder::Rows)
                                    << false << bytes({0x88, 0x50, 0x20});
        QTest::newRow("5x3 逐列式")
            << QStringList{"#...#", ".#.#.", "..#.."} << o(ScanOrder::Columns) << false
            << bytes({0x80, 0x40, 0x20, 0x40, 0x80});
    }
    void packsAsWorkedOut() {
        QFETCH(QStringList, glyph);
        QFETCH(int, order);
        QFETCH(bool, lsb);
        QFETCH(QByteArray, expected);
        const DotImage g = glyphOf(glyph);
        for (bool negative : {false, true}) {
            const ScanFormat f{static_cast<ScanOrder>(order), lsb, negative};
            QByteArray packed;
            encodeGlyph(g, f, &packed);
            // 阳码 flips every bit, padding included.
            QCOMPARE(packed.toHex(' '), (negative ? inverted(expected) : expected).toHex(' '));
            QCOMPARE(glyphByteCount(g.width, g.height, f.order), int(expected.size()));
            // Reading the bytes back gives the glyph.
            QCOMPARE(decodeGlyph(packed.constData(), g.width, g.height, f), g);
        }
    }

    void namesBothWays() {
        for (int k = 0; k < kScanOrders; ++k) {
            const auto order = static_cast<ScanOrder>(k);
            QCOMPARE(scanOrderFor(scanOrderName(order)), order);
            QCOMPARE(scanOrderFor(scanOrderOption(order)), order);
        }
        QCOMPARE(scanOrderName(ScanOrder::RowBands), QStringLiteral("列行式"));
        QCOMPARE(scanOrderOption(ScanOrder::RowBands), QStringLiteral("row-bands"));
        QVERIFY(!scanOrderFor(QStringLiteral("diagonal")));
    }

    // Every name makers give a bit order; the name given back reads as the same order.
    void bitOrderNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lsbFirst"); // -1: no bit order
        for (const char* n : {"msb", "MSB", "Msb", "顺向", "高位在前", " msb "})
            QTest::newRow(n) << QString::fromUtf8(n) << 0;
        for (const char* n : {"lsb", "LSB", "lSb", "逆向", "低位在前"})
            QTest::newRow(n) << QString::fromUtf8(n) << 1;
        for (const char* n : {"", "m", "msbf", "顺", "高位", "正向", "first"})
            QTest::newRow(*n ? n : "empty") << QString::fromUtf8(n) << -1;
    }
    void bitOrderNames() {
        QFETCH(QString, name);
        QFETCH(int, lsbFirst);
        const std::optional<bool> read = lsbFirstFor(name);
        if (lsbFirst < 0) {
            QVERIFY(!read);
            return;
        }
        QCOMPARE(read, std::optional<bool>(lsbFirst == 1));
        QCOMPARE(bitOrderName(lsbFirst == 1), lsbFirst ? QStringLiteral("逆向（低位在前）")
                                                       : QStringLiteral("顺向（高位在前）"));
        QCOMPARE(lsbFirstFor(bitOrderName(lsbFirst == 1).left(2)), read);
    }
};

QTEST_GUILESS_MAIN(TestScanOrder)
#include "tst_scanorder.moc"
