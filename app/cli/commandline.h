#pragma once
// The command line of leddot-cli: a command first, then its options.
#include "app/cli/command.h"
#include <QStringList>

namespace led::cli {

struct Chosen {
    Outcome outcome;               // what to print and exit with, unless it goes on
    CliCommand* command = nullptr; // when it goes on: the command, its options read
};

// Picks the command and has it read its options. arguments include the program name, as
// QCoreApplication::arguments() gives them.
Chosen readCommandLine(const QStringList& arguments);

} // namespace led::cli
