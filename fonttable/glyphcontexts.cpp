#include "fonttable/glyphmodel.h"

#include <algorithm>

namespace led {

QByteArray paddedDots(const DotImage& image) {
    const int pw = image.width + 4;
    QByteArray padded(qsizetype(pw) * (image.height + 4), 0);
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.dots.constData() + qsizetype(y) * image.width, image.width,
                    padded.data() + qsizetype(y + 2) * pw + 2);
    return padded;
}

void countGlyphContexts(const DotImage& image, std::array<double, kGlyphContexts>* zero,
                        std::array<double, kGlyphContexts>* one) {
    const QByteArray padded = paddedDots(image);
    const int pw = image.width + 4;
    const auto* p = reinterpret_cast<const unsigned char*>(padded.constData());
    for (int y = 0; y < image.height; ++y) {
        const unsigned char* r0 = p + qsizetype(y + 2) * pw + 2;
        for (int x = 0; x < image.width; ++x)
            (r0[x] ? *one : *zero)[glyphContext(r0, x, pw)] += 1;
    }
}

void countGlyphPlaces(const DotImage& glyph, std::array<double, kPlaceBins * kPlaceBins>* zero,
                      std::array<double, kPlaceBins * kPlaceBins>* one) {
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) {
            const int bin =
                y * kPlaceBins / glyph.height * kPlaceBins + x * kPlaceBins / glyph.width;
            (glyph.at(x, y) ? *one : *zero)[bin] += 1;
        }
}

} // namespace led
