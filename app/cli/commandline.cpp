#include "app/cli/commandline.h"
#include "app/cli/generalhelp.h"
#include "app/cli/registry.h"
#include <QCommandLineParser>

namespace led::cli {

namespace {

// A usage error tells where to find help: the general help, or the command's own.
Chosen withHint(const Outcome& outcome, const QString& helpCommand) {
    Chosen c;
    c.outcome = outcome;
    if (outcome.exitCode == kExitUsage)
        c.outcome.message += QStringLiteral("\nTry '%1 --help'.").arg(helpCommand);
    return c;
}

// No option is documented to repeat: a second value would silently win over the first.
Outcome repeatedOption(const QCommandLineParser& parser) {
    QStringList given = parser.optionNames();
    for (QString& n : given)
        n = n == QLatin1String("h")   ? QStringLiteral("help")
            : n == QLatin1String("v") ? QStringLiteral("version")
                                      : n;
    for (qsizetype i = 0; i < given.size(); ++i)
        if (given.indexOf(given[i], i + 1) > 0)
            return usageError(QStringLiteral("--%1 is given more than once").arg(given[i]));
    return {};
}

// code, firmware, send, erase and simulate: one parser knows every option of theirs, so that
// an option of another command is told apart from an unknown one.
Chosen readGeneral(const QStringList& arguments) {
    const QString program = QStringLiteral("leddot-cli");
    QCommandLineParser parser;
    parser.setApplicationDescription(generalDescription());
    parser.addPositionalArgument(QStringLiteral("command"), generalCommandNames(),
                                 QStringLiteral("<command>"));
    // Not addHelpOption(): its --help-all would list Qt's own options, which this tool has no
    // use for.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOptions(generalOptions());

    if (!parser.parse(arguments))
        return withHint(usageError(parser.errorText()), program);
    if (Outcome o = repeatedOption(parser); !o.goOn())
        return withHint(o, program);
    if (parser.isSet(help))
        return {{kExitOk, helpText(parser, program) + u'\n'}};
    if (parser.isSet(version))
        return {{kExitOk, QStringLiteral("leddot-cli %1\n").arg(QStringLiteral(PROJECT_VERSION))}};

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return withHint(usageError(QStringLiteral("no command given")), program);
    if (positional.size() > 1)
        return withHint(usageError(QStringLiteral("unexpected argument: %1").arg(positional.at(1))),
                        program);
    const QString name = positional.first();
    CliCommand* command = commandNamed(name);
    if (!command || !command->ownHelp().isEmpty())
        return withHint(usageError(QStringLiteral("unknown command: %1").arg(name)), program);
    const QList<Opt> taken = command->options();
    for (qsizetype k = 0; k < generalOptions().size(); ++k)
        if (isSet(parser, Opt(k)) && !taken.contains(Opt(k)))
            return withHint(
                usageError(
                    QStringLiteral("--%1 does not apply to %2").arg(optionName(Opt(k)), name)),
                program);
    if (Outcome o = command->read(parser); !o.goOn())
        return withHint(o, program);
    return {{}, command};
}

// font and identify: options and help of their own.
Chosen readOwn(CliCommand* command, const QStringList& arguments) {
    const QString usageName = QStringLiteral("leddot-cli ") + command->name();
    QCommandLineParser parser;
    parser.setApplicationDescription(command->ownHelp());
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Displays this help.")));
    parser.addOptions(command->ownOptions());
    if (!parser.parse(arguments))
        return withHint(usageError(parser.errorText()), usageName);
    // As for the other commands: a second value would silently replace the first.
    if (Outcome o = repeatedOption(parser); !o.goOn())
        return withHint(o, usageName);
    if (parser.isSet(QStringLiteral("help")))
        return {{kExitOk, helpText(parser, usageName)}};
    if (parser.positionalArguments().size() > 1)
        return withHint(
            usageError(
                QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().at(1))),
            usageName);
    if (Outcome o = command->read(parser); !o.goOn())
        return withHint(o, usageName);
    return {{}, command};
}

} // namespace

Chosen readCommandLine(const QStringList& arguments) {
    // A command with options of its own is named first, before any option.
    if (arguments.size() > 1 && !arguments[1].startsWith(u'-'))
        if (CliCommand* command = commandNamed(arguments[1]);
            command && !command->ownHelp().isEmpty())
            return readOwn(command, arguments);
    return readGeneral(arguments);
}

} // namespace led::cli
