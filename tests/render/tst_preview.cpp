/*
 * Builds small scenes in memory and checks the pixels that composePreview draws from them and the
 * bits that capture samples from them. The helpers make scenes and labels, and art turns a
 * composed image into rows of letters that a table can spell out. Each test is a pair: the slot
 * ending in _data fills a table, and Qt Test then runs its partner once for each row, where QFETCH
 * reads the columns by name. The tests share no state, so rows can be added or removed on their
 * own.
 */
#include "render/capture.h"
#include "render/picture.h"
#include "render/preview.h"
#include "tests/render/bits.h"
#include "tests/render/fixtures.h"

#include <QTest>

using namespace led;

namespace {

// One character a pixel: '.' backdrop, 'R' red, 'W' white.
QStringList art(const QImage& image) {
    // The alpha byte is forced to opaque so that the comparisons depend on red, green and blue
    // alone. A colour outside the three known ones becomes '?', which no expected row contains, so
    // a blended pixel fails the comparison at its own place.
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) | 0xff000000;
            row += c == kBackdrop             ? QChar('.')
                   : c == qRgb(255, 0, 0)     ? QChar('R')
                   : c == qRgb(255, 255, 255) ? QChar('W')
                                              : QChar('?');
        }
        rows << row;
    }
    return rows;
}

QImage solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

PreviewScene textScene(QSize box, QPoint at) {
    // The scene also holds a white picture at the origin, though the picture flag is left as
    // PreviewScene sets it. Were the hidden picture drawn, 'W' would turn up in rows that expect
    // only 'R' and '.'.
    PreviewScene scene;
    scene.box = box;
    scene.label = solid(3, 2, qRgb(255, 0, 0));
    scene.labelPos = at;
    scene.image = solid(3, 3, qRgb(255, 255, 255));
    scene.pictureRect = QRectF(0, 0, 3, 3);
    return scene;
}

PreviewScene pictureScene(QSize box, QRectF rect, QImage image = solid(3, 3, qRgb(255, 255, 255))) {
    PreviewScene scene = textScene(box, QPoint(0, 0));
    scene.picture = true;
    scene.image = std::move(image);
    scene.pictureRect = rect;
    return scene;
}

// The label as renderLabel keeps it: 1-bit, colour 0 transparent, colour 1 the opaque colour;
// and the same dots as a full-colour image.
QImage monoLabel(const QStringList& dots, QRgb colour) {
    // The first string sets the width, so the list must not be empty and no string may be shorter
    // than the first, or the indexing below runs past its end.
    QImage image(static_cast<int>(dots[0].size()), static_cast<int>(dots.size()),
                 QImage::Format_Mono);
    // On a 1-bit image setPixel and fill take an index into this table rather than a colour. Index
    // 0 stands for a fully transparent pixel, index 1 for the label's colour.
    image.setColorTable({0u, colour});
    image.fill(0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, dots[y][x] == '#' ? 1 : 0);
    return image;
}

QImage fullColourLabel(const QStringList& dots, QRgb colour) {
    QImage image(static_cast<int>(dots[0].size()), static_cast<int>(dots.size()),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (dots[y][x] == '#')
                image.setPixel(x, y, colour);
    return image;
}

} // namespace

class PreviewTest : public QObject {
    Q_OBJECT
  private slots:
    void compose_data();
    void compose();
    void monoLabelAsFullColour_data();
    void monoLabelAsFullColour();
    void placedPictureSamples_data();
    void placedPictureSamples();
};

