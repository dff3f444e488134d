/*
 * Renders text with renderLabel and checks the label's size, baseline and pixels, in several tests
 * against a second drawing of the same text on an oversized canvas. Comparing goes through ink,
 * meaning pixels whose alpha is above zero: inkCrop strips position and colour, and inkRowsWithin
 * counts the rows that hold any. Some tests pass the label on to capture to check that each inked
 * pixel of a lit colour becomes one bit, and one renders through LabelCache to check recolouring.
 * For large sizes the labels are held against recorded sizes and hashes instead.
 */
#include "../common/largeinputs.h"
#include "render/capture.h"
#include "render/fonts.h"
#include "render/labelcache.h"
#include "render/textlabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>

using namespace led;

namespace {

const QString kSharp = QStringLiteral("WenQuanYi Zen Hei Sharp");

// By any of the family's names: under zh_CN the system lists the Chinese ones.
bool installed(const QString& family) {
    return !installedFamily(family).isEmpty();
}

// The ink of an image as a 1-bit mask cropped to its bounding box.
QImage inkCrop(const QImage& image) {
    // The box starts as a null rectangle, and uniting with one yields the other operand, so the
    // first ink pixel sets it. An image with no ink leaves it empty, which gives a null mask.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                box |= QRect(x, y, 1, 1);
    QImage mask(box.size(), QImage::Format_Mono);
    mask.fill(0);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            if (qAlpha(image.pixel(box.x() + x, box.y() + y)) > 0)
                mask.setPixel(x, y, 1);
    return mask;
}

// The same text drawn with room to spare all round, so nothing of it can be cut.
QImage generousRender(const QString& text, const QString& family, int points) {
    const QFont font = labelFont(family, points);
    const QStringList lines = labelLines(text);
    // Each line gets a cell four pixel sizes tall with its baseline in the middle, and two pixel
    // sizes are free on the left. At 16 dots the cells are 64 rows apart and the baselines lie at
    // 32, 96 and so on, so accents and descenders of neighbouring lines stay apart.
    const int px = pixelSizeForPoints(points);
    const int pitch = 4 * px;
    QImage image(QFontMetrics(font).horizontalAdvance(text) + 4 * px,
                 pitch * static_cast<int>(lines.size()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::red);
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(2 * px, static_cast<int>(i) * pitch + 2 * px, lines[i]);
    return image;
}

int inkRowsWithin(const QImage& image, int from, int to) {
    // Both ends are included and must lie within the image. Leaving the inner loop at the first
    // ink pixel counts a row once, however much ink it holds.
    int rows = 0;
    for (int y = from; y <= to; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) {
                ++rows;
                break;
            }
    return rows;
}

} // namespace

class TextLabelTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cjkAt12pt_data();
    void cjkAt12pt();
    void nothingCut_data();
    void nothingCut();
    void pureColours_data();
    void pureColours();
    void lines_data();
    void lines();
    void baselineKeptWhenIdeographTyped();
    void sizeLine();
    void defaultFamily();
    void largeSizesAsRecorded_data();
    void largeSizesAsRecorded();
};

void TextLabelTest::initTestCase() {
    // Qt Test runs this slot first, and a skip in it skips all the test functions, so the rest can
    // use kSharp without asking.
    if (!installed(kSharp))
        QSKIP("WenQuanYi Zen Hei Sharp is not installed");
}

// 12 pt is 16 dots, and an ideograph fills exactly the 16 rows that the height slider's
// default of 2 bytes samples, without a row lost.
void TextLabelTest::cjkAt12pt_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("中") << QStringLiteral("中");
    QTest::newRow("汉字") << QStringLiteral("汉字");
    QTest::newRow("点阵显示屏") << QStringLiteral("点阵显示屏");
}

void TextLabelTest::cjkAt12pt() {
    QFETCH(QString, text);
    const TextLabel label = renderLabel(text, kSharp, 12, Qt::red);
    // Ideographs are as wide as they are high: five of them make 80x16.
    QCOMPARE(label.size, QSize(16 * static_cast<int>(text.size()), 16));
    QCOMPARE(label.image.size(), label.size);
    QVERIFY(inkRowsWithin(label.image, 0, 1) > 0);   // reaches the top
    QVERIFY(inkRowsWithin(label.image, 14, 15) > 0); // and the bottom
    QCOMPARE(inkCrop(label.image), inkCrop(generousRender(text, kSharp, 12)));

    // Sampled whole, 16 rows of column bytes: every ink pixel becomes exactly one dot.
    PreviewScene scene;
    scene.box = label.size;
    scene.label = label.image;
    const QString bits = capture(scene, CodeLayout{false, true, 16, 64});
    const QImage mask = inkCrop(label.image);
    // pixelIndex is 0 or 1 on the 1-bit mask, so the sum counts ink pixels; equality with the ones
    // in the stream means the totals agree, with no dot dropped or added.
    int ink = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            ink += mask.pixelIndex(x, y);
    QCOMPARE(bits.count('1'), ink);
}

