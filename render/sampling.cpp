#include "render/sampling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace led {

namespace {

// The part of the preview that can hold lit dots: inside the box, the image and the frame's
// rows. Everything else samples as 0.
struct LitArea {
    QImage image; // 32-bit, so that a dot is one QRgb, or 1-bit as the preview of a label
    bool mono = false;
    bool lit[2] = {false, false}; // of a 1-bit image's two colours
    int width = 0, height = 0;
};

LitArea litArea(const QImage& preview, const SamplingParams& p) {
    LitArea a;
    a.image = preview;
    // A 1-bit preview is read bit by bit: converting it would hold it at 32 bits a dot.
    a.mono = a.image.format() == QImage::Format_Mono && a.image.colorCount() == 2;
    if (a.mono) {
        a.lit[0] = qRed(a.image.color(0)) > 128;
        a.lit[1] = qRed(a.image.color(1)) > 128;
    } else if (a.image.format() != QImage::Format_RGB32 &&
               a.image.format() != QImage::Format_ARGB32) {
        a.image = a.image.convertToFormat(QImage::Format_RGB32);
    }
    a.width = std::max(0, std::min(p.width, a.image.width()));
    a.height = std::max(0, std::min({p.height, a.image.height(), p.rows}));
    return a;
}

// Calls lit(x) for every lit dot of row y below w.
template <typename Lit> void forLitDots(const LitArea& area, int y, int w, Lit lit) {
    if (area.mono) {
        const uchar* line = area.image.constScanLine(y);
        for (int x = 0; x < w; ++x)
            if (area.lit[(line[x >> 3] >> (7 - (x & 7))) & 1])
                lit(x);
        return;
    }
    const auto* line = reinterpret_cast<const QRgb*>(area.image.constScanLine(y));
    for (int x = 0; x < w; ++x)
        if (qRed(line[x]) > 128)
            lit(x);
}

} // namespace

double contentBytes(const SamplingParams& p) {
    const double frame = p.cols / 8.0;
    double bytes = p.width * 15 / 120.0;
    if (!p.wholeContent && bytes > frame)
        bytes = frame;
    if (p.picture && bytes > frame)
        bytes = p.pictureWidth * 15 / 120.0;
    return std::max(0.0, bytes);
}

int sampledColumns(const SamplingParams& p) {
    return static_cast<int>(std::floor(8 * contentBytes(p))) + 1;
}

int sampledBands(const SamplingParams& p) {
    return static_cast<int>(std::floor(contentBytes(p))) + 1;
}

QString sampleBits(const QImage& preview, const SamplingParams& p) {
    const int rows = std::max(0, p.rows);
    const LitArea area = litArea(preview, p);
    const QChar zero('0'), one('1');
    QString bits;
    // Row by row over the preview's scan lines: a whole-content layout samples millions of
    // dots, each written to its place in the stream.
    if (!p.rowBytes) {
        const int columns = sampledColumns(p);
        bits.resize(static_cast<qsizetype>(columns) * rows, zero);
        QChar* out = bits.data();
        const int w = std::min(columns, area.width);
        for (int y = 0; y < area.height; ++y)
            forLitDots(area, y, w, [&](int x) { out[static_cast<qsizetype>(x) * rows + y] = one; });
    } else {
        const int bands = sampledBands(p);
        bits.resize(static_cast<qsizetype>(bands) * rows * 8, zero);
        QChar* out = bits.data();
        const int w = static_cast<int>(std::min<qint64>(8LL * bands, area.width));
        for (int y = 0; y < area.height; ++y)
            forLitDots(area, y, w, [&](int x) {
                out[(static_cast<qsizetype>(x >> 3) * rows + y) * 8 + (x & 7)] = one;
            });
    }
    return bits;
}

} // namespace led
