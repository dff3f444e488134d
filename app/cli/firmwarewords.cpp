#include "app/cli/firmwarewords.h"
#include "app/cli/plural.h"

namespace led::cli {

QString firmwareWarningText(const FirmwareWarning& w) {
    const int n = w.figure, limit = w.limit;
    switch (w.issue) {
    case FirmwareIssue::NotSixteenRows: {
        // "an 8x8", "a 32x32": the article goes by the sound of the first digit.
        const QString caption = QStringLiteral("%1x%2").arg(n).arg(limit);
        const QString article =
            caption.startsWith(QLatin1Char('8')) ? QStringLiteral("an") : QStringLiteral("a");
        return QStringLiteral("the firmware drives 16 rows; %1 %2 pattern will not show right on "
                              "this hardware")
            .arg(article, caption);
    }
    case FirmwareIssue::Kind0TooManyColumns:
        return QStringLiteral(
                   "the content has %1; an 89C51 (4 KB) holds %2, the rest will not show")
            .arg(counted(n, QStringLiteral("column")))
            .arg(limit);
    case FirmwareIssue::Kind0UnderOneWindow:
        return QStringLiteral("the content has %1, fewer than the %2 of one window: it will stand "
                              "still, with dark columns after it")
            .arg(counted(n, QStringLiteral("column")))
            .arg(limit);
    case FirmwareIssue::Kind1TooManyColumns:
        return QStringLiteral(
                   "the content has %1; an 89C52 (8 KB) holds %2, the rest will not show")
            .arg(counted(n, QStringLiteral("column")))
            .arg(limit);
    case FirmwareIssue::Kind1UnderOneTurn:
        return QStringLiteral("the content has %1, fewer than the %2 of one turn: it will repeat "
                              "around the disc")
            .arg(counted(n, QStringLiteral("column")))
            .arg(limit);
    case FirmwareIssue::StripOver8kChip:
        return QStringLiteral("the content has %1 of 8 columns; an 8 KB chip (such as an 89C52) "
                              "holds %2, the rest will not show")
            .arg(counted(n, QStringLiteral("band")))
            .arg(limit);
    case FirmwareIssue::StripOver4kChip:
        return QStringLiteral("the content has %1 of 8 columns; an AT89C51 (4 KB) holds %2: use "
                              "an 8 KB chip such as an 89C52")
            .arg(counted(n, QStringLiteral("band")))
            .arg(limit);
    case FirmwareIssue::FirstSegmentTooLong:
        return QStringLiteral("the content has %1; a segment of the receiving strip holds %2: a "
                              "new memory chip keeps only the first %2 as segment 1")
            .arg(counted(n, QStringLiteral("byte")))
            .arg(limit);
    case FirmwareIssue::ReceivingRows:
        return QStringLiteral("the receiving strip shows 16 rows; the data is of a %1-row grid")
            .arg(n);
    case FirmwareIssue::ReceivingColumnBytes:
        return QStringLiteral("the receiving strip needs row bytes (such as the strip layout); "
                              "this data has column bytes and will show garbled");
    case FirmwareIssue::ReceivingDropped:
        return QStringLiteral("the data has %1; a segment of the receiving strip keeps %2, the "
                              "rest is dropped")
            .arg(counted(n, QStringLiteral("byte")))
            .arg(limit);
    }
    return QString();
}

QString hexBuildErrorText(const HexBuild& b) {
    switch (b.error) {
    case HexBuildError::None:
        break;
    case HexBuildError::NoTemplate:
        return QStringLiteral("there is no firmware template for display kind %1").arg(b.kind);
    case HexBuildError::TooLong:
        return QStringLiteral("the data (%1) is too long for a firmware file: at most %2 fit")
            .arg(counted(b.dataBytes, QStringLiteral("byte")),
                 counted(b.maxDataBytes, QStringLiteral("byte")));
    }
    return QString();
}

} // namespace led::cli