// Whatever the font reports, the label holds all of the ink that the font draws.
void TextLabelTest::nothingCut_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("text");

    QTest::newRow("sharp 12 中g") << kSharp << 12 << QStringLiteral("中g");
    QTest::newRow("sharp 12 Ég|") << kSharp << 12 << QStringLiteral("Ég|");
    QTest::newRow("sharp 6 中文") << kSharp << 6 << QStringLiteral("中文");
    QTest::newRow("sharp 15 中文") << kSharp << 15 << QStringLiteral("中文");
    QTest::newRow("sharp 51 中") << kSharp << 51 << QStringLiteral("中");
    QTest::newRow("sharp 12 two lines") << kSharp << 12 << QStringLiteral("中g\nÉ字");
    // The row is added only where the font exists; otherwise another face could be substituted and
    // the test would say nothing about this one.
    if (installed(QStringLiteral("DejaVu Sans")))
        QTest::newRow("DejaVu 12 Ég_j")
            << QStringLiteral("DejaVu Sans") << 12 << QStringLiteral("Ég_j");
}

void TextLabelTest::nothingCut() {
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(QString, text);
    const TextLabel label = renderLabel(text, family, points, Qt::red);
    const QImage expected = generousRender(text, family, points);
    // Line pitch differs between the two images, 16 rows against 64 at 12 points, so for several
    // lines the crops cannot match and only the ink totals are compared.
    if (labelLines(text).size() == 1)
        QCOMPARE(inkCrop(label.image), inkCrop(expected));
    int labelInk = 0, expectedInk = 0;
    for (const QImage* image : {&label.image, &expected})
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                (image == &expected ? expectedInk : labelInk) += qAlpha(image->pixel(x, y)) > 0;
    QCOMPARE(labelInk, expectedInk);
}

// No grey edges: each pixel is the text colour or transparent, whatever the colour.
void TextLabelTest::pureColours_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("lit");
    QTest::newRow("red") << QColor(255, 0, 0) << true;
    QTest::newRow("white") << QColor(255, 255, 255) << true;
    QTest::newRow("yellow") << QColor(255, 255, 0) << true;
    // Black is opaque ink but has no red, so the label is drawn while capture reads its dots as
    // unlit.
    QTest::newRow("black") << QColor(0, 0, 0) << false;
    QTest::newRow("cyan") << QColor(0, 255, 255) << false;
}

void TextLabelTest::pureColours() {
    QFETCH(QColor, colour);
    QFETCH(bool, lit);
    const TextLabel label = renderLabel(QStringLiteral("汉字 Ag"), kSharp, 12, colour);
    int ink = 0;
    for (int y = 0; y < label.image.height(); ++y)
        for (int x = 0; x < label.image.width(); ++x) {
            const QRgb c = label.image.pixel(x, y);
            // Zero is a fully transparent pixel; opaque black is 0xff000000 and so still counts as
            // ink.
            if (c == 0)
                continue;
            QCOMPARE(c, colour.rgb());
            ++ink;
        }
    QVERIFY(ink > 0);
    PreviewScene scene;
    scene.box = label.size;
    scene.label = label.image;
    // More rows are sampled than one line at 12 points is high; rows below the box read as zero,
    // so the total stays the ink count.
    QCOMPARE(capture(scene, CodeLayout{true, true, 32, 64}).count('1'), lit ? ink : 0);

    // Recoloured from another colour by the cache: the very label rendered in this colour,
    // and the label it came from keeps its own.
    LabelCache cache;
    // Blue is in none of the table's rows, so the second call always asks for the same text and
    // font in another colour.
    const TextLabel blue = cache.render(QStringLiteral("汉字 Ag"), kSharp, 12, Qt::blue);
    // A deep copy taken before the second call: it keeps the old pixels even if recolouring wrote
    // into the shared data.
    const QImage blueBefore = blue.image.copy();
    const TextLabel again = cache.render(QStringLiteral("汉字 Ag"), kSharp, 12, colour);
    QCOMPARE(again.image.convertToFormat(QImage::Format_ARGB32),
             label.image.convertToFormat(QImage::Format_ARGB32));
    QVERIFY(again.image.cacheKey() != blue.image.cacheKey());
    QCOMPARE(blue.image.convertToFormat(QImage::Format_ARGB32),
             blueBefore.convertToFormat(QImage::Format_ARGB32));
}

