#pragma once
// What the window's code box holds after a user has given it some content: the steps a user
// takes in a fresh window, replayed without any widget.
#include "core/presets.h"
#include <QString>

namespace led::cli {

enum class ContentKind { Text, Picture, Pattern };

struct ContentRequest {
    ContentKind kind = ContentKind::Text;
    QString text; // Text: the segment text; line breaks LF, CR LF or CR
    QString path; // Picture or Pattern: the file
    int preset = kStartPreset;
    int layoutButton = 3; // the layout buttons from the left: 0 摇摇棒 .. 3 条形点阵
    QString family;       // empty: the window's default font
    int points = 12;      // the font-size slider, 6 to 51
    int segment = 0;      // the segment tab chosen before typing, 0 to 7
};

struct ContentResult {
    bool ok = false;
    QString error; // English, for standard error
    QString codeHex;
    QString codeText;
};

// A fresh window (preset 16x64, 12 pt, red, content size view, segment 1 showing its default
// text), then: the preset button, the segment tab, the font, the font-size slider, the text
// typed one character at a time over the old one (or the picture opened), and the layout
// button. A pattern file is opened instead and gives the grid's own code; its layout is the
// file's.
ContentResult produceCode(const ContentRequest& request);

} // namespace led::cli
