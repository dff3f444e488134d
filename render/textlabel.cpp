#include "render/textlabel.h"

#include "render/fonts.h"
#include "render/outlinereach.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>
#include <map>
#include <optional>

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

// The label's image: one bit a dot, colour 0 transparent and colour 1 the opaque text colour,
// so that a long text costs a bit a dot and a new colour is a new colour table.
QImage blankLabel(int width, int height, QRgb opaque) {
    QImage image(width, height, QImage::Format_Mono);
    if (image.isNull())
        return image;
    image.setDotsPerMeterX(kDotsPerMeter96);
    image.setDotsPerMeterY(kDotsPerMeter96);
    image.setColorTable({0u, opaque});
    image.fill(0);
    return image;
}

inline void setDot(uchar* row, int x) {
    row[x >> 3] |= static_cast<uchar>(0x80u >> (x & 7));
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

// A pixel is ink when it is at least half covered. Without smoothing every glyph pixel is
// either fully covered or not at all; the threshold only guards against a grey edge.
inline bool isInk(QRgb pixel) {
    return pixel >= 0x80000000u; // alpha, the top byte, at least 128
}

// The rectangle of ink pixels, without changing the image.
Ink inkOf(const QImage& image) {
    Ink ink;
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Most rows of a scratch image are empty: one pass that the compiler vectorises
        // tells whether a row has any ink at all.
        QRgb any = 0;
        for (int x = 0; x < width; ++x)
            any |= row[x];
        if (!isInk(any))
            continue;
        int left = 0;
        while (!isInk(row[left]))
            ++left;
        int right = width - 1;
        while (!isInk(row[right]))
            --right;
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
        ink.left = std::min(ink.left, left);
        ink.right = std::max(ink.right, right);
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

// The ink of one piece as drawn: its pixels, cropped to the ink, and where their top left
// lies relative to the pen position and the baseline.
struct PieceInk {
    QPoint at;
    QSize size;    // of the ink's rectangle
    QImage pixels; // Format_Mono, a bit a dot of ink; null when only measured
};

// Pieces already measured. A piece drawn with the same glyphs at the same places relative to
// its left end lands on its scratch image at the very same coordinates, so it gives the very
// same pixels: a text that repeats itself is drawn on scratch images only once per distinct
// piece.
class PieceMemo {
  public:
    // The piece's ink relative to its left end, or nullptr when it has not been measured.
    const std::optional<PieceInk>* find(const QByteArray& key) const {
        const auto it = m_inks.find(key);
        return it == m_inks.end() ? nullptr : &it->second;
    }
    void insert(const QByteArray& key, std::optional<PieceInk> ink) {
        m_inks.emplace(key, std::move(ink));
    }

    // What decides the piece's scratch image.
    QByteArray keyOf(const Piece& piece, bool keepPixels) {
        const QRawFont font = piece.run.rawFont();
        qsizetype index = m_fonts.indexOf(font);
        if (index < 0) {
            index = m_fonts.size();
            m_fonts << font;
        }
        const QList<quint32> glyphs = piece.run.glyphIndexes();
        const QList<QPointF> positions = piece.run.positions();
        QByteArray key;
        const auto add = [&key](const auto& value) {
            key.append(reinterpret_cast<const char*>(&value), sizeof value);
        };
        add(static_cast<qint64>(index));
        add(static_cast<qint64>(keepPixels));
        add(static_cast<qint64>(piece.run.flags().toInt()));
        add(static_cast<qint64>(piece.right - piece.left));
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            add(glyphs[i]);
            add(positions[i].x() - piece.left); // exact: multiples of 1/64 of a dot
            add(positions[i].y());
        }
        return key;
    }

  private:
    QList<QRawFont> m_fonts;
    std::map<QByteArray, std::optional<PieceInk>> m_inks;
};

// Draws a piece a group of glyphs at a time, where the outlines of every group lie wholly left
// of all the groups after it: filled apart they set the very same pixels as filled together,
// and Qt's scan converter slows down with the square of the outlines it fills at once.
void drawPiece(QPainter& painter, QPointF pen, const Piece& piece, OutlineReach& outlines) {
    const QRawFont font = piece.run.rawFont();
    const QList<quint32> glyphs = piece.run.glyphIndexes();
    const QList<QPointF> positions = piece.run.positions();
    const qsizetype n = glyphs.size();
    constexpr double kNone = std::numeric_limits<double>::infinity();
    QList<double> left(n, kNone), right(n, -kNone); // of each outline; a blank has none
    for (qsizetype i = 0; i < n; ++i) {
        const std::optional<QRectF> box = outlines.controlBox(font, glyphs[i]);
        if (box) {
            left[i] = positions[i].x() + box->left();
            right[i] = positions[i].x() + box->right();
        } else if (!font.boundingRect(glyphs[i]).isEmpty()) {
            painter.drawGlyphRun(pen, piece.run); // drawn some other way: keep it whole
            return;
        }
    }
    QList<double> leftFrom(n + 1, kNone); // the leftmost outline from glyph i on
    for (qsizetype i = n - 1; i >= 0; --i)
        leftFrom[i] = std::min(leftFrom[i + 1], left[i]);
    const auto drawGroup = [&](qsizetype from, qsizetype to) {
        QGlyphRun group;
        group.setRawFont(font);
        group.setFlags(piece.run.flags());
        group.setGlyphIndexes(glyphs.mid(from, to - from));
        group.setPositions(positions.mid(from, to - from));
        painter.drawGlyphRun(pen, group);
    };
    qsizetype start = 0;
    double rightSoFar = -kNone;
    for (qsizetype i = 0; i < n; ++i) {
        rightSoFar = std::max(rightSoFar, right[i]);
        // A dot of room, far more than the rounding of outline points where they are filled.
        if (i + 1 < n && rightSoFar > -kNone && leftFrom[i + 1] > rightSoFar + 1.0) {
            drawGroup(start, i + 1);
            start = i + 1;
        }
    }
    drawGroup(start, n);
}

// The ink pixels of rect in image as bits: the pieces of a text of all different characters
// are kept until the label is made.
QImage inkBits(const QImage& image, QRect rect) {
    QImage bits(rect.size(), QImage::Format_Mono);
    if (bits.isNull())
        return bits;
    bits.setColorTable({0u, 0xffffffffu});
    bits.fill(0);
    for (int y = 0; y < rect.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(rect.top() + y));
        uchar* out = bits.scanLine(y);
        for (int x = 0; x < rect.width(); ++x)
            if (isInk(in[rect.left() + x]))
                setDot(out, x);
    }
    return bits;
}

