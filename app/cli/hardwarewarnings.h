#pragma once
// What the hardware of a firmware kind (0..3) will not show as expected of the data of a
// preset's grid: the same warnings for firmware and simulate.
#include <QStringList>

namespace led::cli {

QStringList hardwareWarnings(int kind, int preset, const QString& codeHex);

} // namespace led::cli
