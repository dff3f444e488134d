// Where the grid view draws its cells and which cell a point hits, for every preset.
#include "core/presets.h"
#include "ui/gridgeometry.h"
#include <QtTest>

using namespace led;

class TestGridGeometry : public QObject {
    Q_OBJECT
  private slots:
    void geometry_data() {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        const int rows[][5] = {
            {0, 300, 292, 2400, 2400}, {1, 300, 292, 4800, 2400}, {2, 300, 292, 9600, 2400},
            {3, 150, 142, 9600, 1200}, {4, 75, 67, 9600, 600},    {5, 150, 142, 2400, 2400},
            {6, 150, 142, 4800, 2400}, {7, 150, 142, 9600, 2400}, {8, 75, 67, 9600, 1200},
            {9, 75, 67, 2400, 2400},   {10, 75, 67, 4800, 2400},  {11, 75, 67, 9600, 2400}};
        for (const auto& r : rows)
            QTest::addRow("%s", qPrintable(presetCaption(r[0])))
                << r[0] << r[1] << r[2] << r[3] << r[4];
    }
    void geometry() {
        QFETCH(int, preset);
        QFETCH(int, pitch);
        QFETCH(int, side);
        QFETCH(int, width);
        QFETCH(int, height);
        for (int layout : {0, 1}) {
            CellGrid g;
            g.build(preset, ByteOrientation(layout));
            QCOMPARE(GridGeometry::pitch(g), pitch);
            const int n = g.rows() * g.cols();
            int right = 0, bottom = 0;
            for (int i = 0; i < n; ++i) {
                QVERIFY(g.visible(i));
                const QRect cell = GridGeometry::cellTwips(g, i);
                QCOMPARE(cell.width(), side);
                QCOMPARE(cell.height(), side);
                right = std::max(right, cell.left() + pitch);
                bottom = std::max(bottom, cell.top() + pitch);
            }
            QCOMPARE(right, width);
            QCOMPARE(bottom, height);
            for (int i = n; i < CellGrid::kCellCount; ++i)
                QVERIFY(!g.visible(i));
        }
    }

    void lastCellOfTheLargestGrid() {
        CellGrid g;
        g.build(11, ByteOrientation::Columns);
        const QRect last = GridGeometry::cellTwips(g, g.indexAt(31, 127));
        QCOMPARE(last, QRect(9525, 2325, 67, 67));
    }

    void hitTestFindsCellsAndGaps() {
        CellGrid g;
        g.build(7, ByteOrientation::Rows);
        QCOMPARE(GridGeometry::cellAt(g, 151, 1), g.indexAt(0, 1));
        QCOMPARE(GridGeometry::cellAt(g, 150 + 141, 150 + 141), g.indexAt(1, 1));
        QCOMPARE(GridGeometry::cellAt(g, 150 + 143, 10), -1); // the gap
        QCOMPARE(GridGeometry::cellAt(g, 9600, 10), -1);
        QCOMPARE(GridGeometry::cellAt(g, 10, 2400), -1);
    }
};

QTEST_MAIN(TestGridGeometry)
#include "tst_gridgeometry.moc"
