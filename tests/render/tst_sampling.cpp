/*
 * Pins down the stream of '0' and '1' characters that sampleBits makes from an image and a set of
 * SamplingParams, and the progress reports that capture gives on the way. Tiny previews are
 * checked bit for bit, larger ones by length and by number of ones. Column bytes run down one
 * column after another, with one bit for each row; row bytes run through bands 8 columns wide,
 * with one byte for each row. In both orders the column or band at the end of the range is
 * included, which explains the extra one in the expected counts.
 */
#include "render/capture.h"
#include "render/sampling.h"
#include "tests/render/bits.h"

#include <QTest>

using namespace led;
using namespace led::test;

namespace {

SamplingParams params(int w, int h, int rows, int cols, bool rowBytes, bool whole) {
    SamplingParams p;
    p.width = w;
    p.height = h;
    p.rows = rows;
    p.cols = cols;
    p.rowBytes = rowBytes;
    p.wholeContent = whole;
    return p;
}

} // namespace

class SamplingTest : public QObject {
    Q_OBJECT
  private slots:
    void bytes_data();
    void bytes();
    void columnCounts_data();
    void columnCounts();
    void redThreshold_data();
    void redThreshold();
    void bitOrder_data();
    void bitOrder();
    void pictureWidthRule_data();
    void pictureWidthRule();
    void progressCalls_data();
    void progressCalls();
};

// Whole streams bit for bit on tiny previews.
void SamplingTest::bytes_data() {
    QTest::addColumn<QImage>("preview");
    QTest::addColumn<SamplingParams>("params");
    QTest::addColumn<QString>("hex");

    // The dot at column 1, row 0 is the top bit of the second column byte, hence 00 80, and the
    // second bit of the first row byte, hence 40. Eight columns plus the end one make 9 bytes; two
    // bands of 8 rows make 16.
    const QImage dot = previewWith(8, 8, {QPoint(1, 0)});
    for (bool whole : {false, true}) {
        const QByteArray span = whole ? "whole" : "frame";
        QTest::newRow("8x8 dot (1,0), column bytes, " + span)
            << dot << params(8, 8, 8, 8, false, whole) << "00 80 00 00 00 00 00 00 00";
        QTest::newRow("8x8 dot (1,0), row bytes, " + span)
            << dot << params(8, 8, 8, 8, true, whole) << "40 " + repeatHex("00", 15);
    }
    // The bottom-right dot of the box is its last sampled one; the box ends the content.
    QTest::newRow("8x8 dot (7,7), column bytes")
        << previewWith(8, 8, {QPoint(7, 7)}) << params(8, 8, 8, 8, false, false)
        << repeatHex("00", 7) + " 01 00";
    // Rows at or below the box's height are 0 even where the image has red there.
    QTest::newRow("rows below the box height")
        << previewWith(2, 16, {QPoint(0, 7), QPoint(0, 8)}) << params(2, 8, 16, 8, false, true)
        << "01 00 00 00 00 00";
    // Pixels past the image (a preview smaller than the box) read as black.
    QTest::newRow("box larger than the image")
        << previewWith(1, 8, {QPoint(0, 0)}) << params(3, 8, 8, 8, false, true) << "80 00 00 00";
    // Frame cut: the column just right of the frame carries the content's next column.
    QTest::newRow("frame cut keeps column C")
        << previewWith(20, 8, {QPoint(8, 0), QPoint(9, 0)}) << params(20, 8, 8, 8, false, false)
        << repeatHex("00", 8) + " 80";
    // Bands 0 and 1 are sampled with a frame of 8: the dot at column 8 opens band 1 as 80, while
    // the one at column 16 belongs to band 2 and is cut.
    QTest::newRow("frame cut keeps band C/8")
        << previewWith(20, 8, {QPoint(8, 0), QPoint(16, 0)}) << params(20, 8, 8, 8, true, false)
        << repeatHex("00", 8) + " 80 " + repeatHex("00", 7);
    QTest::newRow("empty preview image")
        << QImage() << params(2, 8, 8, 8, false, true) << "00 00 00";
}

void SamplingTest::bytes() {
    QFETCH(QImage, preview);
    QFETCH(SamplingParams, params);
    QFETCH(QString, hex);
    QCOMPARE(hexBytes(sampleBits(preview, params)), hex);
}

