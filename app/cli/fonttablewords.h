#pragma once
// Why a font table was not built, in the command line's words.
#include "fonttable/fonttable.h"
#include <QString>

namespace led::cli {

// Empty when the table was built.
QString fontTableErrorText(const FontTableResult& r, const FontTableSpec& spec);

// The bit order and polarity in the makers' words: "顺向 (MSB first), 阴码 (lit dots 1)".
QString scanFormatWords(bool lsbFirst, bool negative);

} // namespace led::cli
