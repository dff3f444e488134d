// "适应点阵": the size a picture is fitted to, and a filter that keeps one-pixel strokes.
#include "render/picturefit.h"
#include "render/picturemode.h"
#include <QtTest>

using namespace led;

namespace {

// A 100-pixel logo: red strokes one pixel wide on black, a vertical one at x = 37, a horizontal
// one at y = 71 and a diagonal.
QImage logo() {
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::black);
    for (int i = 0; i < 100; ++i) {
        img.setPixel(37, i, qRgb(255, 0, 0));
        img.setPixel(i, 71, qRgb(255, 0, 0));
        img.setPixel(i, i, qRgb(255, 0, 0));
    }
    return img;
}

bool lit(const QImage& img, int x, int y) {
    return qRed(img.pixel(x, y)) > 128;
}

} // namespace

class TestPictureFit : public QObject {
    Q_OBJECT
  private slots:
    // Always the grid's height, whatever the layout will be: a wide banner scrolls, or shows
    // its left part in one frame, but is never shrunk below the grid's rows.
    void sizes_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QSize>("fitted");
        QTest::newRow("square logo") << QSize(100, 100) << 16 << QSize(16, 16);
        QTest::newRow("wide banner: any width") << QSize(300, 20) << 16 << QSize(240, 16);
        QTest::newRow("tall picture") << QSize(50, 200) << 16 << QSize(4, 16);
        QTest::newRow("small icon grows") << QSize(10, 8) << 32 << QSize(40, 32);
        QTest::newRow("48x16 logo on 32 rows") << QSize(48, 16) << 32 << QSize(96, 32);
        QTest::newRow("a thin line keeps a dot") << QSize(1000, 1) << 8 << QSize(8000, 8);
        QTest::newRow("a tall thin line keeps a column") << QSize(1, 1000) << 8 << QSize(1, 8);
    }
    void sizes() {
        QFETCH(QSize, picture);
        QFETCH(int, rows);
        QFETCH(QSize, fitted);
        QCOMPARE(fitSize(picture, rows), fitted);
    }

    // Every stroke of the 100-pixel logo is still a full line of dots at 16 rows; averaging
    // (Qt's smooth scaling) fades each below the threshold.
    void thinStrokesSurvive() {
        const QImage small = fitPicture(logo(), QSize(16, 16));
        QCOMPARE(small.size(), QSize(16, 16));
        const int column = int(37.5 / 6.25), row = int(71.5 / 6.25);
        int litDots = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool onStroke = x == column || y == row || x == y;
                QVERIFY2(lit(small, x, y) == onStroke,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                litDots += lit(small, x, y);
            }
        QCOMPARE(litDots, 16 * 3 - 3);
        const QImage averaged =
            logo().scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(!lit(averaged, column, 3));
    }

    // Dark strokes on a light ground are kept as well: what differs from the border counts.
    void darkStrokesOnLightGround() {
        QImage img(100, 100, QImage::Format_RGB32);
        img.fill(Qt::white);
        for (int i = 0; i < 100; ++i)
            img.setPixel(37, i, qRgb(0, 0, 0));
        const QImage small = applyPictureMode(fitPicture(img, QSize(16, 16)),
                                              PictureMode{PictureModeKind::Threshold, 128});
        for (int y = 0; y < 16; ++y)
            QVERIFY(!lit(small, 6, y));
        QVERIFY(lit(small, 3, 0));
    }

    void transparencyIsKept() {
        QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        for (int i = 0; i < 40; ++i)
            img.setPixel(i, 20, qRgb(255, 0, 0));
        const QImage small = fitPicture(img, QSize(8, 8));
        QCOMPARE(qAlpha(small.pixel(0, 0)), 0);
        QCOMPARE(small.pixel(5, 4), qRgb(255, 0, 0));
    }
};

QTEST_GUILESS_MAIN(TestPictureFit)
#include "tst_picturefit.moc"
