#include "hex/firmwarechecks.h"

namespace led {

std::optional<FirmwareWarning> firmwareRowsWarning(int rows, int cols) {
    if (rows == 16)
        return std::nullopt;
    return FirmwareWarning{FirmwareIssue::NotSixteenRows, rows, cols};
}

QList<FirmwareWarning> firmwareWarnings(FirmwareKind kind, int rows, int cols, int dataBytes) {
    if (const auto w = firmwareRowsWarning(rows, cols))
        return {*w};
    QList<FirmwareWarning> out;
    const int columns = dataBytes / 2; // kinds 0 and 1: 2 bytes a column
    const int bands = dataBytes / 16;  // kinds 2 and 3: 16 bytes a band of 8 columns
    switch (kind) {
    case FirmwareKind::CrossedCylinder:
        if (columns > kKind0MaxColumns)
            out.append({FirmwareIssue::Kind0TooManyColumns, columns, kKind0MaxColumns});
        else if (columns < kKind0WindowColumns)
            out.append({FirmwareIssue::Kind0UnderOneWindow, columns, kKind0WindowColumns});
        break;
    case FirmwareKind::FlatDisc:
        if (columns > kKind1MaxColumns)
            out.append({FirmwareIssue::Kind1TooManyColumns, columns, kKind1MaxColumns});
        else if (columns < kKind1TurnColumns)
            out.append({FirmwareIssue::Kind1UnderOneTurn, columns, kKind1TurnColumns});
        break;
    case FirmwareKind::NarrowStrip:
    case FirmwareKind::PanelStrip:
        if (bands > kStripMaxBands8k)
            out.append({FirmwareIssue::StripOver8kChip, bands, kStripMaxBands8k});
        else if (bands > kStripMaxBands4k)
            out.append({FirmwareIssue::StripOver4kChip, bands, kStripMaxBands4k});
        break;
    case FirmwareKind::ReceivingStrip:
        if (dataBytes > kReceivingSegmentBytes)
            out.append({FirmwareIssue::FirstSegmentTooLong, dataBytes, kReceivingSegmentBytes});
        break;
    default:
        break;
    }
    return out;
}

QList<FirmwareWarning> receivingWarnings(int rows, ByteOrientation orientation, int dataBytes) {
    QList<FirmwareWarning> out;
    if (rows != 16)
        out.append({FirmwareIssue::ReceivingRows, rows});
    if (orientation != ByteOrientation::Rows)
        out.append({FirmwareIssue::ReceivingColumnBytes});
    if (dataBytes > kReceivingSegmentBytes)
        out.append({FirmwareIssue::ReceivingDropped, dataBytes, kReceivingSegmentBytes});
    return out;
}

} // namespace led
