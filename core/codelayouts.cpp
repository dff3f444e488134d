#include "core/codelayouts.h"
#include <array>

namespace led {

namespace {
struct LayoutTexts {
    const char16_t* caption;
    const char16_t* tooltip;
};
constexpr std::array<LayoutTexts, kLayoutButtons> kTexts = {{
    {u"摇摇棒", u"上下组成字节，从左到右生成一帧代码。"},
    {u"旋转点阵", u"上下组成字节，从左到右生成全部代码，用于滚动显示。"},
    {u"条形单帧", u"左右组成字节，自上而下按左右顺序生成一帧代码。"},
    {u"条形点阵", u"左右组成字节，自上而下按左右顺序生成全部连续代码，用于滚动显示。"},
}};
} // namespace

QString layoutCaption(LayoutButton b) {
    const int k = indexOf(b);
    return k >= 0 && k < kLayoutButtons ? QString::fromUtf16(kTexts[k].caption) : QString();
}

QString layoutTooltip(LayoutButton b) {
    const int k = indexOf(b);
    return k >= 0 && k < kLayoutButtons ? QString::fromUtf16(kTexts[k].tooltip) : QString();
}

std::optional<LayoutButton> layoutButtonFor(ByteOrientation o, Extent e) {
    const int orientation = static_cast<int>(o), extent = static_cast<int>(e);
    if ((orientation != 0 && orientation != 1) || (extent != 0 && extent != 1))
        return std::nullopt;
    return layoutButtonAt(orientation * 2 + extent);
}

} // namespace led
