#pragma once
// Reading a table of unknown layout: every scan order, bit order and polarity, every glyph
// size whose bytes divide the table, and the display layouts, ranked by how much the dots
// they give look like drawn glyphs.
#include "core/codelayouts.h"
#include "fonttable/scanorder.h"
#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <optional>

namespace led {

struct Reading {
    ScanFormat scan;
    int width = 0;  // glyph size; for a display layout the height is the strip's rows and
    int height = 0; // the width is the whole table's
    // Set for a display layout: column bytes (摇摇棒, 旋转点阵) or row bytes (条形单帧, 条形点阵);
    // empty for a font table.
    std::optional<ByteOrientation> displayOrientation;
    double cost = 0; // lower is more glyph-like
    bool isDisplay() const { return displayOrientation.has_value(); }
    int glyphBytes() const { return glyphByteCount(width, height, scan.order); }
};

// The readings of table, best first, at most keep of them. With size (not empty) only glyphs
// of that size are tried. Readings that give the same dots are listed once.
QList<Reading> findLayouts(const QByteArray& table, QSize size = {}, int keep = 6);

// For each reading, the index of an earlier one of readings whose dots it reads upside down
// from the same bytes, or -1. Cells 8 dots high in column bytes read so in the other bit
// order, and nothing in the bytes tells which way up the picture is: only the user, seeing
// both, can.
QList<int> upsideDownOfEarlier(const QByteArray& table, const QList<Reading>& readings);

// The dots of table under a reading, laid out left to right as one picture, glyphs
// top-aligned side by side (the display layouts' own strip).
DotImage readingStrip(const QByteArray& table, const Reading& r);
QList<DotImage> readingGlyphs(const QByteArray& table, const Reading& r);

// The strip as a display's bit stream (most significant bit first) for a grid of rows
// (8, 16 or 32): column bytes, column after column, or row bytes, a band of 8 columns after
// another. Dots below the strip are unlit; the strip is cut at rows.
QString displayBits(const DotImage& strip, int rows, ByteOrientation orientation);

// The size preset that the reading's strip of width × height dots goes in: a display frame's
// own preset, else the preset of the rows that hold it (8, 16 or 32) whose frame the strip
// fills best.
int readingPreset(const Reading& r, int width, int height);

// The reading in words: "16×16 逐行式 高位在前 阴码" ...
QString readingDescription(const Reading& r);
// The options of leddot-cli that reproduce it: "font ... --cell 16x16 --scan rows --bit msb",
// or for a display layout "code ... --layout strip --preset 16x64 --bit-order lsb".
QString readingOptions(const Reading& r);

} // namespace led
