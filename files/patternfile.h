#pragma once

#include "files/patternformat.h"

#include <QString>

namespace led {

// Reads the whole file. Errors: cannot open or read (CannotOpen, CannotRead, with the path and
// the system's reason), larger than kMaxPatternFileBytes (TooLarge), or what decodePattern
// refuses.
PatternRead readPatternFile(const QString& path);

// Writes the record atomically: the target is replaced only when the new file is complete.
// On failure returns false, leaves any old file intact and sets *issue (if given): what
// unstorableRecord finds, RecordTooLong, or CannotSave with the system's reason.
bool writePatternFile(const QString& path, const PatternRecord& record, PatternIssue* issue);

} // namespace led
