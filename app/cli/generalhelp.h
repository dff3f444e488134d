#pragma once
// The help texts of leddot-cli.
#include <QString>

class QCommandLineParser;

namespace led::cli {

// The text above the general help's options: what the tool does, the registry's commands and
// what the content options take.
QString generalDescription();
// The commands' names for the general help: "code, firmware, …, font or identify".
QString generalCommandNames();

// The parser's help, its usage line naming the program as a user types it (usageName, e.g.
// "leddot-cli" or "leddot-cli font"), not by the path it was started with.
QString helpText(const QCommandLineParser& parser, const QString& usageName);

} // namespace led::cli