void PreviewTest::compose_data() {
    QTest::addColumn<PreviewScene>("scene");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("text at the origin, picture hidden")
        << textScene({5, 3}, {0, 0}) << QStringList{"RRR..", "RRR..", "....."};
    QTest::newRow("text moved right 2")
        << textScene({5, 3}, {2, 0}) << QStringList{"..RRR", "..RRR", "....."};
    // Of the 3x2 label only the pixel at column 2, row 1 stays inside: 2 - 2 = 0 and 1 - 1 = 0, so
    // one red pixel is left in the corner.
    QTest::newRow("text moved up and left, cut at the box")
        << textScene({4, 2}, {-2, -1}) << QStringList{"R...", "...."};
    QTest::newRow("text moved past the right edge")
        << textScene({4, 2}, {3, 1}) << QStringList{"....", "...R"};
    QTest::newRow("picture, label hidden")
        << pictureScene({4, 3}, {0, 0, 3, 3}) << QStringList{"WWW.", "WWW.", "WWW."};
    QTest::newRow("picture rectangle shrunk: right and bottom cut")
        << pictureScene({4, 3}, {1, 0, 2, 2}) << QStringList{".WW.", ".WW.", "...."};
    QTest::newRow("picture rectangle enlarged: transparent beyond the picture")
        << pictureScene({5, 4}, {1, 1, 4, 3}) << QStringList{".....", ".WWW.", ".WWW.", ".WWW."};
    QTest::newRow("picture moved out of the box")
        << pictureScene({4, 2}, {-2, 1, 3, 3}) << QStringList{"....", "W..."};
    QImage holed = solid(3, 1, qRgb(255, 255, 255));
    holed.setPixel(1, 0, 0); // a transparent GIF pixel
    QTest::newRow("transparent picture pixel shows the backdrop")
        << pictureScene({3, 1}, {0, 0, 3, 1}, holed) << QStringList{"W.W"};
    QTest::newRow("no picture loaded")
        << pictureScene({3, 1}, {0, 0, 3, 1}, QImage()) << QStringList{"..."};
}

void PreviewTest::compose() {
    QFETCH(PreviewScene, scene);
    QFETCH(QStringList, expected);
    const QImage image = composePreview(scene);
    // The labels of these scenes are full colour, for which the preview is RGB32;
    // monoLabelAsFullColour expects Format_Mono for a 1-bit label.
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(image.size(), scene.box);
    QCOMPARE(art(image), expected);
}

// A 1-bit label composes into a 1-bit preview that shows and samples as the same label in full
// colour does, wherever it lies and whatever its colour.
void PreviewTest::monoLabelAsFullColour_data() {
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("colour");

    QTest::newRow("at the origin, red") << QSize(24, 16) << QPoint(0, 0) << qRgb(255, 0, 0);
    QTest::newRow("box wider than the label") << QSize(40, 16) << QPoint(0, 0) << qRgb(255, 0, 0);
    QTest::newRow("moved off the byte grid") << QSize(24, 16) << QPoint(3, 2) << qRgb(255, 0, 0);
    QTest::newRow("moved up and left, cut")
        << QSize(24, 16) << QPoint(-5, -3) << qRgb(255, 255, 255);
    // The label is 19x6, so 15 - 9 = 6 of its columns and 5 - 1 = 4 of its rows remain in the box.
    QTest::newRow("cut at the right and bottom")
        << QSize(15, 5) << QPoint(9, 1) << qRgb(255, 255, 0);
    QTest::newRow("moved out of the box") << QSize(8, 8) << QPoint(30, 0) << qRgb(255, 0, 0);
    QTest::newRow("green samples unlit") << QSize(24, 16) << QPoint(1, 0) << qRgb(0, 255, 0);
    // This row and the next sit on either side of the sampling limit: a dot is lit from red 129
    // up, and both kinds of label must agree on each side of it.
    QTest::newRow("red of 129 samples lit") << QSize(24, 16) << QPoint(0, 1) << qRgb(129, 0, 0);
    QTest::newRow("red of 128 samples unlit") << QSize(24, 16) << QPoint(0, 1) << qRgb(128, 0, 0);
}

