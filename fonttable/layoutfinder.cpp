#include "fonttable/layoutfinder.h"

#include "core/presets.h"
#include "fonttable/glyphmodel.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace led {

namespace {

// Glyph sides tried; a glyph is at most twice as long one way as the other.
constexpr int kMinSide = 5, kMaxSide = 64;
constexpr int kDisplayRows[] = {8, 16, 32};
// How the parts of the cost are weighed, tuned on the finder's benchmark with other seeds than
// the ones whose figures it reports.
constexpr double kAdaptiveWeight = 0.3, kLearntWeight = 0.65; // the rest: where dots lie in a cell
constexpr double kSmallPlaceWeight = 0.3; // for glyphs under 12 dots that stand apart
// The share of the seams between cells that ink crosses from which cells run on.
constexpr double kRunOnShare = 0.25;
// Bits for each pair of dots across a seam between cells that differ more often than
// neighbouring dots inside the cells do, among pairs with ink in either.
constexpr double kSeamBits = 1.0;
// Bits a dot for each column of a cell that is lit in more than kPeak of all the cells' rows:
// a line drawn along a picture turns into such columns when its cells are read turned.
constexpr double kProfileBits = 0.3, kPeak = 0.5;
// How far from half lit a reading's polarity is settled by its dots instead of by the ink
// being the fewer dots.
constexpr double kUnsure = 0.15;
// Bits a dot that make a square glyph win over the same picture read in other glyphs or as a
// display's strip.
constexpr double kShapeCost = 0.02;

// How a reading is preferred among readings that give the same dots: a square glyph first,
// then another glyph, then a display layout's strip (unless the strip ends as the program's
// display code ends it, see findLayouts).
int preference(const Reading& r) {
    if (r.isDisplay())
        return 2;
    return r.width == r.height ? 0 : 1;
}

// Every reading that fits the table's length, both bit orders, 阴码; the polarity is settled
// per reading from its dots.
QList<Reading> candidates(qsizetype length, QSize size) {
    QList<Reading> out;
    const auto add = [&](ScanOrder order, int w, int h, std::optional<ByteOrientation> display) {
        for (bool lsb : {false, true}) {
            Reading r;
            r.scan = {order, lsb, false};
            r.width = w;
            r.height = h;
            r.displayOrientation = display;
            out << r;
        }
    };
    for (int k = 0; k < kScanOrders; ++k) {
        const auto order = static_cast<ScanOrder>(k);
        if (size.isValid()) {
            const int n = glyphByteCount(size.width(), size.height(), order);
            if (n > 0 && length % n == 0)
                add(order, size.width(), size.height(), std::nullopt);
            continue;
        }
        // Dots beyond the glyph pad a byte; a padded reading shows the same glyphs with blank
        // margins, so only whole bytes are tried across the packing direction.
        for (int a = 8; a <= kMaxSide; a += 8)
            for (int b = std::max(kMinSide, a / 2); b <= std::min(kMaxSide, 2 * a); ++b) {
                const int w = bytesAcross(order) ? a : b, h = bytesAcross(order) ? b : a;
                // A band of 8 rows (or columns) is the same reading under both orders.
                if ((order == ScanOrder::ColumnBands && w == 8) ||
                    (order == ScanOrder::RowBands && h == 8))
                    continue;
                const int n = glyphByteCount(w, h, order);
                if (length % n == 0)
                    add(order, w, h, std::nullopt);
            }
    }
    if (!size.isValid())
        for (int rows : kDisplayRows) {
            // Column bytes: rows / 8 bytes a column; row bytes: rows bytes a band of 8 columns.
            if (length % (rows / 8) == 0)
                add(ScanOrder::Columns, int(length / (rows / 8)), rows, ByteOrientation::Columns);
            if (length % rows == 0)
                add(ScanOrder::ColumnBands, int(8 * (length / rows)), rows, ByteOrientation::Rows);
        }
    return out;
}

// The share of the seams between a glyph reading's cells that ink crosses, or -1 for a single
// cell. Glyphs of a font table stand apart (small ones touch now and then); a picture or a
// display's text cut into cells runs on through them.
double seamsCrossed(const DotImage& s, int cellWidth) {
    int seams = 0, crossed = 0;
    for (int x = cellWidth; x < s.width; x += cellWidth) {
        ++seams;
        for (int y = 0; y < s.height; ++y)
            if (s.at(x - 1, y) && s.at(x, y)) {
                ++crossed;
                break;
            }
    }
    return seams ? double(crossed) / seams : -1;
}

// Whether the cells run into one another: ink crosses at least a quarter of the seams, or a
// single cell is as long as the whole table.
bool runsOn(const DotImage& s, int cellWidth) {
    const double crossed = seamsCrossed(s, cellWidth);
    return crossed < 0 || crossed >= kRunOnShare;
}

// The cost in bits a dot of the strip: an adaptive model of each dot given the ten dots before
// it, which finds connected strokes cheap and noise or strokes broken at byte seams dear; the
// same patterns as upright drawn glyphs have them, and where in a cell drawn glyphs have their
// dots, which find glyphs on their side or mirrored dear. The learnt models are those of
// glyphs as tall as the reading's.
struct Cost {
    double whole = 0;
    // The same without what the strip's outer ring of dots costs: a blank margin round the
    // dots would favour whichever polarity leaves the ring unlit, and a frame round a sign
    // is ink.
    double inner = 0;
};

Cost contextCost(const DotImage& s, int cellWidth, int glyphHeight, bool display) {
    const int band = modelBand(glyphHeight);
    const ContextModel& model = kGlyphModel[band];
    const PlaceModel& places = kGlyphPlaces[band];
    const QByteArray padded = paddedDots(s);
    const int pw = s.width + 4;
    std::array<float, kGlyphContexts> zero{}, one{};
    double adaptive = 0, learnt = 0, placed = 0;
    double ringAdaptive = 0, ringLearnt = 0, ringPlaced = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(padded.constData());
    for (int y = 0; y < s.height; ++y) {
        const unsigned char* r0 = p + qsizetype(y + 2) * pw + 2;
        const bool edgeRow = y == 0 || y == s.height - 1;
        for (int x = 0; x < s.width; ++x) {
            const unsigned c = glyphContext(r0, x, pw);
            const bool dot = r0[x] != 0;
            const float n0 = zero[c], n1 = one[c];
            const double a = std::log2((n0 + n1 + 0.8f) / ((dot ? n1 : n0) + 0.4f));
            (dot ? one : zero)[c] += 1;
            const int l = model[c][dot ? 0 : 1];
            const int bin =
                y * kPlaceBins / s.height * kPlaceBins + (x % cellWidth) * kPlaceBins / cellWidth;
            const int pl = places[bin][dot ? 0 : 1];
            adaptive += a;
            learnt += l;
            placed += pl;
            if (edgeRow || x == 0 || x == s.width - 1) {
                ringAdaptive += a;
                ringLearnt += l;
                ringPlaced += pl;
            }
        }
    }
    // Cells of a picture cut up continue one another; a reading that turns or mirrors each
    // cell breaks the strokes at every seam, where a dot and its neighbour across differ more
    // often than neighbours inside a cell do. Only pairs with ink count, so glyphs that stand
    // apart, with blank margins, are not judged by their seams.
    double seamInked = 0, seamDiffer = 0, insideInked = 0, insideDiffer = 0;
    for (int y = 0; y < s.height; ++y) {
        const unsigned char* r0 = p + qsizetype(y + 2) * pw + 2;
        for (int x = 1; x < s.width; ++x) {
            const int differ = r0[x - 1] != r0[x], inked = r0[x - 1] | r0[x];
            if (x % cellWidth == 0) {
                seamInked += inked;
                seamDiffer += differ;
            } else {
                insideInked += inked;
                insideDiffer += differ;
            }
        }
    }
    const double seamExcess =
        insideInked > 0 ? std::max(0.0, seamDiffer - seamInked * insideDiffer / insideInked) : 0;
    const double n = std::max(1, s.width * s.height);
    const int cells = s.width / cellWidth;
    // A line along a picture is natural; read with its cells turned it becomes the same
    // column lit in every cell, which glyphs never have (a display's strip has no cells).
    double profile = 0;
    if (cells > 1 && !display) {
        std::vector<int> across(cellWidth, 0);
        for (int y = 0; y < s.height; ++y) {
            const unsigned char* r0 = p + qsizetype(y + 2) * pw + 2;
            for (int x = 0; x < cells * cellWidth; ++x)
                across[x % cellWidth] += r0[x];
        }
        for (int a : across)
            profile += std::max(0.0, a / (double(cells) * s.height) - kPeak);
        profile /= cellWidth;
    }
    // Where dots lie in a cell tells of glyphs that stand apart, not of a picture cut up; it
    // tells more of small glyphs, which keep little of their strokes' shapes.
    double wa = kAdaptiveWeight, wl = kLearntWeight, wp = 1 - kAdaptiveWeight - kLearntWeight;
    if (!display) {
        if (seamsCrossed(s, cellWidth) >= kRunOnShare)
            wp = 0;
        else if (band == 0)
            wp = kSmallPlaceWeight;
        wa = kAdaptiveWeight / (kAdaptiveWeight + kLearntWeight) * (1 - wp);
        wl = 1 - wp - wa;
    }
    const auto weighed = [&](double a, double l, double pl, double dots) {
        return kProfileBits * profile +
               (kSeamBits * seamExcess + wa * a + wl * l / 256 + wp * pl / 256) /
                   std::max(1.0, dots);
    };
    const double ringDots =
        s.width > 2 && s.height > 2 ? 2.0 * (s.width + s.height) - 4 : double(s.width) * s.height;
    return {
        weighed(adaptive, learnt, placed, n),
        weighed(adaptive - ringAdaptive, learnt - ringLearnt, placed - ringPlaced, n - ringDots)};
}

// The size preset whose one frame a display reading's strip is, as the program's display code
// cuts a frame: one column, or one band of 8 columns, more than the frame; or -1.
int framePreset(const Reading& r) {
    for (int k = 0; k < kPresetCount; ++k)
        if (presetRows(k) == r.height &&
            r.width == presetCols(k) + (r.displayOrientation == ByteOrientation::Columns ? 1 : 8))
            return k;
    return -1;
}

// How a display reading's strip ends, as the program's display code ends it: 2 for a frame of
// column bytes (an odd column count, which glyphs of even widths never make up); 1 for a frame
// of row bytes, or the whole content with the unlit column (or band of 8) after it; 0
// otherwise.
int displayEnds(const DotImage& s, const Reading& r) {
    if (framePreset(r) >= 0)
        return r.displayOrientation == ByteOrientation::Columns ? 2 : 1;
    const int from = r.displayOrientation == ByteOrientation::Columns ? s.width - 1 : s.width - 8;
    for (int y = 0; y < s.height; ++y)
        for (int x = std::max(0, from); x < s.width; ++x)
            if (s.at(x, y))
                return 0;
    return 1;
}

DotImage strip(const QByteArray& table, const Reading& r) {
    const int n = r.glyphBytes();
    const qsizetype count = table.size() / n;
    DotImage s{int(r.width * count), r.height, {}};
    s.dots.resize(qsizetype(s.width) * s.height);
    for (qsizetype g = 0; g < count; ++g) {
        const DotImage glyph = decodeGlyph(table.constData() + g * n, r.width, r.height, r.scan);
        for (int y = 0; y < r.height; ++y)
            std::copy_n(glyph.dots.constData() + qsizetype(y) * r.width, r.width,
                        s.dots.data() + qsizetype(y) * s.width + g * r.width);
    }
    return s;
}

// The share of lit dots inside the strip's outer ring (of all dots for a strip too thin to
// have an inside).
double innerLitShare(const DotImage& s) {
    if (s.width < 3 || s.height < 3)
        return double(s.dots.count(char(1))) / double(std::max<qsizetype>(1, s.dots.size()));
    qsizetype lit = 0;
    for (int y = 1; y + 1 < s.height; ++y)
        lit += std::count(s.dots.constData() + qsizetype(y) * s.width + 1,
                          s.dots.constData() + qsizetype(y + 1) * s.width - 1, char(1));
    return double(lit) / (double(s.width - 2) * (s.height - 2));
}

// Whether strip b is strip a upside down (and not the same dots).
bool upsideDown(const DotImage& sa, const DotImage& sb) {
    if (sa.width != sb.width || sa.height != sb.height || sa.dots == sb.dots)
        return false;
    for (int y = 0; y < sa.height; ++y)
        if (std::memcmp(sa.dots.constData() + qsizetype(y) * sa.width,
                        sb.dots.constData() + qsizetype(sa.height - 1 - y) * sa.width, sa.width))
            return false;
    return true;
}

} // namespace

