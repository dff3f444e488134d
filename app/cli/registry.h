#pragma once
// Every command of leddot-cli, in the order the general help lists them.
#include "app/cli/command.h"
#include <QList>

namespace led::cli {

const QList<CliCommand*>& commandRegistry();
// The command of that name, or nullptr.
CliCommand* commandNamed(const QString& name);

} // namespace led::cli
