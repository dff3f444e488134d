// The documents a user reads: every leddot-cli example of the README and of each command's help
// runs as written, with the sample files of examples/; the help, the manual pages and the bash
// completion name every command and every firmware kind; every package the set-up installs is
// named.
#include "../serial/pty_pair.h"
#include "app/cli/commandhelp.h"
#include "app/cli/registry.h"
#include "clirunner.h"
#include "core/productinfo.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace led::test;

namespace {
const QString kReadme = QStringLiteral(LEDDOT_README);

QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The command lines of the README's code blocks that run leddot-cli, continuation lines joined.
QStringList cliExamples() {
    QStringList examples;
    QString pending;
    for (const QString& line : readText(kReadme).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("    "))) {
            pending.clear();
            continue;
        }
        QString command = line.trimmed();
        if (!pending.isEmpty())
            command = pending + QLatin1Char(' ') + command;
        if (command.endsWith(QLatin1Char('\\'))) {
            pending = command.chopped(1).trimmed();
            continue;
        }
        pending.clear();
        if (command.contains(QLatin1String("build/app/leddot-cli ")))
            examples << command;
    }
    return examples;
}

// Runs an example command line in the top folder of a checkout after the build, as a user
// types it there, and checks what it made.
void runAsTyped(const QString& command) {
    // The top folder: examples/ and build/app/leddot-cli; the samples also in the folder
    // itself, and the program on the PATH, for the examples of the help.
    QTemporaryDir top;
    const QString examples = QFileInfo(kReadme).absolutePath() + QStringLiteral("/examples");
    QVERIFY(QFile::link(examples, top.filePath(QStringLiteral("examples"))));
    for (const QFileInfo& sample : QDir(examples).entryInfoList(QDir::Files))
        QVERIFY(QFile::link(sample.filePath(), top.filePath(sample.fileName())));
    QVERIFY(QDir(top.path()).mkpath(QStringLiteral("build/app")));
    QVERIFY(QFile::link(QStringLiteral(LEDDOT_CLI_PATH),
                        top.filePath(QStringLiteral("build/app/leddot-cli"))));

    // A display on the serial line: a pseudo-terminal stands in for the port the example
    // names, and the frame must arrive there.
    PtyPair pty;
    QVERIFY(pty.ok());
    static const QRegularExpression port(QStringLiteral("--port (\"[^\"]*\"|\\S+)"));
    const bool serial = command.contains(port);
    QString run = command;
    if (serial) {
        run.replace(port, QStringLiteral("--port ") + pty.slavePath());
        pty.startReader(4);
    }

    QProcess p;
    p.setWorkingDirectory(top.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"),
               top.filePath(QStringLiteral("build/app")) + ':' + env.value("PATH"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("sh"), {QStringLiteral("-c"), run});
    QVERIFY(p.waitForFinished(120000));
    const QByteArray out = p.readAllStandardOutput();
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(err));
    QVERIFY2(err.isEmpty(), qPrintable(err));

    static const QRegularExpression outFile(QStringLiteral("--out (\\S+)"));
    const QRegularExpressionMatch m = outFile.match(command);
    if (serial) {
        QVERIFY(out.isEmpty());
        QVERIFY(pty.stopReader().startsWith("33"));
    } else if (m.hasMatch()) {
        QVERIFY(out.isEmpty());
        QVERIFY2(QFileInfo(top.filePath(m.captured(1))).size() > 0, qPrintable(m.captured(1)));
    } else {
        QVERIFY(!out.isEmpty());
    }
}
} // namespace

class TestCliReadme : public QObject {
    Q_OBJECT

  private slots:
    void examplesRun_data() {
        QTest::addColumn<QString>("command");
        const QStringList examples = cliExamples();
        // Every command and a few ways of giving input: a parse that finds far fewer is broken.
        QVERIFY2(examples.size() >= 8, qPrintable(examples.join('\n')));
        for (const QString& command : examples)
            QTest::newRow(qPrintable(command)) << command;
    }

    void examplesRun() {
        QFETCH(QString, command);
        runAsTyped(command);
    }

    // The examples of every command's help, with the program on the PATH.
    void helpExamplesRun_data() {
        QTest::addColumn<QString>("command");
        for (const led::cli::CliCommand* c : led::cli::commandRegistry()) {
            const QStringList examples = led::cli::commandExamples(c->name());
            QVERIFY2(!examples.isEmpty(), qPrintable(c->name()));
            for (const QString& e : examples) {
                QVERIFY2(led::cli::commandHelpText(*c).contains(QStringLiteral("  ") + e + '\n'),
                         qPrintable(e));
                QTest::newRow(qPrintable(e)) << e;
            }
        }
    }
    void helpExamplesRun() {
        QFETCH(QString, command);
        runAsTyped(command);
    }

