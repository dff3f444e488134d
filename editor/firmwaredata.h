#pragma once
// What a firmware button burns: the content sampled again in the kind's layout, or the dots on
// the grid renumbered for it. The window asks, offering the suggestion first; the command line
// takes the suggestion.
#include "core/gridsource.h"

namespace led {

enum class FirmwareData { Content, Grid };

struct FirmwareDataChoice {
    // The grid holds dots that are more than a sampling, and the two give different data.
    bool ask = false;
    // The grid when it came from a file or a table, which keep no font or size (a table no
    // text at all): what the user sees is the design that was kept. Otherwise the content.
    FirmwareData suggested = FirmwareData::Content;
    GridOrigin origin = GridOrigin::None;
    bool drawnOn = false; // drawn on since the dots came
};

} // namespace led
