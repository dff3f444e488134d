#pragma once
// The program's own words that speak for its makers: its name, the title
// line, the hardware kinds' titles, the texts the segments start with and the
// names of the shipped guide pages. No widgets: the window and leddot-cli
// share them.
#include "core/firmwarekind.h"
#include <QString>
#include <array>

namespace led::product {

// Shown in the caption before the ticker's first tick.
QString productName();
// The ticker's title line: title, then how to open the guide.
QString titleLine();
QString updateNotice();
// Bold titles of the hardware kinds of the firmware panel: the four of the
// fixed rows, then the receiving strip.
QString kindTitle(FirmwareKind kind);
// The eight texts the segments start with.
const std::array<QString, 8>& defaultSegmentTexts();

// File names of the guide pages, inside the pages folder.
QString homePageName();
QString updatePageName();
// Query that the version page reads to know which program asks.
QString updatePageQuery();
QString kindPageName(FirmwareKind kind);

} // namespace led::product