// The ink of one piece, drawn on a scratch image with room all round, relative to the piece's
// left end and the baseline; nothing when it has none.
std::optional<PieceInk> pieceInk(const Piece& piece, const QFontMetrics& fm, bool keepPixels,
                                 OutlineReach* outlines) {
    const int margin = fm.height() + 8;
    QImage scratch =
        blankImage(piece.right - piece.left + 2 * margin, fm.ascent() + fm.descent() + 2 * margin);
    if (scratch.isNull())
        return std::nullopt;
    {
        QPainter painter(&scratch);
        painter.setPen(Qt::white);
        const QPointF pen(margin - piece.left, margin + fm.ascent());
        if (outlines)
            drawPiece(painter, pen, piece, *outlines);
        else
            painter.drawGlyphRun(pen, piece.run);
    }
    const Ink part = inkOf(scratch);
    if (!part.any())
        return std::nullopt;
    PieceInk ink;
    ink.at = QPoint(part.left - margin, part.top - margin - fm.ascent());
    ink.size = QSize(part.right - part.left + 1, part.bottom - part.top + 1);
    if (keepPixels)
        ink.pixels = inkBits(scratch, QRect(QPoint(part.left, part.top), ink.size));
    return ink;
}

// Renders one line piece by piece on scratch images with room all round and measures where its
// ink lands; with keep, also keeps each piece's ink, so that the label is made from the very
// pixels measured instead of drawing every glyph a second time.
Ink measureLine(const QList<Piece>& pieces, const QFontMetrics& fm, PieceMemo& memo,
                QList<PieceInk>* keep, OutlineReach* outlines) {
    Ink ink;
    for (const Piece& piece : pieces) {
        const QByteArray key = memo.keyOf(piece, keep != nullptr);
        const std::optional<PieceInk>* known = memo.find(key);
        if (!known) {
            memo.insert(key, pieceInk(piece, fm, keep != nullptr, outlines));
            known = memo.find(key);
        }
        if (!known->has_value())
            continue;
        PieceInk placed = **known;
        placed.at.rx() += piece.left;
        if (keep)
            *keep << placed;
        ink.add({placed.at.y(), placed.at.y() + placed.size.height() - 1, placed.at.x(),
                 placed.at.x() + placed.size.width() - 1});
    }
    return ink;
}