// How many columns or bands come out: the end is always included.
void SamplingTest::columnCounts_data() {
    QTest::addColumn<SamplingParams>("params");
    QTest::addColumn<int>("bits");

    QTest::newRow("177 wide, whole, column bytes")
        << params(177, 16, 16, 64, false, true) << 178 * 16;
    // 177 / 8 rounds down to 22, and the band at index 22 is included, so 23 bands of 16 bytes
    // come out.
    QTest::newRow("177 wide, whole, row bytes")
        << params(177, 16, 16, 64, true, true) << 23 * 16 * 8;
    QTest::newRow("177 wide, frame 64, column bytes")
        << params(177, 16, 16, 64, false, false) << 65 * 16;
    QTest::newRow("177 wide, frame 64, row bytes")
        << params(177, 16, 16, 64, true, false) << 9 * 16 * 8;
    QTest::newRow("narrower than the frame") << params(20, 16, 16, 64, false, false) << 21 * 16;
    QTest::newRow("dot-matrix view 32x128, whole")
        << params(128, 32, 32, 128, false, true) << 129 * 32;
    QTest::newRow("empty box") << params(0, 16, 16, 64, false, true) << 16;
}

void SamplingTest::columnCounts() {
    QFETCH(SamplingParams, params);
    QFETCH(int, bits);
    QImage full(params.width, params.height, QImage::Format_RGB32);
    full.fill(qRgb(255, 0, 0));
    const QString stream = sampleBits(full, params);
    QCOMPARE(stream.size(), bits);
    // The box is all lit, so every zero comes from sampling past its right edge.
    const int sampledWidth = params.rowBytes ? 8 * sampledBands(params) : sampledColumns(params);
    // Whole with row bytes, 23 bands reach 184 columns but only 177 hold red; cut at frame 64 with
    // column bytes, all 65 sampled columns do. The product with rows holds because each table row
    // samples as many rows as its box is high.
    QCOMPARE(stream.count('1'), std::min(params.width, sampledWidth) * params.rows);
}

void SamplingTest::redThreshold_data() {
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<bool>("lit");

    // Green and blue are at full strength here to show that they do not help: red alone decides,
    // and 128 is still unlit.
    QTest::newRow("red 128") << qRgb(128, 255, 255) << false;
    QTest::newRow("red 129") << qRgb(129, 0, 0) << true;
    QTest::newRow("backdrop grey") << qRgb(64, 64, 64) << false;
    QTest::newRow("green") << qRgb(0, 255, 0) << false;
    QTest::newRow("cyan") << qRgb(0, 255, 255) << false;
    QTest::newRow("yellow") << qRgb(255, 255, 0) << true;
    QTest::newRow("white") << qRgb(255, 255, 255) << true;
}

void SamplingTest::redThreshold() {
    QFETCH(QRgb, colour);
    QFETCH(bool, lit);
    const QImage preview = previewWith(8, 8, {QPoint(0, 0)}, colour);
    const QString bits = sampleBits(preview, params(8, 8, 8, 8, false, true));
    QCOMPARE(bits.at(0) == '1', lit);
    QCOMPARE(bits.count('1'), lit ? 1 : 0);
}

// Each lit dot lands in the byte and bit that its position gives, R = 16.
void SamplingTest::bitOrder_data() {
    // Column bytes put a dot at x * 16 + y, so (2, 15) is bit 47. Row bytes put it at (x / 8) *
    // 128 + y * 8 + x % 8, so (10, 2) is 128 + 16 + 2 = 146.
    QTest::addColumn<bool>("rowBytes");
    QTest::addColumn<QPoint>("dot");
    QTest::addColumn<int>("bit");

    QTest::newRow("column bytes: column 0 row 9") << false << QPoint(0, 9) << 9;
    QTest::newRow("column bytes: column 1 row 0") << false << QPoint(1, 0) << 16;
    QTest::newRow("column bytes: column 2 row 15") << false << QPoint(2, 15) << 47;
    QTest::newRow("row bytes: band 0 row 15 col 7") << true << QPoint(7, 15) << 15 * 8 + 7;
    QTest::newRow("row bytes: band 1 row 0 col 8") << true << QPoint(8, 0) << 16 * 8;
    QTest::newRow("row bytes: band 1 row 2 col 10") << true << QPoint(10, 2) << 16 * 8 + 2 * 8 + 2;
}

