#include "app/cli/registry.h"
#include "app/cli/commands.h"
#include <vector>

namespace led::cli {

namespace {

std::vector<std::unique_ptr<CliCommand>> makeCommands() {
    std::vector<std::unique_ptr<CliCommand>> commands;
    commands.push_back(makeCodeCommand());
    commands.push_back(makeFirmwareCommand());
    commands.push_back(makeSendCommand());
    commands.push_back(makeEraseCommand());
    commands.push_back(makeSimulateCommand());
    commands.push_back(makeFontCommand());
    commands.push_back(makeIdentifyCommand());
    return commands;
}

} // namespace

const QList<CliCommand*>& commandRegistry() {
    static const std::vector<std::unique_ptr<CliCommand>> owned = makeCommands();
    static const QList<CliCommand*> commands = [] {
        QList<CliCommand*> list;
        for (const auto& c : owned)
            list << c.get();
        return list;
    }();
    return commands;
}

CliCommand* commandNamed(const QString& name) {
    for (CliCommand* c : commandRegistry())
        if (c->name() == name)
            return c;
    return nullptr;
}

} // namespace led::cli
