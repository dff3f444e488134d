#pragma once
// A font table (字库): the glyphs of chosen characters in one face and size, each packed in a
// scan order, for firmware that composes its own messages.
#include "fonttable/scanorder.h"
#include <QList>
#include <QSize>
#include <QString>
#include <memory>

namespace led {

struct FontTableSpec {
    QString family;            // an installed family, as the font list names it
    int size = 16;             // the face's size in dots (pixels), kMinSize to kMaxSize
    bool proportional = false; // each glyph as wide as its advance, the height being size
    int cellWidth = 16;        // a fixed cell, in dots, when not proportional
    int cellHeight = 16;
    ScanFormat scan;
    QString arrayName = QStringLiteral("tab");
    bool sdccKeyword = false; // "__code" instead of Keil's "code"

    static constexpr int kMinSize = 8, kMaxSize = 64;
    static constexpr int kMaxCell = 128;
    int glyphHeight() const { return proportional ? size : cellHeight; }
};

// Why a table was not built: a code; its figures are the settings asked for and the missing
// characters. The window words it in Chinese (ui/fonttablewords.*), the command line in English
// (app/cli/fonttablewords.*).
enum class FontTableError {
    None,
    NoCharacters,      // an empty set or text
    SizeOutOfRange,    // size outside 8 to 64
    CellOutOfRange,    // a cell side outside 1 to 128
    FaceNotInstalled,  // the family is not installed
    MissingCharacters, // the face has no glyph for some characters (listed)
    OverviewTooLarge,  // the overview picture would pass the content limits (its size given)
};

struct FontTable {
    FontTableSpec spec;
    QList<char32_t> chars;  // in table order
    QList<int> widths;      // each glyph's width in dots
    QList<int> offsets;     // byte offset of each glyph in the table
    qint64 byteCount = 0;   // every glyph's bytes
    QList<DotImage> glyphs; // one per character; empty in a planned table
    QByteArray bytes;       // every glyph's bytes, in table order; empty in a planned table
    bool drawn() const { return glyphs.size() == chars.size(); }
};

struct FontTableResult {
    FontTableError error = FontTableError::None;
    QList<char32_t> missing; // MissingCharacters: the ones the face lacks
    QSize overview;          // OverviewTooLarge: the picture's size in dots
    FontTable table;
    bool ok() const { return error == FontTableError::None; }
};

// Renders every character in the face without smoothing (96 DPI: a size of 16 dots is 12 pt)
// and packs it. A fixed cell holds the em square centred in it, its baseline 0.88 em below the
// em's top, where CJK faces put the ideographic em box; a glyph is centred on its advance.
// A proportional glyph starts at its pen position and is as wide as its advance.
// The same settings and characters always give the same bytes.
FontTableResult buildFontTable(const QList<char32_t>& chars, const FontTableSpec& spec);
// The same checks and layout (each glyph's width and offset) without drawing a glyph: the
// outputs draw a planned table's glyphs one at a time as they write them, so that a large
// table is never held whole.
FontTableResult planFontTable(const QList<char32_t>& chars, const FontTableSpec& spec);

// Draws a table's glyphs one at a time, as buildFontTable draws them.
class GlyphDrawer {
  public:
    explicit GlyphDrawer(const FontTableSpec& spec); // the settings of a planned or built table
    ~GlyphDrawer();
    DotImage draw(char32_t c);

    class Painter; // the face, its metrics and the picture drawn into, kept between glyphs

  private:
    std::unique_ptr<Painter> m_painter;
};

// Only the glyphs, for a preview; characters the face lacks come out blank.
QList<DotImage> renderGlyphs(const QList<char32_t>& chars, const FontTableSpec& spec);

// A character as the tables' comments show it: "欢 GB2312 BBB6", "A U+0041".
QString glyphLabel(char32_t c);
// The first 20 characters so, joined by ", ", with " …" after when there are more: the
// missing characters as both sides' messages list them.
QString glyphLabels(const QList<char32_t>& chars);

} // namespace led
