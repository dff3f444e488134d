#pragma once
// Cell and pen colours: r + 256*g + 65536*b in one int, as the whole program stores them.
#include <QColor>

namespace led {

inline constexpr int kUnlit = 65536; // r 0, g 0, b 1: what a grid build writes
inline constexpr int kBlack = 0;     // what sampling writes for an unlit dot
inline constexpr int kRed = 255; // what sampling, inversion and file opening write for a lit dot

inline constexpr int rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}
inline constexpr int redOf(int c) {
    return c & 0xff;
}
inline constexpr int greenOf(int c) {
    return (c >> 8) & 0xff;
}
inline constexpr int blueOf(int c) {
    return (c >> 16) & 0xff;
}
// Unlit and black look alike on the grid: both are dark to a click, whatever wrote them.
inline constexpr bool isDarkColour(int c) {
    return c == kUnlit || c == kBlack;
}
// A dot is lit when its red component is above 128; green and blue play no part.
inline constexpr bool isLitColour(int c) {
    return redOf(c) > 128;
}

inline QColor toQColor(int c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}
inline int fromQColor(const QColor& q) {
    return rgb(q.red(), q.green(), q.blue());
}

} // namespace led
