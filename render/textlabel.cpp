#include "render/textlabel.h"

#include "render/fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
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
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        bool rowInk = false;
        for (int x = 0; x < image.width(); ++x) {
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

// Renders one line on a scratch image with room all round and measures where its ink lands.
Ink measureLine(const QString& line, const QFont& font, const QFontMetrics& fm) {
    if (line.isEmpty())
        return {};
    const int margin = fm.height() + 8;
    QImage scratch = blankImage(fm.horizontalAdvance(line) + 2 * margin,
                                fm.ascent() + fm.descent() + 2 * margin);
    if (scratch.isNull())
        return {};
    {
        QPainter painter(&scratch);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(margin, margin + fm.ascent()), line);
    }
    Ink ink = snapToColour(scratch, qRgb(255, 255, 255));
    if (!ink.any())
        return ink;
    ink.top -= margin + fm.ascent();
    ink.bottom -= margin + fm.ascent();
    ink.left -= margin;
    ink.right -= margin;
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
    TextLabel label; // without its image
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
        textInk.add(measureLine(line, g.font, fm));
        advance = std::max(advance, fm.horizontalAdvance(line));
    }
    // A CJK font's ideographs set where the baseline sits, so that the lines do not jump
    // when the first ideograph is typed after some Latin letters.
    Ink verticalInk = textInk;
    const QChar probe(0x4E2D);
    if (fm.inFont(probe))
        verticalInk.add(measureLine(QString(probe), g.font, fm));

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
            painter.drawText(
                QPoint(g.indent, static_cast<int>(i) * label.lineHeight + label.baseline),
                g.lines[i]);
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
