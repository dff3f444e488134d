#pragma once
// --out and --segment, read the same way by the commands that take them.
#include "app/cli/command.h"

namespace led::cli {

// Reads --out into *out: a path, or empty for standard output.
Outcome readOut(const QCommandLineParser& parser, QString* out);

// Reads --segment (1 to 8) into *segment as an index, 0 to 7.
Outcome readSegment(const QCommandLineParser& parser, int* segment);

} // namespace led::cli
