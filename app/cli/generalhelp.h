#pragma once
// The help texts of leddot-cli.
#include <QString>

class QCommandLineParser;

namespace led::cli {

// The text above the general help's options: what the tool does, the registry's commands and
// what the content options take.
QString generalDescription();
// The general command's names for the usage line: "code, firmware, send, erase or simulate".
QString generalCommandNames();

// The parser's help, its usage line naming the program as a user types it (usageName, e.g.
// "leddot-cli" or "leddot-cli font"), not by the path it was started with.
QString helpText(const QCommandLineParser& parser, const QString& usageName);

} // namespace led::cli
