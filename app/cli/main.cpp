// leddot-cli: the editor's code, firmware and serial download without its window.
#include "app/cli/commands.h"
#include "app/cli/exitcodes.h"
#include "app/cli/fontcommands.h"
#include "app/cli/options.h"
#include <QGuiApplication>
#include <clocale>
#include <cstdio>

namespace {

// The offscreen platform complains about a missing runtime folder it never uses; keep standard
// error for this program's own messages.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s\n",
                 qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(quietHandler);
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
    if (isFontCommand(QCoreApplication::arguments()))
        return runFontCommand(QCoreApplication::arguments());
    const ParseResult parsed = parseCommandLine(QCoreApplication::arguments());
    if (parsed.exitCode == kExitOk) {
        std::fputs(parsed.message.toLocal8Bit().constData(), stdout);
        std::fputc('\n', stdout);
        return kExitOk;
    }
    if (parsed.exitCode >= 0) {
        report(parsed.message);
        return parsed.exitCode;
    }
    switch (parsed.options.command) {
    case Command::Code:
        return runCode(parsed.options);
    case Command::Firmware:
        return runFirmware(parsed.options);
    case Command::Send:
        return runSend(parsed.options);
    case Command::Erase:
        return runErase(parsed.options);
    case Command::Simulate:
        return runSimulate(parsed.options);
    }
    return kExitFailed;
}
