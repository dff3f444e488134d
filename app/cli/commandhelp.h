#pragma once
// Each command's own help, as `leddot-cli COMMAND --help` and `leddot-cli help COMMAND` print
// it: the usage line, what the command does, its options, one line each, and examples.
#include "app/cli/command.h"
#include <QStringList>

namespace led::cli {

QString commandHelpText(const CliCommand& command);

// The example command lines of a command's help, as typed (the program named "leddot-cli",
// the sample files of examples/ in the current folder).
QStringList commandExamples(const QString& name);

} // namespace led::cli
