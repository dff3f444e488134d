#include "app/cli/fonttablewords.h"
#include "fonttable/tableoutput.h"
#include "render/contentlimit.h"

namespace led::cli {

QString fontTableErrorText(const FontTableResult& r, const FontTableSpec& spec) {
    switch (r.error) {
    case FontTableError::None:
        return {};
    case FontTableError::NoCharacters:
        return QStringLiteral("no characters to put in the table");
    case FontTableError::SizeOutOfRange:
        return QStringLiteral("the size must be %1 to %2 dots, not %3")
            .arg(FontTableSpec::kMinSize)
            .arg(FontTableSpec::kMaxSize)
            .arg(spec.size);
    case FontTableError::CellOutOfRange:
        return QStringLiteral("the cell must be 1 to %1 dots each way, not %2x%3")
            .arg(FontTableSpec::kMaxCell)
            .arg(spec.cellWidth)
            .arg(spec.cellHeight);
    case FontTableError::FaceNotInstalled:
        return QStringLiteral("font not installed: %1").arg(spec.family);
    case FontTableError::MissingCharacters:
        return QStringLiteral("the font %1 has no glyph for %2 of the characters: %3")
            .arg(spec.family)
            .arg(r.missing.size())
            .arg(glyphLabels(r.missing));
    case FontTableError::OverviewTooLarge:
        return QStringLiteral("the overview picture would be %1 x %2 dots, which needs %3; the "
                              "limit is %4 dots a side and %5 dots in all")
            .arg(r.overview.width())
            .arg(r.overview.height())
            .arg(aboutBytesEnglish(fontTableOverviewBytes(r.overview)))
            .arg(kMaxPictureSide)
            .arg(kMaxPicturePixels);
    }
    return {};
}

QString scanFormatWords(bool lsbFirst, bool negative) {
    return (lsbFirst ? QStringLiteral("逆向 (LSB first)") : QStringLiteral("顺向 (MSB first)")) +
           (negative ? QStringLiteral(", 阳码 (lit dots 0)")
                     : QStringLiteral(", 阴码 (lit dots 1)"));
}

} // namespace led::cli
