#include "render/textlabel.h"

#include "render/fonts.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cstring>

namespace led {

namespace {

constexpr int kDotsPerMeter96 = 3780; // 96 DPI

QImage blankImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDotsPerMeterX(kDotsPerMeter96);
    image.setDotsPerMeterY(kDotsPerMeter96);
    image.fill(Qt::transparent);
    return image;
}

// Ink extent of one rendered line, relative to its pen position and baseline.
struct Ink {
    int top = INT_MAX, bottom = INT_MIN, left = INT_MAX, right = INT_MIN;
    bool any() const { return bottom >= top; }
    void add(const Ink& o) {
        top = std::min(top, o.top);
        bottom = std::max(bottom, o.bottom);
        left = std::min(left, o.left);
        right = std::max(right, o.right);
    }
};

// Forces every pixel to either the opaque colour or transparent, so that no grey edge can
// survive whatever the rasteriser did, and returns the ink rectangle.
Ink snapToColour(QImage& image, QRgb colour) {
    Ink ink;
    const QRgb opaque = colour | 0xff000000u;
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        bool rowInk = false;
        for (int x = 0; x < width; ++x) {
            if (qAlpha(row[x]) >= 128) {
                row[x] = opaque;
                rowInk = true;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            } else {
                row[x] = 0;
            }
        }
        if (rowInk) {
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// One line's glyphs, placed as the whole line lays them out, in pieces of a few dozen glyphs.
// Drawing and measuring piece by piece keeps the work linear in the line's length: glyphs too
// big for the glyph cache are filled as one outline per drawing call, and a whole-line scratch
// image would be as wide as the line.
struct Piece {
    QGlyphRun run;           // positions relative to the pen position and the baseline
    int left = 0, right = 0; // the pen positions the piece spans
};

constexpr qsizetype kGlyphsPerPiece = 32;

QList<Piece> linePieces(const QString& line, const QFont& font, const QFontMetrics& fm) {
    QList<Piece> pieces;
    if (line.isEmpty())
        return pieces;
    const QImage device = blankImage(1, 1);
    QTextLayout layout(line, font, &device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    layout.endLayout();
    if (!textLine.isValid())
        return pieces;
    const qreal baseline = textLine.y() + textLine.ascent();
    for (const QGlyphRun& run : textLine.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p.ry() -= baseline;
        for (qsizetype i = 0; i < glyphs.size(); i += kGlyphsPerPiece) {
            const qsizetype n = std::min(kGlyphsPerPiece, glyphs.size() - i);
            Piece piece;
            piece.run.setRawFont(run.rawFont());
            piece.run.setFlags(run.flags());
            piece.run.setGlyphIndexes(glyphs.mid(i, n));
            piece.run.setPositions(positions.mid(i, n));
            piece.left = static_cast<int>(std::floor(positions[i].x()));
            // A run's last piece ends at most one glyph after its last pen position.
            piece.right =
                i + n < glyphs.size()
                    ? static_cast<int>(std::ceil(positions[i + n].x()))
                    : static_cast<int>(std::ceil(positions[i + n - 1].x())) + fm.maxWidth();
            pieces << piece;
        }
    }
    return pieces;
}

void drawLine(QPainter& painter, QPointF pen, const QList<Piece>& pieces) {
    for (const Piece& piece : pieces)
        painter.drawGlyphRun(pen, piece.run);
}

// Renders one line piece by piece on a scratch image with room all round and measures where
// its ink lands.
Ink measureLine(const QList<Piece>& pieces, const QFontMetrics& fm) {
    Ink ink;
    const int margin = fm.height() + 8;
    for (const Piece& piece : pieces) {
        QImage scratch = blankImage(piece.right - piece.left + 2 * margin,
                                    fm.ascent() + fm.descent() + 2 * margin);
        if (scratch.isNull())
            continue;
        {
            QPainter painter(&scratch);
            painter.setPen(Qt::white);
            painter.drawGlyphRun(QPointF(margin - piece.left, margin + fm.ascent()), piece.run);
        }
        Ink part = snapToColour(scratch, qRgb(255, 255, 255));
        if (!part.any())
            continue;
        part.top -= margin + fm.ascent();
        part.bottom -= margin + fm.ascent();
        part.left += piece.left - margin;
        part.right += piece.left - margin;
        ink.add(part);
    }
    return ink;
}

} // namespace

QStringList labelLines(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

namespace {

// Where the lines of a text go: everything of the label but its pixels.
struct LabelGeometry {
    QFont font;
    QStringList lines;
    QList<QList<Piece>> pieces; // of each line
    TextLabel label;            // without its image
    int indent = 0;
};

LabelGeometry measureLabel(const QString& text, const QString& family, int points) {
    LabelGeometry g;
    g.font = labelFont(family, points);
    const QImage device = blankImage(1, 1);
    const QFontMetrics fm(g.font, &device);
    g.lines = labelLines(text);

    Ink textInk;
    int advance = 0;
    for (const QString& line : std::as_const(g.lines)) {
        g.pieces << linePieces(line, g.font, fm);
        textInk.add(measureLine(g.pieces.back(), fm));
        advance = std::max(advance, fm.horizontalAdvance(line));
    }
    // A CJK font's ideographs set where the baseline sits, so that the lines do not jump
    // when the first ideograph is typed after some Latin letters.
    Ink verticalInk = textInk;
    const QChar probe(0x4E2D);
    if (fm.inFont(probe))
        verticalInk.add(measureLine(linePieces(QString(probe), g.font, fm), fm));

    const int pixelSize = pixelSizeForPoints(points);
    const int nominal = std::max(pixelSize, fm.ascent() + fm.descent());
    // The line keeps the font's nominal height, its baseline lowered as far as the ink rises
    // above the ascent; only ink that then still hangs below the line makes it taller.
    int above = fm.ascent();
    if (verticalInk.any())
        above = std::max(above, -verticalInk.top);
    int below = std::max(0, nominal - above);
    if (verticalInk.any())
        below = std::max(below, verticalInk.bottom + 1);
    g.indent = textInk.any() ? std::max(0, -textInk.left) : 0;
    int width = advance + g.indent;
    if (textInk.any())
        width = std::max(width, textInk.right + 1 + g.indent);

    g.label.lineHeight = above + below;
    g.label.baseline = above;
    g.label.size = QSize(width, g.label.lineHeight * static_cast<int>(g.lines.size()));
    return g;
}

} // namespace

QSize labelSize(const QString& text, const QString& family, int points) {
    return measureLabel(text, family, points).label.size;
}

TextLabel renderLabel(const QString& text, const QString& family, int points,
                      const QColor& colour) {
    const LabelGeometry g = measureLabel(text, family, points);
    TextLabel label = g.label;
    if (label.size.width() <= 0)
        return label;
    label.image = blankImage(label.size.width(), label.size.height());
    if (label.image.isNull())
        return label;
    {
        QPainter painter(&label.image);
        painter.setFont(g.font);
        painter.setPen(colour.rgb());
        for (qsizetype i = 0; i < g.lines.size(); ++i)
            drawLine(painter,
                     QPointF(g.indent, static_cast<int>(i) * label.lineHeight + label.baseline),
                     g.pieces[i]);
    }
    snapToColour(label.image, colour.rgb());
    return label;
}

QString sizeCaption(QSize labelSize, int points) {
    return QStringLiteral("宽:%1;高:%2;字体大小:%3")
        .arg(labelSize.width())
        .arg(labelSize.height())
        .arg(points);
}

} // namespace led
