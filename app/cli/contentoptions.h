#pragma once
// The content options that code, firmware, send and simulate share: what the window is given
// (a text, a text file, a picture, a pattern file or a table), its grid, font and layout.
#include "app/cli/command.h"
#include "app/cli/sessioncode.h"

namespace led::cli {

// --text, --text-file, --picture, --pattern, --preset, --font, --size, --picture-mode, --fit.
QList<Opt> contentOptions();

// The layout button for a caption or alias ("条形点阵" or "strip" ...).
std::optional<LayoutButton> layoutButtonNamed(const QString& name);
// The preset index for "RxC" (e.g. "16x64"), or -1.
int presetFor(const QString& name);

// Reads --layout into content->layoutButton.
Outcome readLayout(const QCommandLineParser& parser, ContentRequest* content);

// What a command makes of the content options.
struct ContentRules {
    QString command;         // for the messages
    bool takesTable = false; // --table is one of its inputs
    QString out;             // its output file (empty: standard output), never an input
};

// Reads the picture's mode, the grid, the font size, the one input and the font into
// *content, whose layout, segment and code format the command has set.
Outcome readContent(const QCommandLineParser& parser, const ContentRules& rules,
                    ContentRequest* content);

} // namespace led::cli
