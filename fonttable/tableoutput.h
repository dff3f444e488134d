#pragma once
// The outputs of a font table. Text outputs use CR LF line ends and UTF-8, and every glyph
// carries a comment with its character and code (glyphLabel).
#include "fonttable/fonttable.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <functional>

namespace led {

enum class FontTableFormat { C51, Asm, Header, Bin, Png };

// A count with its English noun, singular for one: "1 glyph", "13 glyphs".
QString counted(qint64 n, const QString& noun);

// Takes an output piece by piece; false when it could not (the writing stops there).
using OutputSink = std::function<bool(QByteArrayView)>;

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
// A picture of every glyph in a grid, each with its character and code below it, under a
// caption line with the settings (fontTableSummary); a null image past the content limits.
QImage fontTableOverview(const FontTable& t);
QByteArray fontTablePng(const FontTable& t);
// The overview's size in dots, and the memory it takes while it is made, known before any glyph
// is drawn.
QSize fontTableOverviewSize(const FontTable& t);
qint64 fontTableOverviewBytes(QSize size);

// Whether the output of a built or planned table can be made within the content limits
// (render/contentlimit.h). Only the overview picture is held whole: a PNG past them is refused,
// r->error set to OverviewTooLarge with the picture's size.
bool checkOutputLimits(FontTableResult* r, FontTableFormat format);

// Writes the table in format to sink. The text and binary formats go out a glyph at a time; a
// planned table's glyphs (planFontTable) are drawn as they are written and dropped after, so
// only one is held. False when the sink failed or the picture could not be made.
bool writeFontTable(const FontTable& t, FontTableFormat format, const OutputSink& sink);
// The whole output at once; empty when it could not be made.
QByteArray fontTableOutput(const FontTable& t, FontTableFormat format);
bool fontTableFormatFor(const QString& name, FontTableFormat* format);
QString fontTableFormatOption(FontTableFormat format); // "c51" ...

// What the first comment line says: face, size, cell, scan order, bit order, polarity.
QString fontTableSummary(const FontTable& t);

} // namespace led
