#pragma once
// What the hardware of a firmware kind will not show as expected of the data of a
// preset's grid: the same warnings for firmware and simulate.
#include "core/firmwarekind.h"
#include <QStringList>

namespace led::cli {

QStringList hardwareWarnings(FirmwareKind kind, int preset, const QString& codeHex);

} // namespace led::cli