void PreviewTest::monoLabelAsFullColour() {
    QFETCH(QSize, box);
    QFETCH(QPoint, at);
    QFETCH(QRgb, colour);
    // 19 wide: a partial last byte; dots on both edges and across byte boundaries.
    const QStringList dots{"#.......#.......#.#", "##.....###.....##.#", ".#.#.#.#.#.#.#.#.#.",
                           "#################..", "...................", "#..#..#..#..#..#..#"};
    PreviewScene mono;
    mono.box = box;
    mono.label = monoLabel(dots, colour);
    mono.labelPos = at;
    PreviewScene full = mono;
    full.label = fullColourLabel(dots, colour);

    const QImage composed = composePreview(mono);
    QCOMPARE(composed.format(), QImage::Format_Mono);
    QCOMPARE(composed.size(), box);
    const QImage expected = composePreview(full);
    QCOMPARE(composed.convertToFormat(QImage::Format_RGB32), expected);
    for (const bool rowBytes : {false, true})
        for (const bool whole : {false, true}) {
            const CodeLayout layout{rowBytes, whole, 8, 16};
            QCOMPARE(capture(mono, layout), capture(full, layout));
            // A preview composed beforehand can be handed to capture; the bits must match there
            // too, with the 1-bit image on one side and the RGB32 one on the other. The empty
            // braces pass no progress callback.
            QCOMPARE(capture(mono, layout, {}, &composed), capture(full, layout, {}, &expected));
        }
}

// The picture is sampled where it was placed: moved, and with its rectangle scaled while the
// picture itself keeps its size.
void PreviewTest::placedPictureSamples_data() {
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("litColumns");
    QTest::addColumn<int>("litRows");

    // The picture is 16x8: the left 8 columns white, the right 8 black.
    QTest::newRow("as loaded") << QRectF(0, 0, 16, 8) << 0 << 8 << 8;
    QTest::newRow("moved right 3") << QRectF(3, 0, 16, 8) << 3 << 8 << 8;
    QTest::newRow("moved down 2") << QRectF(0, 2, 16, 8) << 0 << 8 << 6;
    QTest::newRow("bigger x1.05") << QRectF(0, 0, 16 * 1.05, 8 * 1.05) << 0 << 8 << 8;
    QTest::newRow("smaller x0.9") << QRectF(0, 0, 16 * 0.9, 8 * 0.9) << 0 << 8 << 7;
    QTest::newRow("smaller x0.9 twice") << QRectF(0, 0, 16 * 0.81, 8 * 0.81) << 0 << 8 << 6;
    // 0.9 to the eighth is 0.43046721, which makes the rectangle about 6.89 x 3.44. Seven columns
    // and three rows stay lit, as rounding to the nearest whole dot gives; in the same way 7.2
    // rows give 7 and 6.48 give 6 above.
    QTest::newRow("smaller x0.9 eight times: cuts into the white half")
        << QRectF(0, 0, 16 * 0.43046721, 8 * 0.43046721) << 0 << 7 << 3;
}

void PreviewTest::placedPictureSamples() {
    QFETCH(QRectF, rect);
    QFETCH(int, firstColumn);
    QFETCH(int, litColumns);
    QFETCH(int, litRows);
    const QImage picture = loadPicture(test::fixture(QStringLiteral("sample.jpg")));
    QCOMPARE(picture.size(), QSize(16, 8));
    const PreviewScene scene = pictureScene({40, 8}, rect, picture);
    const QString bits = capture(scene, CodeLayout{false, true, 8, 64});
    QCOMPARE(bits.size(), 41 * 8);
    // Column x of the stream is bits [8x, 8x + 8): lit from the top down to litRows.
    const QString litColumn = QString(litRows, '1') + QString(8 - litRows, '0');
    // For the row moved down 2, litRows is 6 and litColumn is 11111100; two zeros in front and its
    // first six characters give 00111111.
    const int top = static_cast<int>(rect.top());
    for (int x = 0; x <= 40; ++x) {
        const bool lit = x >= firstColumn && x < firstColumn + litColumns;
        const QString expected =
            lit ? QString(top, '0') + litColumn.left(8 - top) : QString(8, '0');
        QCOMPARE(bits.mid(8 * x, 8), expected);
    }
}

QTEST_MAIN(PreviewTest)
#include "tst_preview.moc"
