#pragma once
// Why a pattern file was not read or written, in the window's words.
#include "files/patternformat.h"
#include <QString>

namespace led {

// The message box text for an issue; empty for none.
QString patternIssueText(const PatternIssue& issue);

} // namespace led
