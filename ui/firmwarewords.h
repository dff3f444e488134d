#pragma once
// What a board cannot show, and why a firmware file was not made, in the window's words.
#include "hex/firmwarechecks.h"
#include "hex/hexfile.h"
#include "hex/intelhex.h"
#include <QString>

namespace led {

QString firmwareWarningText(const FirmwareWarning& w);

// Why the file was not built or not written; empty when it was.
QString hexBuildErrorText(const HexBuild& b);
QString hexWriteErrorText(const HexWriteIssue& issue);

} // namespace led
