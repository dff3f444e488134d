#include "render/picture.h"
#include "tests/render/fixtures.h"

#include <QDir>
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
}

void PictureTest::loads() {
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(QPoint, point);
    QFETCH(QColor, colour);
    QFETCH(int, tolerance);
    QString error = QStringLiteral("stale");
    const QImage image = loadPicture(fixture(file), &error);
    QVERIFY2(!image.isNull(), qPrintable(error));
    QVERIFY(error.isEmpty());
    QCOMPARE(image.size(), size);
    const QColor got = image.pixelColor(point);
    QCOMPARE(got.alpha(), 255);
    QVERIFY2(qAbs(got.red() - colour.red()) <= tolerance &&
                 qAbs(got.green() - colour.green()) <= tolerance &&
                 qAbs(got.blue() - colour.blue()) <= tolerance,
             qPrintable(got.name()));
}

// "All Files" lets a picture through under any name: its content decides.
void PictureTest::contentDecidesFormat() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString renamed = dir.filePath(QStringLiteral("gif-content.bmp"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("twoframes.gif")), renamed));
    const QImage image = loadPicture(renamed);
    QCOMPARE(image.size(), QSize(6, 4));
}

void PictureTest::failures_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");

    QTest::newRow("text named .gif") << fixture(QStringLiteral("broken.gif"))
                                     << QStringLiteral("不是可以识别的BMP、JPG、GIF或PNG图片。");
    QTest::newRow("missing file") << fixture(QStringLiteral("no-such-picture.bmp"))
                                  << QStringLiteral("文件不存在或无法读取。");
    QTest::newRow("a folder") << fixture(QString()) << QStringLiteral("文件不存在或无法读取。");
}

void PictureTest::failures() {
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QString error;
    QVERIFY(loadPicture(path, &error).isNull());
    QCOMPARE(
        error,
        QStringLiteral("无法打开图片文件“%1”：%2").arg(QDir::toNativeSeparators(path), reason));
    QVERIFY(loadPicture(path).isNull()); // no error sink needed
}

QTEST_GUILESS_MAIN(PictureTest)
#include "tst_picture.moc"
