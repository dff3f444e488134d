#pragma once
// Messages of leddot-cli on standard error.
#include <QString>

namespace led::cli {

// Prints "leddot-cli: message" on standard error.
void report(const QString& message);

} // namespace led::cli