DotImage readingStrip(const QByteArray& table, const Reading& r) {
    return strip(table, r);
}

QList<int> upsideDownOfEarlier(const QByteArray& table, const QList<Reading>& readings) {
    QList<DotImage> strips;
    for (const Reading& r : readings)
        strips << strip(table, r);
    QList<int> out(readings.size(), -1);
    for (qsizetype i = 0; i < strips.size(); ++i)
        for (qsizetype k = 0; k < i && out[i] < 0; ++k)
            if (upsideDown(strips[k], strips[i]))
                out[i] = int(k);
    return out;
}

QList<DotImage> readingGlyphs(const QByteArray& table, const Reading& r) {
    QList<DotImage> out;
    const int n = r.glyphBytes();
    for (qsizetype at = 0; at + n <= table.size(); at += n)
        out << decodeGlyph(table.constData() + at, r.width, r.height, r.scan);
    return out;
}

QList<Reading> findLayouts(const QByteArray& table, QSize size, int keep) {
    if (table.isEmpty())
        return {};
    struct Scored {
        Reading r;
        size_t hash;
        int stripLike; // a glyph reading's cells run into one another; how a display's ends
    };
    QList<Scored> scored;
    for (Reading r : candidates(table.size(), size)) {
        DotImage s = strip(table, r);
        // Glyphs are mostly background: more lit dots than unlit means 阳码. Near the middle
        // the dots decide: the polarity whose dots look more drawn. The strip's outer ring is
        // left out of the count: a frame drawn round a sign is ink, not background.
        const double litShare = innerLitShare(s);
        const int cell = r.isDisplay() ? r.height : r.width;
        const auto invert = [](DotImage& image) {
            for (char& d : image.dots)
                d = d ? 0 : 1;
        };
        double cost = 0;
        if (std::abs(litShare - 0.5) < kUnsure) {
            DotImage flipped = s;
            invert(flipped);
            const Cost kept = contextCost(s, cell, r.height, r.isDisplay());
            const Cost turned = contextCost(flipped, cell, r.height, r.isDisplay());
            if (turned.inner < kept.inner) {
                r.scan.negative = true;
                s = flipped;
            }
            cost = r.scan.negative ? turned.whole : kept.whole;
        } else {
            if (litShare > 0.5) {
                r.scan.negative = true;
                invert(s);
            }
            cost = contextCost(s, cell, r.height, r.isDisplay()).whole;
        }
        r.cost = cost + (preference(r) > 0 ? kShapeCost : 0.0);
        const int stripLike = r.isDisplay() ? displayEnds(s, r) : runsOn(s, r.width);
        scored << Scored{r, qHash(s.dots) ^ qHash(s.width), stripLike};
    }
    // Dots that a glyph reading gives are judged as glyphs, with where dots lie in a cell,
    // also when a display layout gives them: a display's weights alone would let a mirrored
    // glyph table win as a display's strip.
    QHash<size_t, double> glyphCost;
    for (const Scored& s : std::as_const(scored))
        if (!s.r.isDisplay()) {
            const auto it = glyphCost.constFind(s.hash);
            if (it == glyphCost.constEnd() || s.r.cost < *it)
                glyphCost.insert(s.hash, s.r.cost);
        }
    for (Scored& s : scored)
        if (s.r.isDisplay() && glyphCost.contains(s.hash))
            s.r.cost = glyphCost.value(s.hash);
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        if (a.r.cost != b.r.cost)
            return a.r.cost < b.r.cost;
        return preference(a.r) < preference(b.r);
    });
    // The same dots under several readings are one reading, in the best one's place. It is
    // told as a display layout when the display's code has a frame's odd column count, or ends
    // as the program ends it and the glyphs run into one another as text on a display does;
    // otherwise as glyphs, square ones first.
    struct Group {
        Reading shown;
        std::optional<Reading> display;
        int displayEnds = 0;
        bool glyphsRunOn = false;
    };
    QList<Group> groups;
    QHash<size_t, qsizetype> seen;
    for (const Scored& s : scored) {
        auto it = seen.constFind(s.hash);
        if (it == seen.constEnd()) {
            it = seen.insert(s.hash, groups.size());
            groups << Group{s.r, {}, 0, !s.r.isDisplay() && s.stripLike};
        }
        Group& g = groups[*it];
        if (s.r.isDisplay()) {
            if (!g.display) {
                g.display = s.r;
                g.displayEnds = s.stripLike;
            }
        } else if (g.shown.isDisplay() || preference(s.r) < preference(g.shown)) {
            // The glyphs shown are the ones whose seams count: narrower glyphs of the same
            // dots cut every glyph in two.
            const double cost = g.shown.cost;
            g.shown = s.r;
            g.shown.cost = cost;
            g.glyphsRunOn = s.stripLike;
        } else if (s.r.width == g.shown.width && s.r.height == g.shown.height) {
            g.glyphsRunOn = g.glyphsRunOn || s.stripLike;
        }
    }
    QList<Reading> out;
    for (const Group& g : std::as_const(groups)) {
        Reading r = g.shown;
        if (g.display &&
            (g.shown.isDisplay() || g.displayEnds == 2 || (g.displayEnds == 1 && g.glyphsRunOn))) {
            r = *g.display;
            r.cost = g.shown.cost;
        }
        out << r;
    }
    if (out.size() > keep)
        out.resize(keep);
    return out;
}

