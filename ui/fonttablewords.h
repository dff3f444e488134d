#pragma once
// Why a font table was not built, in the window's words.
#include "fonttable/fonttable.h"
#include <QString>

namespace led {

// Empty when the table was built.
QString fontTableErrorText(const FontTableResult& r, const FontTableSpec& spec);

} // namespace led
