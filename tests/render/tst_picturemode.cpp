// How a picture becomes dots before it reaches the preview.
#include "render/picture.h"
#include "render/picturemode.h"
#include "tests/render/fixtures.h"

#include <QPainter>
#include <QTest>

using namespace led;
using led::test::fixture;

namespace {

// One character per pixel: '1' pen red, '0' black, '.' transparent, '?' anything else.
QStringList dots(const QImage& image) {
    QStringList rows;
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        QString row;
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            row += qAlpha(p) == 0     ? QLatin1Char('.')
                   : p == 0xffff0000u ? QLatin1Char('1')
                   : p == 0xff000000u ? QLatin1Char('0')
                                      : QLatin1Char('?');
        }
        rows << row;
    }
    return rows;
}

// The red-above-128 rule of the sampling, per pixel, over the dark-grey backdrop.
QStringList sampled(const QImage& image) {
    QStringList rows;
    QImage over(image.size(), QImage::Format_RGB32);
    over.fill(QColor(64, 64, 64));
    {
        QPainter p(&over);
        p.drawImage(0, 0, image);
    }
    for (int y = 0; y < over.height(); ++y) {
        QString row;
        for (int x = 0; x < over.width(); ++x)
            row += qRed(over.pixel(x, y)) > 128 ? QLatin1Char('1') : QLatin1Char('0');
        rows << row;
    }
    return rows;
}

QImage filled(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

} // namespace

class PictureModeTest : public QObject {
    Q_OBJECT
  private slots:
    void greenLogo_data();
    void greenLogo();
    void threshold_data();
    void threshold();
    void dither_data();
    void dither();
    void ditherKeepsTheTone();
    void asIsIsTheSamePicture();
    void parse_data();
    void parse();
};

// A pure green logo on a transparent ground: as is, its red 0 gives no dots at all; by
// brightness (150) it gives exactly the logo. The ground stays transparent.
void PictureModeTest::greenLogo_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("expected"); // after the sampling rule
    const QStringList logo = {"11111111", "00011000", "00011000", "00011000"};
    const QStringList none = {"00000000", "00000000", "00000000", "00000000"};
    QTest::newRow("as is: no dots") << int(PictureModeKind::AsIs) << 128 << none;
    QTest::newRow("threshold 128: the logo") << int(PictureModeKind::Threshold) << 128 << logo;
    QTest::newRow("threshold 149: the logo") << int(PictureModeKind::Threshold) << 149 << logo;
    QTest::newRow("threshold 150: too high") << int(PictureModeKind::Threshold) << 150 << none;
    QTest::newRow("threshold 0: the logo, never the ground")
        << int(PictureModeKind::Threshold) << 0 << logo;
}

void PictureModeTest::greenLogo() {
    QFETCH(int, kind);
    QFETCH(int, level);
    QFETCH(QStringList, expected);
    const QImage logo = loadPicture(fixture(QStringLiteral("greenlogo.png")));
    QCOMPARE(logo.size(), QSize(8, 4));
    QCOMPARE(logo.pixelColor(0, 0), QColor(0, 255, 0));
    const QImage out = applyPictureMode(logo, {PictureModeKind(kind), level});
    QCOMPARE(out.size(), logo.size());
    QCOMPARE(sampled(out), expected);
    if (PictureModeKind(kind) != PictureModeKind::AsIs) {
        // The logo's pixels are pen red or black; the ground stays transparent.
        const QString logoRow = expected.at(1).mid(3, 2);
        QCOMPARE(dots(out).at(1), QStringLiteral("...") + logoRow + QStringLiteral("..."));
    }
}

// Brightness = (299 R + 587 G + 114 B) / 1000, rounded; lit above the threshold.
void PictureModeTest::threshold_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("lit");
    QTest::newRow("grey 128 at 128") << QColor(128, 128, 128) << 128 << false;
    QTest::newRow("grey 129 at 128") << QColor(129, 129, 129) << 128 << true;
    QTest::newRow("pure red (76) at 128") << QColor(255, 0, 0) << 128 << false;
    QTest::newRow("pure red (76) at 75") << QColor(255, 0, 0) << 75 << true;
    QTest::newRow("pure blue (29) at 28") << QColor(0, 0, 255) << 28 << true;
    QTest::newRow("yellow (226) at 200") << QColor(255, 255, 0) << 200 << true;
    QTest::newRow("white at 255") << QColor(255, 255, 255) << 255 << false;
    QTest::newRow("white at 254") << QColor(255, 255, 255) << 254 << true;
    QTest::newRow("black at 0") << QColor(0, 0, 0) << 0 << false;
}