// Qt's raster engine keeps glyphs of up to this many pixels in its glyph cache and blits them;
// larger ones it fills from their outlines.
constexpr int kOutlineGlyphPixels = 64;

void drawLine(QPainter& painter, QPointF pen, const QList<Piece>& pieces, OutlineReach& outlines) {
    for (const Piece& piece : pieces)
        drawPiece(painter, pen, piece, outlines);
}

// Sets the label's dots under a piece's ink, with the pen position at pen.
void paintInk(QImage& label, QPoint pen, const PieceInk& piece) {
    const QImage& src = piece.pixels;
    const QPoint origin = pen + piece.at;
    for (int y = 0; y < src.height(); ++y) {
        const int ly = origin.y() + y;
        if (ly < 0 || ly >= label.height())
            continue;
        const uchar* in = src.constScanLine(y);
        uchar* out = label.scanLine(ly);
        const int x0 = std::max(0, -origin.x());
        const int x1 = std::min(src.width(), label.width() - origin.x());
        for (int x = x0; x < x1; ++x)
            if (in[x >> 3] & (0x80u >> (x & 7)))
                setDot(out, origin.x() + x);
    }
}

} // namespace

QStringList labelLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    lines << text.mid(start);
    return lines;
}

namespace {

// Where the lines of a text go: everything of the label but its pixels.
struct LabelGeometry {
    QFont font;
    QStringList lines;
    QList<QList<Piece>> pieces; // of each line
    QList<QList<PieceInk>> ink; // of each line, when kept (below kOutlineGlyphPixels)
    TextLabel label;            // without its image
    int indent = 0;
    OutlineReach outlines; // the glyphs' outlines, when filled from them
};

LabelGeometry measureLabel(const QString& text, const QString& family, int points, bool keepInk) {
    LabelGeometry g;
    g.font = labelFont(family, points);
    const QImage device = blankImage(1, 1);
    const QFontMetrics fm(g.font, &device);
    g.lines = labelLines(text);

    PieceMemo memo;
    int advance = 0;
    for (const QString& line : std::as_const(g.lines)) {
        g.pieces << linePieces(line, g.font, fm);
        advance = std::max(advance, fm.horizontalAdvance(line));
    }
    // A CJK font's ideographs set where the baseline sits, so that the lines do not jump
    // when the first ideograph is typed after some Latin letters.
    Ink probeInk;
    const QChar probe(0x4E2D);
    if (fm.inFont(probe))
        probeInk = measureLine(linePieces(QString(probe), g.font, fm), fm, memo, nullptr, nullptr);

    const int pixelSize = pixelSizeForPoints(points);
    const int nominal = std::max(pixelSize, fm.ascent() + fm.descent());
    // The line keeps the font's nominal height, its baseline lowered as far as the ink rises
    // above the ascent; only ink that then still hangs below the line makes it taller.
    const auto lineAbove = [&](const Ink& ink) {
        return ink.any() ? std::max(fm.ascent(), -ink.top) : fm.ascent();
    };
    const auto lineBelow = [&](const Ink& ink, int above) {
        const int below = std::max(0, nominal - above);
        return ink.any() ? std::max(below, ink.bottom + 1) : below;
    };
    int above = lineAbove(probeInk);
    int below = lineBelow(probeInk, above);
    int width = advance;
    g.indent = 0;

    // Where the outlines keep every glyph's ink within the place the font's metrics and the
    // probe give, the ink itself cannot change them: filling every large glyph on scratch
    // images only to measure it would be most of the work.
    bool withinMetrics = false;
    if (pixelSize > kOutlineGlyphPixels) {
        bool known = true;
        for (const QList<Piece>& line : std::as_const(g.pieces))
            for (const Piece& piece : line)
                known = known && g.outlines.add(piece.run);
        const InkReach reach = g.outlines.reach();
        withinMetrics = known && (!reach.any() || (reach.left >= 0 && reach.right < advance &&
                                                   reach.top >= -above && reach.bottom < below));
    }
    if (!withinMetrics) {
        Ink textInk;
        for (qsizetype i = 0; i < g.pieces.size(); ++i) {
            g.ink.append(QList<PieceInk>());
            textInk.add(measureLine(g.pieces[i], fm, memo, keepInk ? &g.ink.back() : nullptr,
                                    pixelSize > kOutlineGlyphPixels ? &g.outlines : nullptr));
        }
        Ink verticalInk = textInk;
        verticalInk.add(probeInk);
        above = lineAbove(verticalInk);
        below = lineBelow(verticalInk, above);
        g.indent = textInk.any() ? std::max(0, -textInk.left) : 0;
        width = advance + g.indent;
        if (textInk.any())
            width = std::max(width, textInk.right + 1 + g.indent);
    }

    g.label.lineHeight = above + below;
    g.label.baseline = above;
    g.label.size = QSize(width, g.label.lineHeight * static_cast<int>(g.lines.size()));
    return g;
}

} // namespace

