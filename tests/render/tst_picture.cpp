#include "render/picture.h"
#include "tests/render/fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace led;
using led::test::fixture;
class PictureTest : public QObject {
    Q_OBJECT
  private slots:
    void loads_data();
    void loads();
    void contentDecidesFormat();
    void failures_data();
    void failures();
    void cutPicturesAreRefused_data();
    void cutPicturesAreRefused();
    void everyPrefixIsRefused_data();
    void everyPrefixIsRefused();
    void sizeIsCheckedBeforeDecoding_data();
    void sizeIsCheckedBeforeDecoding();
};

// Pictures come in at their own size, pixel for pixel; a GIF gives its first frame.
void PictureTest::loads_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("tolerance");

    QTest::newRow("bmp white corner")
        << "sample.bmp" << QSize(4, 3) << QPoint(0, 0) << QColor(255, 255, 255) << 0;
    QTest::newRow("bmp red corner")
        << "sample.bmp" << QSize(4, 3) << QPoint(3, 2) << QColor(255, 0, 0) << 0;
    QTest::newRow("bmp black inside")
        << "sample.bmp" << QSize(4, 3) << QPoint(1, 1) << QColor(0, 0, 0) << 0;
    QTest::newRow("jpg white half")
        << "sample.jpg" << QSize(16, 8) << QPoint(1, 1) << QColor(255, 255, 255) << 8;
    QTest::newRow("jpg black half")
        << "sample.jpg" << QSize(16, 8) << QPoint(14, 6) << QColor(0, 0, 0) << 8;
    // The second frame is all white; the first has only its corner white.
    QTest::newRow("gif first frame corner")
        << "twoframes.gif" << QSize(6, 4) << QPoint(0, 0) << QColor(255, 255, 255) << 0;
    QTest::newRow("gif first frame inside")
        << "twoframes.gif" << QSize(6, 4) << QPoint(2, 2) << QColor(0, 0, 0) << 0;
    // Run-length coded, every pixel in a run: bottom row first.
    QTest::newRow("bmp rle8 top") << "rle8.bmp" << QSize(16, 16) << QPoint(0, 0)
                                  << QColor(255, 0, 0) << 0;
    QTest::newRow("bmp rle8 bottom")
        << "rle8.bmp" << QSize(16, 16) << QPoint(15, 15) << QColor(255, 0, 0) << 0;
}

void PictureTest::loads() {
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(QPoint, point);
    QFETCH(QColor, colour);
    QFETCH(int, tolerance);
    const PictureLoad r = openPicture(fixture(file));
    QCOMPARE(r.error, PictureError::None);
    QCOMPARE(r.path, fixture(file));
    const QImage image = loadPicture(fixture(file));
    QVERIFY(!image.isNull());
    QCOMPARE(image, r.image);
    QCOMPARE(image.size(), size);
    const QColor got = image.pixelColor(point);
    QCOMPARE(got.alpha(), 255);
    QVERIFY2(qAbs(got.red() - colour.red()) <= tolerance &&
                 qAbs(got.green() - colour.green()) <= tolerance &&
                 qAbs(got.blue() - colour.blue()) <= tolerance,
             qPrintable(got.name()));
}

// "所有文件" lets a picture through under any name: its content decides.
void PictureTest::contentDecidesFormat() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString renamed = dir.filePath(QStringLiteral("gif-content.bmp"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("twoframes.gif")), renamed));
    const QImage image = loadPicture(renamed);
    QCOMPARE(image.size(), QSize(6, 4));
}

// The refusal names the file; the window's and the command line's words for each code are
// tested with them (tests/ui/tst_windowwords, tests/app/tst_cli_words).
void PictureTest::failures_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<PictureError>("error");

    QTest::newRow("text named .gif")
        << fixture(QStringLiteral("broken.gif")) << PictureError::NotPicture;
    QTest::newRow("missing file") << fixture(QStringLiteral("no-such-picture.bmp"))
                                  << PictureError::Missing;
    QTest::newRow("a folder") << fixture(QString()) << PictureError::Missing;
}

void PictureTest::failures() {
    QFETCH(QString, path);
    QFETCH(PictureError, error);
    const PictureLoad r = openPicture(path);
    QCOMPARE(r.error, error);
    QCOMPARE(r.path, path);
    QVERIFY(r.image.isNull());
    QVERIFY(r.systemSays.isEmpty());
    QVERIFY(loadPicture(path).isNull());
}