void SamplingTest::bitOrder() {
    QFETCH(bool, rowBytes);
    QFETCH(QPoint, dot);
    QFETCH(int, bit);
    const QString bits =
        sampleBits(previewWith(16, 16, {dot}), params(16, 16, 16, 64, rowBytes, true));
    QCOMPARE(bits.indexOf('1'), bit);
    QCOMPARE(bits.count('1'), 1);
}

// A picture wider than the frame in whole-content mode takes its width from the picture
// control, also when that is narrower or wider than the box.
void SamplingTest::pictureWidthRule_data() {
    QTest::addColumn<SamplingParams>("params");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("bands");

    auto pic = [](int box, double pictureWidth, bool whole) {
        SamplingParams p = params(box, 8, 8, 8, false, whole);
        p.picture = true;
        p.pictureWidth = pictureWidth;
        return p;
    };
    // The count is the width rounded down plus one: 20 gives 21 columns and 20 / 8 + 1 = 3 bands,
    // and 110.25 gives 111 and 14. With a box of 6 inside the frame of 8 the picture's width is
    // ignored, and without whole the frame sets 9 and 2.
    QTest::newRow("whole, narrower picture") << pic(40, 20, true) << 21 << 3;
    QTest::newRow("whole, wider picture") << pic(40, 60, true) << 61 << 8;
    QTest::newRow("whole, scaled picture 110.25") << pic(40, 110.25, true) << 111 << 14;
    QTest::newRow("whole, box within frame") << pic(6, 60, true) << 7 << 1;
    QTest::newRow("frame cut wins") << pic(40, 60, false) << 9 << 2;
}

void SamplingTest::pictureWidthRule() {
    QFETCH(SamplingParams, params);
    QFETCH(int, columns);
    QFETCH(int, bands);
    QCOMPARE(sampledColumns(params), columns);
    QCOMPARE(sampledBands(params), bands);
    // Columns beyond the box sample as 0 even when the picture width asks for them.
    QImage full(params.width, params.height, QImage::Format_RGB32);
    full.fill(qRgb(255, 255, 255));
    const QString bits = sampleBits(full, params);
    QCOMPARE(bits.size(), columns * params.rows);
    QCOMPARE(bits.count('1'), std::min(columns, params.width) * params.rows);
}

void SamplingTest::progressCalls_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<double>>("fractions");

    const QString text = QStringLiteral("正在分析文字，请稍候……");
    const QString picture = QStringLiteral("正在分析图片，请稍候……");
    const QString done = QStringLiteral("正在生成代码！请稍候……");
    // Reports fall at every 20th column, as a fraction of the box width: 0, 20 and 40 of 50 give
    // 0, 0.4 and 0.8. The closing one counts the end column as well, so 51 / 50 goes above 1 and a
    // receiver must cope with that. An empty box has no width to divide by and closes with 1.
    QTest::newRow("40 dots of text") << 40 << false << QStringList{text, text, text, done}
                                     << QList<double>{0.0, 0.5, 1.0, 41.0 / 40};
    QTest::newRow("50 dots of picture")
        << 50 << true << QStringList{picture, picture, picture, done}
        << QList<double>{0.0, 0.4, 0.8, 51.0 / 50};
    QTest::newRow("empty box") << 0 << false << QStringList{text, done} << QList<double>{0.0, 1.0};
}

void SamplingTest::progressCalls() {
    QFETCH(int, width);
    QFETCH(bool, picture);
    QFETCH(QStringList, texts);
    QFETCH(QList<double>, fractions);
    // No label or image is needed: the box width sets the number of reports, and the picture flag
    // picks the message.
    PreviewScene scene;
    scene.box = QSize(width, 8);
    scene.picture = picture;
    QStringList gotTexts;
    QList<double> gotFractions;
    const QString bits =
        capture(scene, CodeLayout{false, true, 8, 64}, [&](const QString& t, double f) {
            gotTexts << t;
            gotFractions << f;
        });
    QCOMPARE(gotTexts, texts);
    QCOMPARE(gotFractions, fractions);
    QCOMPARE(bits.size(), (width + 1) * 8);
}

// Sampling works on QImage alone and needs no window system, so a plain core application is
// enough.
QTEST_GUILESS_MAIN(SamplingTest)
#include "tst_sampling.moc"
