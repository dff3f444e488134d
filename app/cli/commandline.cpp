#include "app/cli/commandline.h"
#include "app/cli/commandhelp.h"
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

// Whether an option of any command takes a value, so that the value is not taken for the
// command's name.
bool takesValue(const QString& name) {
    auto inList = [&name](const QList<QCommandLineOption>& options) {
        for (const QCommandLineOption& o : options)
            if (o.names().contains(name))
                return !o.valueName().isEmpty();
        return false;
    };
    if (inList(generalOptions()))
        return true;
    for (const CliCommand* c : commandRegistry())
        if (inList(c->ownOptions()))
            return true;
    return false;
}

// Where the command's name is: the first word that is neither an option nor an option's value,
// so that options may come before the command as well as after it. -1: none.
qsizetype commandIndex(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--"))
            return i + 1 < arguments.size() ? i + 1 : -1;
        if (!a.startsWith(u'-') || a == QLatin1String("-"))
            return i;
        if (a.startsWith(QLatin1String("--")) && !a.contains(u'=') && takesValue(a.mid(2)))
            ++i;
    }
    return -1;
}

// code, firmware, send, erase and simulate: one parser knows every option of theirs, so that
// an option of another command is told apart from an unknown one.
Chosen readGeneral(const QStringList& arguments) {
    // A usage error points to the help of the command named, which lists what it takes.
    const qsizetype at = commandIndex(arguments);
    const QString program = at > 0 && commandNamed(arguments[at])
                                ? QStringLiteral("leddot-cli ") + arguments[at]
                                : QStringLiteral("leddot-cli");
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
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(help)) {
        // "help" is "leddot-cli help" given --help as well.
        if (positional.isEmpty() || positional.first() == QLatin1String("help"))
            return {{kExitOk, helpText(parser, QStringLiteral("leddot-cli")) + u'\n'}};
        if (const CliCommand* command = commandNamed(positional.first()))
            return {{kExitOk, commandHelpText(*command)}};
        return withHint(usageError(QStringLiteral("unknown command: %1").arg(positional.first())),
                        QStringLiteral("leddot-cli"));
    }
    if (parser.isSet(version))
        return {{kExitOk, QStringLiteral("leddot-cli %1\n").arg(QStringLiteral(PROJECT_VERSION))}};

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
        return {{kExitOk, commandHelpText(*command)}};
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
    QStringList args = arguments;
    qsizetype at = commandIndex(args);
    // "help COMMAND" is "COMMAND --help"; "help" alone, the general help.
    if (at > 0 && args[at] == QLatin1String("help")) {
        args.removeAt(at);
        if (!args.contains(QLatin1String("--help")) && !args.contains(QLatin1String("-h")))
            args << QStringLiteral("--help");
        at = commandIndex(args);
    }
    if (at > 0)
        if (CliCommand* command = commandNamed(args[at]); command && !command->ownHelp().isEmpty())
            return readOwn(command, args);
    return readGeneral(args);
}

} // namespace led::cli
