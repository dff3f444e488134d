// leddot-cli: the editor's code, firmware and serial download without its window.
#include "app/cli/commandline.h"
#include "app/cli/exitcodes.h"
#include "app/cli/inputfile.h"
#include "app/cli/report.h"
#include "files/rawpath.h"
#include "files/tempguard.h"
#include <QGuiApplication>
#include <clocale>
#include <cstdio>
#include <new>

namespace {

// Only this program's own messages reach standard error. Qt and the picture libraries say
// what they think of a file as warnings ("libpng error: ...", "Corrupt JPEG data: ..."); the
// picture loader hears them and gives the reason in its own message, so here they are dropped.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg)
        return;
    std::fprintf(stderr, "%s\n",
                 qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

int run(int argc, char* argv[]) {
    // Text is rendered with the window's fonts, but no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Every message is in English: the system's reasons (strerror) too, not in the user's
    // language. Texts and file names still go by the user's character set.
    std::setlocale(LC_MESSAGES, "C");
    QCoreApplication::setApplicationName(QStringLiteral("leddot-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));

    using namespace led::cli;
    // The arguments Qt left, from their bytes: a file name that is not UTF-8 keeps every byte
    // (QCoreApplication::arguments() would turn them into U+FFFD).
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << led::pathFromBytes(QByteArray(argv[i]));
    const Chosen chosen = readCommandLine(arguments);
    if (chosen.outcome.exitCode == kExitOk) {
        std::fputs(chosen.outcome.message.toLocal8Bit().constData(), stdout);
        return kExitOk;
    }
    if (!chosen.outcome.goOn()) {
        report(chosen.outcome.message);
        return chosen.outcome.exitCode;
    }
    return chosen.command->run();
}

} // namespace

int main(int argc, char* argv[]) {
    // Before anything opens a file: a closed standard stream would be taken by the next file
    // opened, and output meant for it would land there.
    led::cli::reserveClosedStandardStreams();
    // A write past the file-size limit (ulimit -f) fails and is reported, on standard output
    // too, instead of ending the program without a word; an interruption takes the unfinished
    // file with it.
    led::handleWriteSignals();
    qInstallMessageHandler(quietHandler);
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        // What the size checks did not foresee: a clear error rather than an abort.
        std::fputs("leddot-cli: out of memory; nothing written\n", stderr);
        return led::cli::kExitFailed;
    }
}