void TextLabelTest::lines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");

    QTest::newRow("empty") << QString() << QSize(0, 16);
    QTest::newRow("one line") << QStringLiteral("中中") << QSize(32, 16);
    QTest::newRow("LF") << QStringLiteral("中中\n中") << QSize(32, 32);
    QTest::newRow("CRLF") << QStringLiteral("中\r\n中中") << QSize(32, 32);
    QTest::newRow("CR") << QStringLiteral("中\r中\r中") << QSize(16, 48);
    // A break at the end opens an empty last line, which adds 16 rows; the width is that of the
    // widest line.
    QTest::newRow("trailing break") << QStringLiteral("中\n") << QSize(16, 32);
    QTest::newRow("LF CR: two breaks") << QStringLiteral("中\n\r中") << QSize(16, 48);
    // The first CR stands alone and the CR LF after it counts as one break, giving three lines.
    QTest::newRow("CR CR LF: two breaks") << QStringLiteral("中\r\r\n中") << QSize(16, 48);
    QTest::newRow("only a CR LF") << QStringLiteral("\r\n") << QSize(0, 32);
}

void TextLabelTest::lines() {
    QFETCH(QString, text);
    QFETCH(QSize, size);
    const TextLabel label = renderLabel(text, kSharp, 12, Qt::red);
    QCOMPARE(label.size, size);
    // No width means no image, while the size still reports the height of the lines.
    QCOMPARE(label.image.isNull(), size.width() == 0);
    if (label.image.isNull())
        return;
    QCOMPARE(label.image.size(), size);
    // Every non-empty line has its own ink, in its own band of 16 rows.
    const QStringList lines = labelLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(inkRowsWithin(label.image, 16 * i, 16 * i + 15) > 0, !lines[i].isEmpty());
}

void TextLabelTest::baselineKeptWhenIdeographTyped() {
    const TextLabel latin = renderLabel(QStringLiteral("LED"), kSharp, 12, Qt::red);
    const TextLabel mixed = renderLabel(QStringLiteral("LED中"), kSharp, 12, Qt::red);
    QCOMPARE(latin.baseline, mixed.baseline);
    QCOMPARE(latin.size.height(), mixed.size.height());
    // The LED part must be pixel for pixel the same in both labels, so typing an ideograph after
    // it moves nothing.
    QCOMPARE(latin.image.copy(0, 0, latin.size.width(), 16),
             mixed.image.copy(0, 0, latin.size.width(), 16));
}

void TextLabelTest::sizeLine() {
    QCOMPARE(sizeCaption(QSize(177, 16), 12), QStringLiteral("宽:177;高:16;字体大小:12"));
    // An empty text still has the height of one line.
    const TextLabel empty = renderLabel(QString(), kSharp, 6, Qt::red);
    // The expected height comes from a label with one ideograph, so the test does not depend on
    // what 6 points measure in dots.
    const int lineHeight = renderLabel(QStringLiteral("中"), kSharp, 6, Qt::red).size.height();
    QCOMPARE(sizeCaption(empty.size, 6), QStringLiteral("宽:0;高:%1;字体大小:6").arg(lineHeight));
}

void TextLabelTest::defaultFamily() {
    // The result is the name the system lists, so both branches pass the wanted name through
    // installedFamily. 宋体 comes first, and the sharp face is the fallback.
    const QString family = defaultFontFamily();
    if (installed(QStringLiteral("宋体")))
        QCOMPARE(family, installedFamily(QStringLiteral("宋体")));
    else
        QCOMPARE(family, installedFamily(kSharp));
}