QString displayBits(const DotImage& strip, int rows, ByteOrientation orientation) {
    const auto dot = [&](int x, int y) {
        return x < strip.width && y < strip.height && strip.at(x, y) ? u'1' : u'0';
    };
    QString bits;
    if (!rowBytes(orientation)) {
        bits.reserve(qsizetype(strip.width) * rows);
        for (int x = 0; x < strip.width; ++x)
            for (int y = 0; y < rows; ++y)
                bits += dot(x, y);
    } else {
        const int bands = (strip.width + 7) / 8;
        bits.reserve(qsizetype(bands) * rows * 8);
        for (int b = 0; b < bands; ++b)
            for (int y = 0; y < rows; ++y)
                for (int k = 0; k < 8; ++k)
                    bits += dot(8 * b + k, y);
    }
    return bits;
}

int readingPreset(const Reading& r, int width, int height) {
    if (r.isDisplay() && framePreset(r) >= 0)
        return framePreset(r);
    const int rows = height <= 8 ? 8 : height <= 16 ? 16 : 32;
    int preset = -1;
    for (int k = 0; k < kPresetCount; ++k)
        if (presetRows(k) == rows &&
            (preset < 0 || presetCols(preset) < std::min(width, presetCols(k))))
            preset = k;
    return preset;
}

