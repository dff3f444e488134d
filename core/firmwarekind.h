#pragma once
// The kinds of display hardware that a firmware file is built for, in the firmware panel's order.
namespace led {

enum class FirmwareKind : int {
    CrossedCylinder = 0, // 立体交叉旋转屏: driven by the 89C51 itself, reads column bytes
    FlatDisc = 1,        // 平面圆形旋转屏 (74HC595), reads column bytes
    NarrowStrip = 2,     // 3.75 mm strip, row bytes
    PanelStrip = 3,      // 5 mm single-sided strip, row bytes
    ReceivingStrip = 4,  // the strip that receives and keeps eight segments
};
inline constexpr int kFirmwareKinds = 5;

// The kind of index k (0..4) as the window and leddot-cli number them; other values name no
// kind, and every function that takes a kind refuses them.
inline constexpr FirmwareKind firmwareKindAt(int k) {
    return static_cast<FirmwareKind>(k);
}
inline constexpr int indexOf(FirmwareKind k) {
    return static_cast<int>(k);
}
inline constexpr bool isKnown(FirmwareKind k) {
    return indexOf(k) >= 0 && indexOf(k) < kFirmwareKinds;
}

} // namespace led
