#pragma once
// The twelve grid sizes, stored flat as rows, columns, rows, columns, ...
#include <QString>
#include <array>

namespace led {

inline constexpr std::array<int, 24> kSizes = {8,  8,  8,  16, 8,  32,  8,  64, 8,  128, 16, 16,
                                               16, 32, 16, 64, 16, 128, 32, 32, 32, 64,  32, 128};
inline constexpr int kPresetCount = 12;
inline constexpr int kStartPreset = 7;

inline constexpr int presetRows(int k) {
    return kSizes[2 * k];
}
inline constexpr int presetCols(int k) {
    return kSizes[2 * k + 1];
}

// Button caption of preset k, e.g. "16x64".
inline QString presetCaption(int k) {
    return QString::number(presetRows(k)) + QLatin1Char('x') + QString::number(presetCols(k));
}

} // namespace led
