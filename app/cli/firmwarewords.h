#pragma once
// What a board cannot show, in the command line's words.
#include "hex/firmwarechecks.h"
#include <QString>

namespace led::cli {

QString firmwareWarningText(const FirmwareWarning& w);

} // namespace led::cli
