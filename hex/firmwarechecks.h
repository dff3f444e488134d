#pragma once
// What each firmware kind cannot show, checked before a HEX file is written.
//
// The figures come from running the firmware in a simulator (see the kind
// pages): how much content the chip that the page names holds, and the
// narrowest content that still shows as the user expects.
#include "core/codelayouts.h"
#include "core/firmwarekind.h"
#include <QList>
#include <QString>
#include <optional>

namespace led {

// What a board cannot show of the data: a code and its figures. The window words it in
// Chinese (ui/firmwarewords.*), the command line in English (app/cli/firmwarewords.*).
enum class FirmwareIssue {
    NotSixteenRows,       // figure: the grid's rows, limit: its columns
    Kind0TooManyColumns,  // figure: columns, limit: kKind0MaxColumns
    Kind0UnderOneWindow,  // figure: columns, limit: kKind0WindowColumns
    Kind1TooManyColumns,  // figure: columns, limit: kKind1MaxColumns
    Kind1UnderOneTurn,    // figure: columns, limit: kKind1TurnColumns
    StripOver8kChip,      // figure: bands, limit: kStripMaxBands8k
    StripOver4kChip,      // figure: bands, limit: kStripMaxBands4k
    FirstSegmentTooLong,  // figure: bytes, limit: kReceivingSegmentBytes
    ReceivingRows,        // figure: the grid's rows
    ReceivingColumnBytes, // the data has column bytes
    ReceivingDropped,     // figure: bytes, limit: kReceivingSegmentBytes
};

struct FirmwareWarning {
    FirmwareIssue issue;
    int figure = 0;
    int limit = 0;
    bool operator==(const FirmwareWarning&) const = default;
};

// Largest content that the chip named on each kind's page holds: the data
// records from 0x0280 up to the top of the chip's flash (kind 0: 4 KB
// 89C51, scanned up to 0x0F7F; kind 1: 8 KB 89C52; kinds 2 and 3: 4 KB
// AT89C51, 8 KB with an 89C52).
constexpr int kKind0MaxColumns = 1663;
constexpr int kKind1MaxColumns = 3775;
constexpr int kStripMaxBands4k = 215;
constexpr int kStripMaxBands8k = 471;
// Kind 0 draws a window of 64 columns; kind 1 lays 128 columns around the disc.
constexpr int kKind0WindowColumns = 64;
constexpr int kKind1TurnColumns = 128;
// What one segment of the receiving strip (kind 4) keeps: a slot of its
// memory chip, 224 bands of 16 row bytes.
constexpr int kReceivingSegmentBytes = 3584;

// Every board drives 16 rows: a grid of other rows would be burnt in wrong.
// The warning for a rows x cols grid, or nullopt for 16 rows.
std::optional<FirmwareWarning> firmwareRowsWarning(int rows, int cols);

// The layout button whose data a kind's file carries: 旋转点阵 for the rotating
// kinds, whose firmware reads column bytes, 条形点阵 for the strips.
inline constexpr LayoutButton firmwareLayoutButton(FirmwareKind kind) {
    return kind == FirmwareKind::CrossedCylinder || kind == FirmwareKind::FlatDisc
               ? LayoutButton::Rotating
               : LayoutButton::Strip;
}

// The warnings for a firmware kind and the display data about to be
// written: dataBytes bytes of a rows x cols grid. A grid that is not 16 rows
// gets the rows warning alone. Empty when the file will show as the user
// expects.
QList<FirmwareWarning> firmwareWarnings(FirmwareKind kind, int rows, int cols, int dataBytes);

// The warnings for a data frame that the receiving strip is to keep: the data
// of a grid of `rows` rows in a byte orientation, dataBytes long. Empty when it
// shows as sent.
QList<FirmwareWarning> receivingWarnings(int rows, ByteOrientation orientation, int dataBytes);

} // namespace led