void PictureModeTest::threshold() {
    QFETCH(QColor, colour);
    QFETCH(int, level);
    QFETCH(bool, lit);
    const QImage out = applyPictureMode(filled(3, 2, colour), {PictureModeKind::Threshold, level});
    const QString row = lit ? QStringLiteral("111") : QStringLiteral("000");
    QCOMPARE(dots(out), QStringList({row, row}));
}

// Floyd-Steinberg by hand. One row of grey 128 (2048/16 in sixteenths): lit (2048 > 2040),
// error -2032, of which 7/16 (-889) goes right: 1159 dark, +507 right: 2555 lit, -667: 1381
// dark... so the row alternates. Black and white have no error to spread.
void PictureModeTest::dither_data() {
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("grey 128 row") << filled(6, 1, QColor(128, 128, 128)) << QStringList{"101010"};
    QTest::newRow("black") << filled(4, 2, Qt::black) << QStringList{"0000", "0000"};
    QTest::newRow("white") << filled(4, 2, Qt::white) << QStringList{"1111", "1111"};
    QImage holed = filled(3, 1, QColor(128, 128, 128));
    holed.setPixelColor(1, 0, QColor(0, 0, 0, 0));
    // The transparent pixel takes no error and passes none on: both greys start afresh.
    QTest::newRow("transparent pixel") << holed << QStringList{"1.1"};
}

void PictureModeTest::dither() {
    QFETCH(QImage, picture);
    QFETCH(QStringList, expected);
    QCOMPARE(dots(applyPictureMode(picture, {PictureModeKind::Dither, 128})), expected);
}

// A photo's tones survive as the density of dots: a quarter-bright area lights a quarter.
void PictureModeTest::ditherKeepsTheTone() {
    for (int grey : {64, 128, 192}) {
        const QImage out =
            applyPictureMode(filled(32, 32, QColor(grey, grey, grey)), {PictureModeKind::Dither});
        int lit = 0;
        for (const QString& row : dots(out))
            lit += int(row.count(QLatin1Char('1')));
        const double share = lit / 1024.0;
        QVERIFY2(qAbs(share - grey / 255.0) < 0.03, qPrintable(QString::number(share)));
    }
}

void PictureModeTest::asIsIsTheSamePicture() {
    const QImage logo = loadPicture(fixture(QStringLiteral("greenlogo.png")));
    QCOMPARE(applyPictureMode(logo, {}), logo);
}

void PictureModeTest::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("level");
    QTest::newRow("asis") << "asis" << true << int(PictureModeKind::AsIs) << 128;
    QTest::newRow("threshold") << "threshold" << true << int(PictureModeKind::Threshold) << 128;
    QTest::newRow("threshold=0") << "threshold=0" << true << int(PictureModeKind::Threshold) << 0;
    QTest::newRow("threshold=255")
        << "threshold=255" << true << int(PictureModeKind::Threshold) << 255;
    QTest::newRow("dither") << "dither" << true << int(PictureModeKind::Dither) << 128;
    QTest::newRow("threshold=256") << "threshold=256" << false << 0 << 0;
    QTest::newRow("threshold=-1") << "threshold=-1" << false << 0 << 0;
    QTest::newRow("threshold=") << "threshold=" << false << 0 << 0;
    QTest::newRow("threshold=x") << "threshold=x" << false << 0 << 0;
    QTest::newRow("Dither") << "Dither" << false << 0 << 0;
    QTest::newRow("empty") << "" << false << 0 << 0;
}

void PictureModeTest::parse() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, kind);
    QFETCH(int, level);
    const auto mode = parsePictureMode(text);
    QCOMPARE(mode.has_value(), ok);
    if (ok) {
        QCOMPARE(int(mode->kind), kind);
        QCOMPARE(mode->threshold, level);
    }
}

QTEST_MAIN(PictureModeTest)
#include "tst_picturemode.moc"
