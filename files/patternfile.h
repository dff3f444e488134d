#pragma once

#include "files/patternformat.h"

#include <QString>

namespace led {

// Reads the whole file. Errors: cannot open or read (message names path and reason),
// larger than kMaxPatternFileBytes or malformed (kFormatMessage).
PatternRead readPatternFile(const QString& path);

// Writes the record atomically: the target is replaced only when the new file is complete.
// On failure returns false, leaves any old file intact and sets *error (if given).
bool writePatternFile(const QString& path, const PatternRecord& record, QString* error);

} // namespace led
