// The README as a user follows it: every leddot-cli example runs as written from the top folder,
// with the sample files of examples/, and every package the set-up installs is named.
#include "../serial/pty_pair.h"
#include "clirunner.h"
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
        // The top folder of a checkout after the build: examples/ and build/app/leddot-cli.
        QTemporaryDir top;
        const QString examples = QFileInfo(kReadme).absolutePath() + QStringLiteral("/examples");
        QVERIFY(QFile::link(examples, top.filePath(QStringLiteral("examples"))));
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