    // Every command of the registry and every firmware kind is in the general help, the
    // command's own help, both manual pages and the completion; every command has an example
    // in the README.
    void everyCommandAndKindDocumented() {
        const QString top = QFileInfo(kReadme).absolutePath();
        const QString manual = readText(top + QStringLiteral("/packaging/man/leddot-cli.1"));
        const QString windowManual = readText(top + QStringLiteral("/packaging/man/leddot.1"));
        const QString completion =
            readText(top + QStringLiteral("/packaging/completion/leddot-cli"));
        QVERIFY(!manual.isEmpty() && !windowManual.isEmpty() && !completion.isEmpty());
        static const QRegularExpression completed(QStringLiteral("local commands=\"([^\"]*)\""));
        const QStringList completedCommands =
            completed.match(completion).captured(1).split(' ', Qt::SkipEmptyParts);

        const CliRun general = runCli({"--help"});
        QCOMPARE(general.exitCode, 0);
        const QString generalText = QString::fromUtf8(general.out);
        const qsizetype from = generalText.indexOf(QStringLiteral("\nCommands:\n"));
        QVERIFY(from > 0);
        const QString listed = generalText.mid(from, generalText.indexOf("\n\n", from) - from);
        QVERIFY(led::cli::commandRegistry().size() >= 7);
        for (const led::cli::CliCommand* c : led::cli::commandRegistry()) {
            const QString name = c->name();
            QVERIFY2(listed.contains(QStringLiteral("\n  ") + name + ' '), qPrintable(name));
            const CliRun own = runCli({name, "--help"});
            QCOMPARE(own.exitCode, 0);
            QVERIFY2(own.out.startsWith("Usage: leddot-cli " + name.toUtf8() + ' '),
                     own.out.constData());
            QCOMPARE(runCli({"help", name}).out, own.out);
            QVERIFY2(manual.contains(QStringLiteral(".B leddot\\-cli ") + name), qPrintable(name));
            QVERIFY2(manual.contains(QStringLiteral(".TP\n.B ") + name + '\n'), qPrintable(name));
            QVERIFY2(completedCommands.contains(name), qPrintable(name));
            // The README's command line at a glance shows it at work.
            bool shown = false;
            for (const QString& e : cliExamples())
                shown = shown || e.contains(QStringLiteral("leddot-cli ") + name + ' ');
            QVERIFY2(shown, qPrintable(name));
        }
        const QByteArray firmwareHelp = runCli({"firmware", "--help"}).out;
        const QByteArray simulateHelp = runCli({"simulate", "--help"}).out;
        for (int k = 0; k < led::kFirmwareKinds; ++k) {
            const QString title = led::product::kindTitle(led::firmwareKindAt(k));
            const QString entry = QStringLiteral(".TP\n.B %1\n%2").arg(k).arg(title);
            QVERIFY2(manual.contains(entry), qPrintable(title));
            QVERIFY2(windowManual.contains(entry), qPrintable(title));
            QVERIFY2(firmwareHelp.contains(QStringLiteral("  %1  %2\n").arg(k).arg(title).toUtf8()),
                     qPrintable(title));
            QVERIFY2(simulateHelp.contains(title.toUtf8()), qPrintable(title));
        }
    }

    // Every command and option that --help lists is explained in the manual page and completed
    // by bash.
    void helpCoveredByManualAndCompletion() {
        const QString top = QFileInfo(kReadme).absolutePath();
        const QString manual = readText(top + QStringLiteral("/packaging/man/leddot-cli.1"));
        const QString completion =
            readText(top + QStringLiteral("/packaging/completion/leddot-cli"));
        QVERIFY(!manual.isEmpty() && !completion.isEmpty());
        const CliRun help = runCli({"--help"});
        QCOMPARE(help.exitCode, 0);
        static const QRegularExpression option(QStringLiteral("^  (?:-\\w, )?--([\\w-]+)"),
                                               QRegularExpression::MultilineOption);
        int options = 0;
        for (auto m = option.globalMatch(QString::fromUtf8(help.out)); m.hasNext(); ++options) {
            const QString name = m.next().captured(1);
            QString roff = QStringLiteral("--") + name;
            roff.replace(QLatin1Char('-'), QLatin1String("\\-"));
            QVERIFY2(manual.contains(roff), qPrintable(name));
            QVERIFY2(completion.contains(QStringLiteral("--") + name), qPrintable(name));
        }
        QVERIFY(options >= 25);
        for (const char* command : {"code", "firmware", "send", "erase", "simulate"}) {
            QVERIFY2(manual.contains(QStringLiteral(".B ") + QLatin1String(command) + '\n'),
                     command);
            QVERIFY2(completion.contains(QLatin1String(command)), command);
        }
    }

    // The README names every package that scripts/install-deps.sh installs.
    void setUpPackagesNamed() {
        const QString script = readText(QFileInfo(kReadme).absolutePath() +
                                        QStringLiteral("/scripts/install-deps.sh"));
        static const QRegularExpression pkgs(QStringLiteral("^PKGS=\"([^\"]*)\""),
                                             QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = pkgs.match(script);
        QVERIFY(m.hasMatch());
        const QString readme = readText(kReadme);
        const QStringList names = m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY(names.size() >= 10);
        for (const QString& name : names)
            QVERIFY2(readme.contains(QLatin1Char('`') + name + QLatin1Char('`')), qPrintable(name));
    }
};

QTEST_MAIN(TestCliReadme)
#include "tst_cli_readme.moc"
