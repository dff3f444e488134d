#pragma once
// What drawn glyphs look like up close: the chance that a dot is lit after each pattern of
// the ten dots before it (two rows above, two dots to the left), learnt from upright glyphs.
#include "fonttable/scanorder.h"
#include <array>
#include <cmath>

namespace led {

inline constexpr int kGlyphContexts = 1024;

// The pattern before each dot, for a picture with a blank margin of two dots on every side:
// padded is (width + 4) wide, the picture's dot (x, y) at (x + 2, y + 2).
inline unsigned glyphContext(const unsigned char* r0, int x, int pw) {
    const unsigned char* r1 = r0 - pw;
    const unsigned char* r2 = r1 - pw;
    return r2[x - 1] | r2[x] << 1 | r2[x + 1] << 2 | r1[x - 2] << 3 | r1[x - 1] << 4 | r1[x] << 5 |
           r1[x + 1] << 6 | r1[x + 2] << 7 | r0[x - 2] << 8 | r0[x - 1] << 9;
}

// The picture with its blank margin.
QByteArray paddedDots(const DotImage& image);

// Adds the picture's patterns to the counts.
void countGlyphContexts(const DotImage& image, std::array<double, kGlyphContexts>* zero,
                        std::array<double, kGlyphContexts>* one);

// Where in its cell a glyph's dots lie: the cell cut into kPlaceBins × kPlaceBins parts.
inline constexpr int kPlaceBins = 8;
void countGlyphPlaces(const DotImage& glyph, std::array<double, kPlaceBins * kPlaceBins>* zero,
                      std::array<double, kPlaceBins * kPlaceBins>* one);

// Small glyphs are drawn differently from large ones (a stroke is one dot wide and most
// detail is gone), so each band of glyph heights has a model of its own.
inline constexpr int kModelBands = 3;
inline int modelBand(int glyphHeight) {
    return glyphHeight < 12 ? 0 : glyphHeight < 24 ? 1 : 2;
}

using ContextModel = std::array<std::array<quint16, 2>, kGlyphContexts>;
using PlaceModel = std::array<std::array<quint16, 2>, kPlaceBins * kPlaceBins>;
// Bits (in 1/256 bit) to code a lit ([0]) or unlit ([1]) dot after each pattern, and in each
// part of a cell, for each band of heights.
extern const std::array<ContextModel, kModelBands> kGlyphModel;
extern const std::array<PlaceModel, kModelBands> kGlyphPlaces;

} // namespace led
