#pragma once
// The font table commands of leddot-cli: "font" makes a glyph table, "identify" reads a
// table of unknown layout. They have options of their own, so they are parsed here.
#include <QStringList>

namespace led::cli {

// Whether the command line names one of these commands.
bool isFontCommand(const QStringList& arguments);
// Parses and runs it; returns the exit status after reporting on standard error.
int runFontCommand(const QStringList& arguments);

} // namespace led::cli
