#pragma once
// What a board cannot show, in the window's words.
#include "hex/firmwarechecks.h"
#include <QString>

namespace led {

QString firmwareWarningText(const FirmwareWarning& w);

} // namespace led
