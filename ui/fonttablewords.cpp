#include "ui/fonttablewords.h"
#include "fonttable/tableoutput.h"
#include "render/contentlimit.h"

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
    case FontTableError::OverviewTooLarge: {
        constexpr qint64 kMB = 1000 * 1000;
        return QStringLiteral("总览图会有 %1×%2 点，约需 %3 MB 内存，超过了上限"
                              "（每边 %4 点，共 %5 点）。文件没有写入。")
            .arg(r.overview.width())
            .arg(r.overview.height())
            .arg(std::max<qint64>(1, (fontTableOverviewBytes(r.overview) + kMB / 2) / kMB))
            .arg(kMaxPictureSide)
            .arg(kMaxPicturePixels);
    }
    }
    return {};
}

} // namespace led