// Above 48 pt glyphs are filled from their outlines, and the label's place for them is found
// either from the outlines or, where they could reach past the font's metrics, by filling them
// on scratch images. Both ways give these labels, recorded before either way was changed.
void TextLabelTest::largeSizesAsRecorded_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("baseline");
    QTest::addColumn<QByteArray>("sha256");
    // The steps of 37 reach 299 * 37 = 11063, below 0x5000 = 20480, so the remainder never wraps
    // and the 300 characters differ. At 68 dots each they make the width of 20400.
    QString distinct;
    for (int i = 0; i < 300; ++i)
        distinct += QChar(0x4E00 + (i * 37) % 0x5000);
    const auto row = [](const char* name, const char* family, int points, const QString& text,
                        QSize size, int baseline, const char* sha256) {
        QTest::newRow(name) << QString::fromUtf8(family) << points << text << size << baseline
                            << QByteArray(sha256);
    };
    row("ideographs", "WenQuanYi Zen Hei Sharp", 51, QStringLiteral("读书是一件安静而长久的事情"),
        {884, 87}, 66, "67aeea462e77d4e90dc139a2fb6ac334b8f3bccd9720a036cedf2a22d7c895d6");
    // CR LF and a lone CR each count as one break: three lines of 83 rows make 249, and the widest
    // line has four characters of 65 dots.
    row("three lines", "WenQuanYi Zen Hei Sharp", 49, QStringLiteral("欢迎光临\r\n本店\r营业中"),
        {260, 249}, 63, "edef390f4d2ffe523efbdd7780b1cebc6a7cab02826b1de6da26bc917301f7b2");
    row("300 distinct ideographs", "WenQuanYi Zen Hei Sharp", 51, distinct, {20400, 87}, 66,
        "c2665d4f9a653285e31b317b7337c25916a3c29836911c68c7ef1c6f67dbf696");
    // Blanks have an advance but no ink, so the label gets a size and an image that is hashed like
    // the rest.
    row("blanks only", "WenQuanYi Zen Hei Sharp", 51, QStringLiteral("   "), {61, 87}, 66,
        "4ffbb6623828ad1b4d2acc64f4903af541a5cfd330339cd852e4ffb92c5519db");
    row("underscore", "WenQuanYi Zen Hei Sharp", 50, QStringLiteral("_"), {34, 85}, 65,
        "6b6a43749eace685b2f117dbffd9e67bab4050d36835a0e19ad6ec10cf8876bc");
    row("mixed scripts and a character from another face", "WenQuanYi Zen Hei", 51,
        QStringLiteral("LED点阵 ¥αβ《》𠮷"), {556, 85}, 65,
        "51541704131ce0938bf3e4d7f0bd0ff5f9350f8453fb8af56759dbefc239794d");
    // 'j' reaches left of the pen: this label is measured by filling its glyphs.
    row("ink left of the pen", "DejaVu Sans", 51, QStringLiteral("jpg_|"), {163, 79}, 63,
        "d3fbd30b9b4a5e78f29cbae76d4db70af12d3a65466c5482a31b5dd0119e69dc");
    row("descenders on two lines", "DejaVu Serif", 50, QStringLiteral("Hello, World!\ngjpqy"),
        {452, 156}, 62, "5a87804ff95d6c18e190cce2fa87b3d75f1747b1390997b0446b335610d00d7f");
    // The caron of 'ď' reaches past the line's advance.
    row("ink right of the advance", "DejaVu Sans", 50, QStringLiteral("ab \u010F"), {154, 78}, 62,
        "d9b1ccd5e76c7bb43df96a55faa21c9dbafefc20fd8b652d3d876e34175f262b");
    // Stacked marks rise above the ascent or hang below the descent: measured as well.
    row("ink above the ascent", "DejaVu Sans", 50,
        QStringLiteral("E\u0302\u0302\u0302\u0302\u0302\u0302"), {42, 121}, 114,
        "8fe4edab3420768f9039520472c9a72d92ba8717b352f138df8f57460084001b");
    row("ink below the descent", "DejaVu Sans", 50, QStringLiteral("q\u0323\u0323\u0323\u0323"),
        {43, 88}, 62, "1fc463c0a5e6d170503a6d12ee977cc56edc331d965de8718b14bfa9cbc936b6");
    // The baseline is that of the first line: it stays 63, as for the single line of this font at
    // 51 points, although marks are stacked on the second line.
    row("marks on the second line", "DejaVu Sans", 51,
        QStringLiteral("ab\ne\u030A\u030A\u030Aq\u0323\u0323\u0323"), {85, 196}, 63,
        "cc0e2138ca31b9873d5a27120f21ec8b5ae5a0a3ccfcc60b2997dca64315d729");
    row("accents", "DejaVu Sans Mono", 49, QStringLiteral("ÅÉÎ\nfj"), {117, 150}, 60,
        "a34de01d44290d4c09043d9eec3812180e0f34c1cc81a4c9ad43bdfbeae2d16c");
}

void TextLabelTest::largeSizesAsRecorded() {
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(int, baseline);
    QFETCH(QByteArray, sha256);
    // The skip is per row, since initTestCase vouches for kSharp alone.
    if (!installed(family))
        QSKIP("the font is not installed");
    const QString installedName = installedFamily(family);
    const TextLabel label = renderLabel(text, installedName, points, Qt::red);
    QCOMPARE(label.size, size);
    QCOMPARE(label.baseline, baseline);
    QCOMPARE(labelSize(text, installedName, points), size);
    // The hash comes last, so a wrong size or baseline is reported as such before the pixels are
    // compared.
    QCOMPARE(test::imageHash(label.image), sha256);
}

QTEST_MAIN(TextLabelTest)
#include "tst_textlabel.moc"
