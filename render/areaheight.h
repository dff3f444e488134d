#pragma once
// The area-height slider: the height of the sampled area in bytes of 8 dots.
#include <optional>

namespace led {

inline constexpr int kAreaHeightMin = 1;
inline constexpr int kAreaHeightMax = 8;

// The slider value that fits a label of labelHeightDots (whole bytes of 8 dots, rounded down),
// or nullopt when that is outside the slider's range and the slider keeps its value.
inline std::optional<int> areaHeightFor(int labelHeightDots) {
    const int v = labelHeightDots / 8;
    if (v < kAreaHeightMin || v > kAreaHeightMax)
        return std::nullopt;
    return v;
}

} // namespace led
