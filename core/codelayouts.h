#pragma once
// The four code layout buttons: their captions, tooltips, and the byte
// orientation and extent each one chooses.
#include <QString>
#include <optional>

namespace led {

// The layout buttons, in the window's order.
enum class LayoutButton {
    Wand,       // 摇摇棒: column bytes, one frame
    Rotating,   // 旋转点阵: column bytes, the whole content
    StripFrame, // 条形单帧: row bytes, one frame
    Strip,      // 条形点阵: row bytes, the whole content
};
inline constexpr int kLayoutButtons = 4;

// How eight dots make a byte: down a column, or across a row. A pattern file written elsewhere
// may hold another value; it is kept as it is and reads as row bytes.
enum class ByteOrientation : int { Columns = 0, Rows = 1 };
// What a layout samples: one frame of the grid, or the whole content.
enum class Extent : int { Frame = 0, Whole = 1 };

inline constexpr bool rowBytes(ByteOrientation o) {
    return o != ByteOrientation::Columns;
}

// The button of index k (0..3), as the window numbers its buttons.
inline constexpr LayoutButton layoutButtonAt(int k) {
    return static_cast<LayoutButton>(k);
}
inline constexpr int indexOf(LayoutButton b) {
    return static_cast<int>(b);
}

// Caption and tooltip of a layout button; empty for a value that names none.
QString layoutCaption(LayoutButton b);
QString layoutTooltip(LayoutButton b);

// The byte orientation and extent that a button chooses.
inline constexpr ByteOrientation orientationOf(LayoutButton b) {
    return b == LayoutButton::StripFrame || b == LayoutButton::Strip ? ByteOrientation::Rows
                                                                     : ByteOrientation::Columns;
}
inline constexpr Extent extentOf(LayoutButton b) {
    return b == LayoutButton::Rotating || b == LayoutButton::Strip ? Extent::Whole : Extent::Frame;
}

// The button for an orientation and extent, or nullopt for a pair no button chooses.
std::optional<LayoutButton> layoutButtonFor(ByteOrientation o, Extent e);

} // namespace led
