// Where large glyphs can put ink, from their outlines alone: every pixel Qt fills lies within
// the reach, wherever the glyph is drawn, and the reach is no more than a dot too generous.
#include "render/fonts.h"
#include "render/outlinereach.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextLayout>

using namespace led;

namespace {

// Every glyph of text laid out in one line, each as a run of its own, placed relative to the
// pen position and the baseline.
QList<QGlyphRun> glyphsOf(const QString& text, const QFont& font) {
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    QTextLayout layout(text, font, &device);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const qreal baseline = line.y() + line.ascent();
    QList<QGlyphRun> glyphs;
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            QGlyphRun one;
            one.setRawFont(run.rawFont());
            one.setGlyphIndexes({indexes[i]});
            one.setPositions({positions[i] - QPointF(0, baseline)});
            glyphs << one;
        }
    }
    return glyphs;
}

// The glyph's ink drawn with the pen at pen, in rows and columns relative to the pen.
InkReach inkOf(const QGlyphRun& glyph, QPoint pen) {
    const int margin = 200;
    const QPoint at = pen + glyph.positions().first().toPoint();
    QImage image(at.x() + margin, at.y() + margin, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setPen(Qt::red);
        painter.drawGlyphRun(QPointF(pen), glyph);
    }
    InkReach ink;
    for (int y = std::max(0, at.y() - margin); y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = std::max(0, at.x() - margin); x < image.width(); ++x)
            if (qAlpha(row[x]) >= 128) {
                ink.left = std::min(ink.left, x - pen.x());
                ink.right = std::max(ink.right, x - pen.x());
                ink.top = std::min(ink.top, y - pen.y());
                ink.bottom = std::max(ink.bottom, y - pen.y());
            }
    }
    return ink;
}

} // namespace

class OutlineReachTest : public QObject {
    Q_OBJECT

  private slots:
    void holdsEveryInkPixel_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        for (const char* family : {"WenQuanYi Zen Hei Sharp", "DejaVu Sans", "DejaVu Serif"})
            for (int points : {49, 51})
                QTest::addRow("%s %d pt", family, points) << QString::fromUtf8(family) << points;
    }

    void holdsEveryInkPixel() {
        QFETCH(QString, family);
        QFETCH(int, points);
        const QString name = installedFamily(family);
        if (name.isEmpty())
            QSKIP("the font is not installed");
        const QList<QGlyphRun> glyphs =
            glyphsOf(QStringLiteral("读书是件安静事情《》，。gjpqy|_^~Å€&@ĎďWMf 𠮷"),
                     labelFont(name, points));
        QVERIFY(glyphs.size() > 20);
        int checked = 0;
        for (const QGlyphRun& glyph : glyphs)
            for (const QPoint pen : {QPoint(100, 100), QPoint(2037, 211)}) {
                const InkReach ink = inkOf(glyph, pen);
                if (!ink.any())
                    continue;
                OutlineReach outlines;
                QVERIFY(outlines.add(glyph));
                const InkReach reach = outlines.reach();
                const QString where = QStringLiteral("glyph %1 at %2,%3: ink %4..%5 x %6..%7, "
                                                     "reach %8..%9 x %10..%11")
                                          .arg(glyph.glyphIndexes().first())
                                          .arg(pen.x())
                                          .arg(pen.y())
                                          .arg(ink.left)
                                          .arg(ink.right)
                                          .arg(ink.top)
                                          .arg(ink.bottom)
                                          .arg(reach.left)
                                          .arg(reach.right)
                                          .arg(reach.top)
                                          .arg(reach.bottom);
                QVERIFY2(reach.left <= ink.left && ink.right <= reach.right &&
                             reach.top <= ink.top && ink.bottom <= reach.bottom,
                         qPrintable(where));
                QVERIFY2(ink.left - reach.left <= 1 && reach.right - ink.right <= 1 &&
                             ink.top - reach.top <= 1 && reach.bottom - ink.bottom <= 1,
                         qPrintable(where));
                ++checked;
            }
        QVERIFY(checked > 40);
    }

    // A blank has neither outline nor ink: it adds nothing and leaves the reach known.
    void blanksAddNothing() {
        const QList<QGlyphRun> glyphs =
            glyphsOf(QStringLiteral("   "),
                     labelFont(installedFamily(QStringLiteral("WenQuanYi Zen Hei Sharp")), 51));
        OutlineReach outlines;
        for (const QGlyphRun& glyph : glyphs)
            QVERIFY(outlines.add(glyph));
        QVERIFY(!outlines.reach().any());
    }
};

QTEST_MAIN(OutlineReachTest)
#include "tst_outlinereach.moc"
