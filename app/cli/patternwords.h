#pragma once
// Why a pattern file was not read or written, in the command line's words.
#include "files/patternformat.h"
#include <QString>

namespace led::cli {

// The message for an issue with the pattern file at path, named as inputName() names it;
// empty for none.
QString patternIssueText(const QString& path, const PatternIssue& issue);

} // namespace led::cli
