#pragma once
// Where the dots on the grid came from, kept with the dots as they came: a difference from
// them is a drawing on the grid. A firmware button asks by it which data to burn, as a pattern
// file keeps neither the font nor the size its text was sampled at.
#include "core/codelayouts.h"
#include <QString>

namespace led {

enum class GridOrigin {
    None,    // nothing has put dots in the grid: start-up or a new size
    Sampled, // a layout button sampled the content
    File,    // an opened pattern file
    Table,   // a table read in: pasted into the code box, or a reading of the layout finder
};

struct GridSource {
    GridOrigin origin = GridOrigin::None;
    int preset = 0;
    ByteOrientation orientation = ByteOrientation::Columns; // the cells' numbering
    QString bits;                                           // the grid's dots as they came
    bool operator==(const GridSource&) const = default;
};

} // namespace led
