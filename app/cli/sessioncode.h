#pragma once
// What the window's code box holds after a user has given it some content: an editing session,
// driven through the steps a user takes in a fresh window.
#include "codegen/codeformat.h"
#include "core/codelayouts.h"
#include "core/presets.h"
#include "render/picturemode.h"
#include <QString>

namespace led::cli {

enum class ContentKind { Text, Picture, Pattern, Table };

struct ContentRequest {
    ContentKind kind = ContentKind::Text;
    QString text;            // Text: the segment text; line breaks LF, CR LF or CR
    QString path;            // Picture, Pattern or Table: the file
    PictureMode pictureMode; // how the picture becomes dots
    bool fit = false;        // "适应点阵" pressed after opening the picture
    CodeFormat format;       // Table: the options the table was written with
    QString array;           // Table: the array or label, or its number; empty: the only one
    int preset = kStartPreset;
    LayoutButton layoutButton = LayoutButton::Strip;
    QString family;  // empty: the window's default font
    int points = 12; // the font-size slider, 6 to 51
    int segment = 0; // the segment tab chosen before typing, 0 to 7
    // For a firmware file: the data that the kind's button burns (for a pattern file, the data
    // the window suggests) in the layout button's layout.
    bool firmware = false;
};

struct ContentResult {
    bool ok = false;
    QString error; // English, for standard error
    QString codeHex;
    QString codeText;
    int rows = 0;                                           // the grid's rows
    ByteOrientation orientation = ByteOrientation::Columns; // of the code's bytes
    int preset = kStartPreset; // the grid's: a pattern file brings its own
};

// A fresh window (preset 16x64, 12 pt, red, content size view, segment 1 showing its default
// text), then: the preset button, the segment tab, the font, the font-size slider, the text
// typed one character at a time over the old one (or the picture opened, and fitted to the
// grid for the layout button's extent when fit is set), and the layout
// button. A pattern file is opened instead and gives the grid's own code; its layout is the
// file's, or for a firmware file the grid's dots renumbered for the button. A table (db text or C51
// table) fills the grid of the preset and layout as pasting it into the code box does.
ContentResult produceCode(const ContentRequest& request);

} // namespace led::cli
