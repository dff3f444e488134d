#pragma once
// The commands of leddot-cli, one class each; the registry lists them.
#include "app/cli/command.h"
#include <memory>

namespace led::cli {

std::unique_ptr<CliCommand> makeCodeCommand();
std::unique_ptr<CliCommand> makeFirmwareCommand();
std::unique_ptr<CliCommand> makeSendCommand();
std::unique_ptr<CliCommand> makeEraseCommand();
std::unique_ptr<CliCommand> makeSimulateCommand();
std::unique_ptr<CliCommand> makeFontCommand();
std::unique_ptr<CliCommand> makeIdentifyCommand();

} // namespace led::cli
