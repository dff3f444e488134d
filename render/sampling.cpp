#include "render/sampling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace led {

namespace {

// Lit dots as bytes, 1 per pixel, over the part of the preview that can hold any: inside the
// box, the image and the frame's rows. Everything else samples as 0.
class DotMask {
  public:
    DotMask(const QImage& preview, const SamplingParams& p) {
        QImage image = preview;
        if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
            image = image.convertToFormat(QImage::Format_RGB32);
        w_ = std::max(0, std::min(p.width, image.width()));
        h_ = std::max(0, std::min({p.height, image.height(), p.rows}));
        dots_.assign(static_cast<size_t>(w_) * h_, 0);
        for (int y = 0; y < h_; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            unsigned char* out = dots_.data() + static_cast<size_t>(y) * w_;
            for (int x = 0; x < w_; ++x)
                out[x] = qRed(line[x]) > 128;
        }
    }
    bool lit(int x, int y) const {
        return x < w_ && y < h_ && dots_[static_cast<size_t>(y) * w_ + x];
    }
    int width() const { return w_; }

  private:
    int w_ = 0, h_ = 0;
    std::vector<unsigned char> dots_;
};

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
    const DotMask mask(preview, p);
    const QChar zero('0'), one('1');
    QString bits;
    if (!p.rowBytes) {
        const int columns = sampledColumns(p);
        bits.resize(static_cast<qsizetype>(columns) * rows, zero);
        QChar* out = bits.data();
        for (int x = 0; x < std::min(columns, mask.width()); ++x)
            for (int y = 0; y < rows; ++y)
                out[static_cast<qsizetype>(x) * rows + y] = mask.lit(x, y) ? one : zero;
    } else {
        const int bands = sampledBands(p);
        bits.resize(static_cast<qsizetype>(bands) * rows * 8, zero);
        QChar* out = bits.data();
        for (int b = 0; b < bands && 8 * b < mask.width(); ++b)
            for (int y = 0; y < rows; ++y)
                for (int o = 0; o < 8; ++o)
                    out[(static_cast<qsizetype>(b) * rows + y) * 8 + o] =
                        mask.lit(8 * b + o, y) ? one : zero;
    }
    return bits;
}

} // namespace led
