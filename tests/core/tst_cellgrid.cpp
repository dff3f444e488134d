// The cell grid: presets, numbering, painting and inversion.
#include "core/cellgrid.h"
#include "core/painting.h"
#include "core/presets.h"
#include <QtTest>

using namespace led;

class TestCellGrid : public QObject {
    Q_OBJECT
  private slots:
    void presetCaptions() {
        QStringList captions;
        for (int k = 0; k < kPresetCount; ++k)
            captions << presetCaption(k);
        QCOMPARE(captions.join(' '), QStringLiteral("8x8 8x16 8x32 8x64 8x128 16x16 16x32 16x64 "
                                                    "16x128 32x32 32x64 32x128"));
    }

    void largestGridLeavesLastCellHidden() {
        CellGrid g;
        g.build(11, ByteOrientation::Columns);
        QVERIFY(g.visible(4095));
        QVERIFY(!g.visible(4096));
        QCOMPARE(g.placeOf(g.indexAt(31, 127)), QPoint(127, 31));
        QCOMPARE(g.bits().size(), 4096);
    }

    void numbering_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::newRow("columns: 16 is row 0 of column 1") << 0 << 16 << 0 << 1;
        QTest::newRow("columns: 15 is the bottom of column 0") << 0 << 15 << 15 << 0;
        QTest::newRow("rows: 8 is row 1 of column 0") << 1 << 8 << 1 << 0;
        QTest::newRow("rows: 7 is the end of the first byte") << 1 << 7 << 0 << 7;
        QTest::newRow("rows: 128 starts band 1") << 1 << 128 << 0 << 8;
        QTest::newRow("rows: 1023 is the last cell") << 1 << 1023 << 15 << 63;
    }
    void numbering() {
        QFETCH(int, layout);
        QFETCH(int, index);
        QFETCH(int, row);
        QFETCH(int, col);
        CellGrid g;
        g.build(7, ByteOrientation(layout));
        QCOMPARE(g.indexAt(row, col), index);
        QCOMPARE(g.placeOf(index), QPoint(col, row));
    }

    void renumberKeepsEveryDotInPlace_data() {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("from");
        QTest::newRow("16x64, column to row bytes") << 7 << 0;
        QTest::newRow("16x64, row to column bytes") << 7 << 1;
        QTest::newRow("32x128, column to row bytes") << 11 << 0;
    }
    void renumberKeepsEveryDotInPlace() {
        QFETCH(int, preset);
        QFETCH(int, from);
        CellGrid g;
        g.build(preset, ByteOrientation(from));
        const auto colourAt = [](int r, int c) { return (r * 7 + c * 3) % 5 == 0 ? kRed : kUnlit; };
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c)
                g.setColour(g.indexAt(r, c), colourAt(r, c));
        const QString before = g.bits();
        g.renumber(ByteOrientation(1 - from));
        QCOMPARE(g.orientation(), ByteOrientation(1 - from));
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c) {
                const int i = g.indexAt(r, c);
                QCOMPARE(g.cell(i).colour, colourAt(r, c));
                QCOMPARE(g.placeOf(i), QPoint(c, r));
            }
        QVERIFY(g.bits() != before); // the same dots, read in the other order
        g.renumber(ByteOrientation(from));
        QCOMPARE(g.bits(), before);
    }

    void buildClearsEveryCell() {
        CellGrid g;
        g.build(11, ByteOrientation::Columns);
        for (int i = 0; i < 4096; ++i)
            g.setColour(i, kRed);
        g.build(0, ByteOrientation::Columns);
        for (int i = 0; i < CellGrid::kCellCount; ++i)
            QCOMPARE(g.colour(i), kUnlit);
        QCOMPARE(g.bits(), QString(64, '0'));
    }

    void bitReadsTheRedComponentOnly_data() {
        QTest::addColumn<int>("colour");
        QTest::addColumn<QChar>("bit");
        QTest::newRow("unlit") << kUnlit << QChar('0');
        QTest::newRow("black") << kBlack << QChar('0');
        QTest::newRow("red 128") << rgb(128, 0, 0) << QChar('0');
        QTest::newRow("red 129") << rgb(129, 0, 0) << QChar('1');
        QTest::newRow("green") << 65280 << QChar('0');
        QTest::newRow("yellow") << 65535 << QChar('1');
        QTest::newRow("cyan") << 16776960 << QChar('0');
        QTest::newRow("white") << 16777215 << QChar('1');
    }
    void bitReadsTheRedComponentOnly() {
        QFETCH(int, colour);
        QFETCH(QChar, bit);
        CellGrid g;
        g.build(0, ByteOrientation::Columns);
        g.setColour(5, colour);
        QCOMPARE(g.bits()[5], bit);
    }

    void inversion() {
        CellGrid g;
        g.build(0, ByteOrientation::Columns);
        g.setColour(0, kRed);
        g.setColour(1, 65280); // green: unlit before, red after
        g.setColour(2, 65535); // yellow: lit before and after
        g.setColour(3, kBlack);
        g.invert();
        QCOMPARE(g.colour(0), kUnlit);
        QCOMPARE(g.colour(1), kRed);
        QCOMPARE(g.colour(2), kRed);
        QCOMPARE(g.colour(3), kRed);
        CellGrid h;
        h.build(0, ByteOrientation::Columns);
        h.invert();
        QCOMPARE(h.bits(), QString(64, '1'));
        h.invert();
        QCOMPARE(h.bits(), QString(64, '0'));
        QCOMPARE(h.colour(10), kUnlit);
    }

    void pressToggles() {
        CellGrid g;
        g.build(7, ByteOrientation::Columns);
        PaintState st;
        QVERIFY(pressCell(g, st, 3, kRed));
        QCOMPARE(g.colour(3), kRed);
        pressCell(g, st, 3, kRed);
        QCOMPARE(g.colour(3), kUnlit);
        // A sampled black cell is dark too: the first press lights it.
        g.setColour(4, kBlack);
        pressCell(g, st, 4, kRed);
        QCOMPARE(g.colour(4), kRed);
        pressCell(g, st, 4, kRed);
        QCOMPARE(g.colour(4), kUnlit);
        // Any other colour goes out, a green one (bit 0) included.
        g.setColour(6, 65280);
        pressCell(g, st, 6, kRed);
        QCOMPARE(g.colour(6), kUnlit);
    }

    // Erasing passes over dark cells, black from sampling or unlit, without a change to show.
    void erasingLeavesDarkCellsAlone() {
        CellGrid g;
        g.build(7, ByteOrientation::Columns);
        g.paintBits(QStringLiteral("0010"));
        PaintState st;
        pressCell(g, st, 5, kRed);
        doubleClickCell(g, st, 5, kRed); // a dark cell: erases
        QCOMPARE(st.brush, kUnlit);
        QVERIFY(!moveOverCell(g, st, 0));
        QCOMPARE(g.colour(0), kBlack);
        QVERIFY(moveOverCell(g, st, 2));
        QCOMPARE(g.colour(2), kUnlit);
    }

    void doubleClickOnUnlitCellErases() {
        CellGrid g;
        g.build(7, ByteOrientation::Columns);
        g.setColour(20, kRed);
        PaintState st;
        // press, release, double-click, release
        pressCell(g, st, 5, kRed);
        QVERIFY(doubleClickCell(g, st, 5, kRed));
        QCOMPARE(g.colour(5), kUnlit);
        QCOMPARE(st.continuous, 1);
        QCOMPARE(st.brush, kUnlit);
        QVERIFY(moveOverCell(g, st, 20));
        QCOMPARE(g.colour(20), kUnlit);
        QVERIFY(!moveOverCell(g, st, 20)); // nothing left to change
        // A press during erasing keeps the erasing brush and ends continuous painting.
        pressCell(g, st, 30, kRed);
        QCOMPARE(g.colour(30), kUnlit);
        QCOMPARE(st.continuous, 0);
        QVERIFY(!moveOverCell(g, st, 31));
        QCOMPARE(g.colour(31), kUnlit);
    }

    void doubleClickOnLitCellPaintsPen() {
        CellGrid g;
        g.build(11, ByteOrientation::Columns);
        PaintState st;
        g.setColour(7, kRed);
        pressCell(g, st, 7, 65535);       // unlights it
        doubleClickCell(g, st, 7, 65535); // lights it in the pen colour
        QCOMPARE(g.colour(7), 65535);
        QCOMPARE(st.brush, 65535);
        moveOverCell(g, st, 3000);
        QCOMPARE(g.colour(3000), 65535);
        QCOMPARE(g.bits()[3000], QChar('1'));
    }

    void colourModesCycle() {
        QCOMPARE(nextColourMode(1), 2);
        QCOMPARE(nextColourMode(2), 3);
        QCOMPARE(nextColourMode(3), 1);
        const ColourMode m1 = colourModeFor(1), m2 = colourModeFor(2), m3 = colourModeFor(3);
        QCOMPARE(m1.label, QStringLiteral("单色"));
        QCOMPARE(m2.label, QStringLiteral("双色"));
        QCOMPARE(m3.label, QStringLiteral("三色"));
        QCOMPARE(m1.values, (std::array<int, 3>{1, 0, 0}));
        QCOMPARE(m2.values, (std::array<int, 3>{1, 1, 0}));
        QCOMPARE(m3.values, (std::array<int, 3>{1, 1, 1}));
        QCOMPARE(m1.enabled, (std::array<bool, 3>{true, false, false}));
        QCOMPARE(m2.enabled, (std::array<bool, 3>{true, true, false}));
        QCOMPARE(m3.enabled, (std::array<bool, 3>{true, true, true}));
        QCOMPARE(penColour(1, 1, 0), 65535);
        QCOMPARE(penColour(0, 0, 1), 16711680);
    }
};

QTEST_APPLESS_MAIN(TestCellGrid)
#include "tst_cellgrid.moc"