// Cut-off files would decode into made-up (or leftover) pixels: they are refused as damaged.
void PictureTest::cutPicturesAreRefused_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("bmp missing its last rows") << "cut.bmp";
    QTest::newRow("jpg cut in its coded data") << "cut.jpg";
    QTest::newRow("gif cut in its first frame") << "cut.gif";
    QTest::newRow("png cut before its end") << "cut.png";
    // The JPEG decoder fills coded data that stops short and only warns.
    QTest::newRow("jpg cut in its coded data, end mark added") << "cut-then-ended.jpg";
    // The decoder leaves pixels that no run reaches as the memory held them.
    QTest::newRow("bmp rle8 end mark after the first row") << "rle8-ends-early.bmp";
    QTest::newRow("bmp rle4 end mark after the first row") << "rle4-ends-early.bmp";
    QTest::newRow("bmp rle8 row ended early") << "rle8-short-row.bmp";
    QTest::newRow("bmp rle8 jump over pixels") << "rle8-jump.bmp";
}

void PictureTest::cutPicturesAreRefused() {
    QFETCH(QString, file);
    const PictureLoad r = openPicture(fixture(file));
    QCOMPARE(r.error, PictureError::Damaged);
    QVERIFY(r.image.isNull());
    QCOMPARE(r.path, fixture(file));
}

void PictureTest::everyPrefixIsRefused_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("whole"); // bytes from which the shown picture is complete
    QTest::newRow("bmp") << "sample.bmp" << 90;
    QTest::newRow("jpg") << "sample.jpg" << 162;
    QTest::newRow("gif, first frame") << "twoframes.gif" << 94;
    QTest::newRow("png") << "greenlogo.png" << 76;
    QTest::newRow("bmp rle8") << "rle8.bmp" << 1142;
}

void PictureTest::everyPrefixIsRefused() {
    QFETCH(QString, file);
    QFETCH(int, whole);
    QFile f(fixture(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefix"));
    for (qsizetype n = 0; n <= bytes.size(); ++n) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes.left(n));
        out.close();
        const PictureLoad r = openPicture(path);
        QVERIFY2((r.error == PictureError::None) == (n >= whole),
                 qPrintable(QStringLiteral("%1 bytes: error %2").arg(n).arg(int(r.error))));
        QCOMPARE(r.image.isNull(), n < whole);
    }
}

// The header's size decides before any pixel is decoded: a tiny file cannot claim a huge one.
void PictureTest::sizeIsCheckedBeforeDecoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("tooLarge");
    const auto bmp = [](qint32 w, qint32 h) {
        QByteArray b(58, '\0');
        b[0] = 'B';
        b[1] = 'M';
        const auto put = [&b](int at, quint32 v) {
            for (int k = 0; k < 4; ++k)
                b[at + k] = char(v >> (8 * k));
        };
        put(2, 58);
        put(10, 54);
        put(14, 40);
        put(18, quint32(w));
        put(22, quint32(h));
        b[26] = 1;
        b[28] = 24;
        return b;
    };
    QTest::newRow("33554431 x 1 in 58 bytes") << bmp(33554431, 1) << QSize(33554431, 1) << true;
    QTest::newRow("65001 wide") << bmp(65001, 1) << QSize(65001, 1) << true;
    QTest::newRow("1 x 65001") << bmp(1, 65001) << QSize(1, 65001) << true;
    QTest::newRow("8001 x 6000") << bmp(8001, 6000) << QSize(8001, 6000) << true;
    // A GIF is decoded at the size of its logical screen, not of its first frame (6 x 1 here).
    const auto gif = [](quint16 w, quint16 h) {
        QByteArray b = QByteArray::fromHex("474946383961") + char(w & 0xff) + char(w >> 8) +
                       char(h & 0xff) + char(h >> 8) +
                       QByteArray::fromHex("000000"
                                           "2c00000000060001000002020c0a003b");
        return b;
    };
    QTest::newRow("gif screen 65529 x 254, 36 bytes")
        << gif(65529, 254) << QSize(65529, 254) << true;
    QTest::newRow("gif screen 8000 x 6001") << gif(8000, 6001) << QSize(8000, 6001) << true;
    // Within the limits, but the rows are missing.
    QTest::newRow("8000 x 6000, cut") << bmp(8000, 6000) << QSize(8000, 6000) << false;
    QTest::newRow("65000 x 1, cut") << bmp(65000, 1) << QSize(65000, 1) << false;
}

void PictureTest::sizeIsCheckedBeforeDecoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(bool, tooLarge);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("claims.bmp"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const PictureLoad r = openPicture(path);
    QVERIFY(r.image.isNull());
    QCOMPARE(r.size, size);
    QCOMPARE(r.error, tooLarge ? PictureError::TooLarge : PictureError::Damaged);
    QCOMPARE(r.fileBytes, qint64(bytes.size()));
}

QTEST_GUILESS_MAIN(PictureTest)
#include "tst_picture.moc"
