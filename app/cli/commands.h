#pragma once
// The commands of leddot-cli. Each returns its exit status and reports on standard error.
#include "app/cli/options.h"
#include "core/firmwarekind.h"

namespace led::cli {

int runCode(const Options& o);
int runFirmware(const Options& o);
int runSend(const Options& o);
int runErase(const Options& o);
int runSimulate(const Options& o);

// What the hardware of a firmware kind (0..3) will not show as expected of the data of a
// preset's grid: the same warnings for firmware and simulate.
QStringList hardwareWarnings(FirmwareKind kind, int preset, const QString& codeHex);

// Prints "leddot-cli: message" on standard error.
void report(const QString& message);

} // namespace led::cli
