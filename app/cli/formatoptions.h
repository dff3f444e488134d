#pragma once
// The export options of the code command: how the asm, c51 and bin output is written, and
// how a --table was written.
#include "app/cli/command.h"
#include "codegen/codeformat.h"

namespace led::cli {

// --bit-order, --inverted, --array-name, --keyword, --bytes-per-line.
QList<Opt> exportOptions();

Outcome readCodeFormat(const QCommandLineParser& parser, CodeFormat* format);

} // namespace led::cli
