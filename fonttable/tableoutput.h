#pragma once
// The outputs of a font table. Text outputs use CR LF line ends and UTF-8, and every glyph
// carries a comment with its character and code (glyphLabel).
#include "fonttable/fonttable.h"
#include <QByteArray>
#include <QImage>

namespace led {

enum class FontTableFormat { C51, Asm, Header, Bin, Png };

// A count with its English noun, singular for one: "1 glyph", "13 glyphs".
QString counted(qint64 n, const QString& noun);

// A C51 (or plain C) array of the bytes, a glyph's bytes starting a line of their own.
QByteArray fontTableC51(const FontTable& t);
// The same bytes as A51 "db" lines under the array's name as a label.
QByteArray fontTableAsm(const FontTable& t);
// A C header: the glyph array, the sorted character codes beside the glyph offsets for a
// binary search, and, for proportional cells, the width of each glyph. The codes are those of
// EUC-CN text (GB2312's two-byte codes, ASCII as itself) when every character has one, else
// Unicode code points; a macro tells which.
QByteArray fontTableHeader(const FontTable& t);
// The glyph bytes alone, one glyph after another in table order.
QByteArray fontTableBin(const FontTable& t);
// A picture of every glyph in a grid, each with its character and code below it.
QImage fontTableOverview(const FontTable& t);
QByteArray fontTablePng(const FontTable& t);

QByteArray fontTableOutput(const FontTable& t, FontTableFormat format);
bool fontTableFormatFor(const QString& name, FontTableFormat* format);
QString fontTableFormatOption(FontTableFormat format); // "c51" ...

// What the first comment line says: face, size, cell, scan order, bit order, polarity.
QString fontTableSummary(const FontTable& t);

} // namespace led
