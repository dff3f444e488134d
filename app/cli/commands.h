#pragma once
// The commands of leddot-cli. Each returns its exit status and reports on standard error.
#include "app/cli/options.h"

namespace led::cli {

int runCode(const Options& o);
int runFirmware(const Options& o);
int runSend(const Options& o);
int runErase(const Options& o);
int runSimulate(const Options& o);

// Prints "leddot-cli: message" on standard error.
void report(const QString& message);

} // namespace led::cli
