#pragma once
// Tables read back, in the command line's words: why one was not read, which ones a file holds,
// and the glyph names they give.
#include "codegen/tableread.h"
#include <QString>

namespace led::cli {

// The reason alone, without the line: the caller puts "file:line: " before it.
QString tableErrorText(const TableProblem& r);
// "NAME:LINE: reason", or "NAME: reason" for a problem without a line; for several tables or
// an array not there, with the tables the file holds.
QString tableFailureText(const QString& name, const TableRead& r);
// A table as a list shows it: "F6x8 (line 9, 570 bytes)", "the table at line 3 (32 bytes)".
QString tableTitle(const Table& t);
// Why an array of a file whose other tables were read was left out.
QString unreadTableNote(const TableFault& f);
// The glyph names of a table: "4 glyphs named in the table, 32 bytes each: 欢 迎 光 临"; empty
// without names.
QString glyphNamesText(const Table& t);

} // namespace led::cli
