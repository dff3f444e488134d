#include "ui/fonttablewords.h"

namespace led {

QString fontTableErrorText(const FontTableResult& r, const FontTableSpec& spec) {
    switch (r.error) {
    case FontTableError::None:
        return {};
    case FontTableError::NoCharacters:
        return QStringLiteral("没有要取模的字符。");
    case FontTableError::SizeOutOfRange:
        return QStringLiteral("字号必须是 %1 到 %2 点。")
            .arg(FontTableSpec::kMinSize)
            .arg(FontTableSpec::kMaxSize);
    case FontTableError::CellOutOfRange:
        return QStringLiteral("字模的宽和高必须是 1 到 %1 点。").arg(FontTableSpec::kMaxCell);
    case FontTableError::FaceNotInstalled:
        return QStringLiteral("没有安装字体“%1”。").arg(spec.family);
    case FontTableError::MissingCharacters:
        return QStringLiteral("字体“%1”缺少 %2 个字符：%3")
            .arg(spec.family)
            .arg(r.missing.size())
            .arg(glyphLabels(r.missing));
    }
    return {};
}

} // namespace led
