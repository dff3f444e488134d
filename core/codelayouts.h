#pragma once
// The four code layout buttons: their captions, tooltips, and the byte
// orientation and extent each one chooses.
#include <QString>
#include <optional>

namespace led {

inline constexpr int kLayoutButtons = 4;

// Caption and tooltip of layout button k (0..3); empty for any other k.
QString layoutCaption(int k);
QString layoutTooltip(int k);

// Byte orientation (0 column bytes, 1 row bytes) and extent (0 one frame, 1 whole content)
// that button k chooses.
inline constexpr int layoutOfButton(int k) {
    return k >= 2 ? 1 : 0;
}
inline constexpr int spanOfButton(int k) {
    return k % 2;
}

// The button for a layout and span, or nullopt for a pair no button chooses.
std::optional<int> layoutButtonIndex(int layout, int span);

} // namespace led
