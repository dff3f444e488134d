#pragma once
// What a board cannot show, and why a firmware file was not built, in the command line's words.
#include "hex/firmwarechecks.h"
#include "hex/intelhex.h"
#include <QString>

namespace led::cli {

QString firmwareWarningText(const FirmwareWarning& w);

// Why the file was not built; empty when it was.
QString hexBuildErrorText(const HexBuild& b);

} // namespace led::cli