QString readingDescription(const Reading& r) {
    const QString bits = bitOrderName(r.scan.lsbFirst);
    const QString polarity = r.scan.negative ? QStringLiteral("阳码") : QStringLiteral("阴码");
    if (r.isDisplay()) {
        const int frame = framePreset(r);
        if (frame >= 0)
            return QStringLiteral("%1 %2×%3 %4 %5")
                .arg(r.displayOrientation == ByteOrientation::Columns ? QStringLiteral("摇摇棒")
                                                                      : QStringLiteral("条形单帧"))
                .arg(presetRows(frame))
                .arg(presetCols(frame))
                .arg(bits, polarity);
        return QStringLiteral("%1 %2 行 %3 %4")
            .arg(r.displayOrientation == ByteOrientation::Columns ? QStringLiteral("旋转点阵")
                                                                  : QStringLiteral("条形点阵"))
            .arg(r.height)
            .arg(bits, polarity);
    }
    return QStringLiteral("%1×%2 %3 %4 %5")
        .arg(r.width)
        .arg(r.height)
        .arg(scanOrderName(r.scan.order), bits, polarity);
}

QString readingOptions(const Reading& r) {
    if (r.isDisplay()) {
        // One frame: the one-frame layout of that preset; else the whole content.
        const bool frame = framePreset(r) >= 0;
        const int preset = readingPreset(r, r.width, r.height);
        const QString layout =
            r.displayOrientation == ByteOrientation::Columns
                ? (frame ? QStringLiteral("wand") : QStringLiteral("rotate"))
                : (frame ? QStringLiteral("strip-frame") : QStringLiteral("strip"));
        QString s =
            QStringLiteral("code --layout %1 --preset %2").arg(layout, presetCaption(preset));
        if (r.scan.lsbFirst)
            s += QStringLiteral(" --bit-order lsb");
        if (r.scan.negative)
            s += QStringLiteral(" --inverted");
        return s;
    }
    QString s = QStringLiteral("font --cell %1x%2 --scan %3 --bit %4")
                    .arg(r.width)
                    .arg(r.height)
                    .arg(scanOrderOption(r.scan.order),
                         r.scan.lsbFirst ? QStringLiteral("lsb") : QStringLiteral("msb"));
    if (r.scan.negative)
        s += QStringLiteral(" --negative");
    return s;
}

} // namespace led
