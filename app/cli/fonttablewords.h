#pragma once
// Why a font table was not built, in the command line's words.
#include "fonttable/fonttable.h"
#include <QString>

namespace led::cli {

// Empty when the table was built.
QString fontTableErrorText(const FontTableResult& r, const FontTableSpec& spec);

} // namespace led::cli
