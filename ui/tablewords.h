#pragma once
// Tables pasted or read for 识别取模方式, in the window's words: why one was not read, and which
// one of several to read.
#include "codegen/tableread.h"
#include <QString>

namespace led {

// "代码表第<line>行有误：<reason>。", or the text for a table without data; empty when read.
QString tableErrorText(const TableProblem& r);
// The question above the list of a text's tables, and each table as the list shows it.
QString chooseTableQuestion(qsizetype tables);
QString tableCaption(const Table& t);

} // namespace led
