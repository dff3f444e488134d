#pragma once
// Why a pasted or opened table was not read, in the window's words.
#include "codegen/tableread.h"
#include <QString>

namespace led {

// "代码表第<line>行有误：<reason>。", or the text for a table without data; empty when read.
QString tableErrorText(const TableRead& r);

} // namespace led
