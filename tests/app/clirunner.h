#pragma once
// Runs the built leddot-cli and keeps what it printed.
#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QtTest>

namespace led::test {

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Waits for a started run of the tool and keeps what it printed; a run that does not end in
// time is killed and says so.
inline CliRun finishRun(QProcess& p, int timeoutMs = 120000) {
    CliRun r;
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("leddot-cli did not finish");
        return r;
    }
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// locale, when given, is the whole locale of the run (LANG and LC_ALL), as a user's desktop sets
// it. input is what the tool reads on its standard input (closed after it).
inline CliRun runCli(const QStringList& args, int timeoutMs = 120000,
                     const QString& locale = QString(), const QByteArray& input = QByteArray()) {
    QProcess p;
    if (!locale.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("LANGUAGE"));
        env.insert(QStringLiteral("LANG"), locale);
        env.insert(QStringLiteral("LC_ALL"), locale);
        p.setProcessEnvironment(env);
    }
    p.start(QStringLiteral(LEDDOT_CLI_PATH), args);
    if (p.waitForStarted() && !input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    return finishRun(p, timeoutMs);
}

} // namespace led::test
