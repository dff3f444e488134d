#pragma once
// Messages of leddot-cli on standard error.
#include <QString>

namespace led::cli {

// Prints "leddot-cli: message" on standard error.
void report(const QString& message);
// Reports message and gives the exit status of a command that failed.
int failedWith(const QString& message);

} // namespace led::cli
