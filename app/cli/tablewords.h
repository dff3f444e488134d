#pragma once
// Why a table was not read, in the command line's words.
#include "codegen/tableread.h"
#include <QString>

namespace led::cli {

// The reason alone, without the line: the caller puts "file:line: " before it.
QString tableErrorText(const TableRead& r);

} // namespace led::cli