QSize labelSize(const QString& text, const QString& family, int points) {
    return measureLabel(text, family, points, false).label.size;
}

TextLabel renderLabel(const QString& text, const QString& family, int points,
                      const QColor& colour) {
    LabelGeometry g =
        measureLabel(text, family, points, pixelSizeForPoints(points) < kOutlineGlyphPixels);
    TextLabel label = g.label;
    if (label.size.width() <= 0)
        return label;
    const QRgb opaque = colour.rgb() | 0xff000000u;
    label.image = blankLabel(label.size.width(), label.size.height(), opaque);
    if (label.image.isNull())
        return label;
    if (pixelSizeForPoints(points) < kOutlineGlyphPixels) {
        // Every glyph pixel is either covered or not, and a glyph drawn from the glyph cache
        // is the same wherever it lands: the label is the union of the pieces' ink measured
        // on the scratch images, in the opaque colour.
        for (qsizetype i = 0; i < g.lines.size(); ++i) {
            const QPoint pen(g.indent, static_cast<int>(i) * label.lineHeight + label.baseline);
            for (const PieceInk& piece : g.ink[i])
                paintInk(label.image, pen, piece);
        }
        return label;
    }
    // Larger glyphs are filled from their outlines, whose rounding can differ by a dot with
    // the place they are drawn at: they are drawn at their places, a line at a time on a
    // scratch image as wide as the label (a line's ink lies within its line; moving it up by
    // whole dots keeps every rounding), and its ink becomes the label's dots, so no grey edge
    // survives.
    const int width = label.size.width();
    for (qsizetype i = 0; i < g.lines.size(); ++i) {
        QImage band = blankImage(width, label.lineHeight);
        if (band.isNull()) {
            label.image = QImage();
            return label;
        }
        {
            QPainter painter(&band);
            painter.setPen(QColor::fromRgb(opaque));
            drawLine(painter, QPointF(g.indent, label.baseline), g.pieces[i], g.outlines);
        }
        const int top = static_cast<int>(i) * label.lineHeight;
        for (int y = 0; y < band.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(band.constScanLine(y));
            uchar* out = label.image.scanLine(top + y);
            for (int x = 0; x < width; ++x)
                if (isInk(in[x]))
                    setDot(out, x);
        }
    }
    return label;
}

QString sizeCaption(QSize labelSize, int points) {
    return QStringLiteral("宽:%1;高:%2;字体大小:%3")
        .arg(labelSize.width())
        .arg(labelSize.height())
        .arg(points);
}

} // namespace led
