#pragma once
// One command of leddot-cli: it names the options it takes, reads them into its own settings
// and runs.
#include "app/cli/exitcodes.h"
#include "app/cli/optiontable.h"
#include <QCommandLineOption>
#include <QList>
#include <QString>

class QCommandLineParser;

namespace led::cli {

// What reading a command line came to.
struct Outcome {
    int exitCode = -1; // -1: go on and run; otherwise exit with it after printing the message
    QString message;   // for standard output with status 0, else for standard error
    bool goOn() const { return exitCode < 0; }
};

// The command line is wrong; the caller adds where to find help.
inline Outcome usageError(const QString& message) {
    return {kExitUsage, message};
}

inline Outcome failure(const QString& message) {
    return {kExitFailed, message};
}

class CliCommand {
  public:
    virtual ~CliCommand() = default;
    virtual QString name() const = 0;
    // Its entry in the general help's list of commands: wrapped lines, without the name.
    virtual QString summary() const = 0;
    // The options of the general command line it takes.
    virtual QList<Opt> options() const { return {}; }
    // A command with options of its own (font, identify) is parsed apart, with its own help:
    // the text above its options, and the options. Empty for the others.
    virtual QString ownHelp() const { return {}; }
    virtual QList<QCommandLineOption> ownOptions() const { return {}; }
    // Reads and checks its options into its settings.
    virtual Outcome read(const QCommandLineParser& parser) = 0;
    // Runs with the settings read; the exit status, after reporting on standard error.
    virtual int run() = 0;
};

} // namespace led::cli
