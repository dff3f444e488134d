// leddot-cli's --out against full disks, file-size limits, devices and its own inputs, and its
// bounded text files.
#include "clirunner.h"
#include "filebytes.h"
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <locale.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace led::test;

namespace {
const QString kFixtures = QStringLiteral(LEDDOT_RENDER_FIXTURES);

// The system's reason in English, as leddot-cli gives it in every locale.
QString reasonOf(int error) {
    const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
    const QString reason = QString::fromLocal8Bit(::strerror_l(error, c));
    ::freelocale(c);
    return reason;
}

// leddot-cli with its files limited to limitBytes and SIGXFSZ ignored.
CliRun runLimited(const QStringList& args, rlim_t limitBytes) {
    QProcess p;
    p.setChildProcessModifier([limitBytes] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{limitBytes, limitBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    p.start(QStringLiteral(LEDDOT_CLI_PATH), args);
    return finishRun(p);
}

// A text long enough to give tens of kilobytes of code.
const QString kLongText = QString(300, QChar(u'字'));

QStringList commandFor(const QString& name, const QString& out) {
    if (name == u"firmware")
        return {"firmware", "--kind", "2", "--text", kLongText.left(60), "--out", out};
    return {"code", "--format", name, "--text", kLongText, "--out", out};
}

} // namespace

class TestCliFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

  private slots:
    void init() { dir = std::make_unique<QTemporaryDir>(); }

    void failedWriteKeepsTheOldFile_data() {
        QTest::addColumn<QString>("command");
        for (const char* name : {"asm", "c51", "hex", "firmware"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void failedWriteKeepsTheOldFile() {
        QFETCH(QString, command);
        const QString out = dir->filePath(u"old.out"_qs);
        QVERIFY(writeRaw(out, "old bytes"));
        // The output is several kilobytes.
        const CliRun r = runLimited(commandFor(command, out), 2048);
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(out) && r.err.contains(reasonOf(EFBIG)), qPrintable(r.err));
        QCOMPARE(readAll(out), QByteArray("old bytes"));
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

        if (::geteuid() != 0 || QStandardPaths::findExecutable(u"unshare"_qs).isEmpty())
            QSKIP("a private tmpfs needs root and unshare");
        // On a full file system, in a private mount namespace so nothing else sees it.
        const QString small = dir->filePath(u"small"_qs);
        QVERIFY(QDir().mkpath(small));
        QStringList args{"-m",
                         "sh",
                         "-c",
                         "mount -t tmpfs -o size=8k tmpfs \"$0\" || exit 99; "
                         "printf 'old bytes' > \"$0/old.out\"; "
                         "\"$@\"; echo \"exit $?\"; cat \"$0/old.out\"; ls -A \"$0\" | wc -l",
                         small,
                         QStringLiteral(LEDDOT_CLI_PATH)};
        args += commandFor(command, small + u"/old.out"_qs);
        QProcess p;
        p.start(u"unshare"_qs, args);
        QVERIFY(p.waitForFinished(120000));
        if (p.exitCode() == 99)
            QSKIP("no tmpfs in a private mount namespace here");
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(QString::fromLocal8Bit(p.readAllStandardOutput()), u"exit 1\nold bytes1\n"_qs);
        QVERIFY2(err.contains(small + u"/old.out"_qs) && err.contains(reasonOf(ENOSPC)),
                 qPrintable(err));
    }

    void devicesAndFifosAreWrittenInto() {
        struct stat before {};
        QCOMPARE(::stat("/dev/null", &before), 0);
        QCOMPARE(runCli({"code", "--text", "a", "--out", "/dev/null"}).exitCode, 0);
        struct stat after {};
        QCOMPARE(::stat("/dev/null", &after), 0);
        QVERIFY(S_ISCHR(after.st_mode));
        QCOMPARE(after.st_ino, before.st_ino);

        const CliRun toStdout = runCli({"code", "--text", "a", "--out", "/dev/stdout"});
        QCOMPARE(toStdout.exitCode, 0);
        QCOMPARE(toStdout.out, runCli({"code", "--text", "a"}).out);

        const CliRun full = runCli({"code", "--text", "a", "--out", "/dev/full"});
        QCOMPARE(full.exitCode, 1);
        QVERIFY2(full.err.contains(u"/dev/full"_qs) && full.err.contains(reasonOf(ENOSPC)),
                 qPrintable(full.err));

        const QString fifo = dir->filePath(u"fifo"_qs);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QProcess reader;
        reader.start(u"cat"_qs, {fifo});
        QVERIFY(reader.waitForStarted());
        QCOMPARE(runCli({"firmware", "--kind", "0", "--text", "a", "--out", fifo}).exitCode, 0);
        QVERIFY(reader.waitForFinished());
        QCOMPARE(reader.readAllStandardOutput(),
                 runCli({"firmware", "--kind", "0", "--text", "a"}).out);
        QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());

        const CliRun folder = runCli({"code", "--text", "a", "--out", dir->path()});
        QCOMPARE(folder.exitCode, 1);
        QVERIFY2(folder.err.contains(reasonOf(EISDIR)), qPrintable(folder.err));
    }

    void outputThatIsAnInputIsRefused_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("how"); // how the input is reached
        QTest::newRow("pattern via ..") << "--pattern"
                                        << ""
                                        << "dotdot";
        QTest::newRow("picture via ..") << "--picture"
                                        << "sample.bmp"
                                        << "dotdot";
        QTest::newRow("picture via a link") << "--picture"
                                            << "sample.jpg"
                                            << "symlink";
        QTest::newRow("text file via a hard link") << "--text-file"
                                                   << ""
                                                   << "hardlink";
        QTest::newRow("pattern, same name") << "--pattern"
                                            << ""
                                            << "same";
    }

    void outputThatIsAnInputIsRefused() {
        QFETCH(QString, option);
        QFETCH(QString, source);
        QFETCH(QString, how);
        const QString input = dir->filePath(u"input"_qs);
        if (!source.isEmpty())
            QVERIFY(QFile::copy(kFixtures + u'/' + source, input));
        else if (option == u"--pattern")
            QVERIFY(writeRaw(input, "\"0|db 18h||||||||0\"\r\n"));
        else
            QVERIFY(writeRaw(input, "text\n"));
        const QByteArray before = readAll(input);
        QVERIFY(QDir().mkpath(dir->filePath(u"d"_qs)));
        QString inputPath = input;
        if (how == u"dotdot")
            inputPath = dir->filePath(u"d/../input"_qs);
        if (how == u"symlink") {
            inputPath = dir->filePath(u"link"_qs);
            QVERIFY(QFile::link(input, inputPath));
        }
        if (how == u"hardlink") {
            inputPath = dir->filePath(u"hard"_qs);
            QCOMPARE(::link(QFile::encodeName(input).constData(),
                            QFile::encodeName(inputPath).constData()),
                     0);
        }
        for (const QString& command : {u"code"_qs, u"firmware"_qs}) {
            QStringList args{command, option, inputPath, "--out", input};
            if (command == u"firmware")
                args << "--kind"
                     << "1";
            const CliRun r = runCli(args);
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(r.err.contains(u"same file"_qs), qPrintable(r.err));
            QCOMPARE(readAll(input), before);
        }
    }

    void textFilesAreBounded() {
        const CliRun endless = runCli({"code", "--text-file", "/dev/zero"});
        QCOMPARE(endless.exitCode, 1);
        QVERIFY2(endless.err.contains(u"/dev/zero"_qs) && endless.err.contains(u"1048576"_qs),
                 qPrintable(endless.err));

        const QString big = dir->filePath(u"big.txt"_qs);
        QVERIFY(writeRaw(big, QByteArray(1024 * 1024 + 1, 'a')));
        const CliRun large = runCli({"code", "--text-file", big});
        QCOMPARE(large.exitCode, 1);
        QVERIFY2(large.err.contains(u"1048577 bytes"_qs) && large.err.contains(u"1048576"_qs),
                 qPrintable(large.err));
        QVERIFY(large.out.isEmpty());

        // At the limit the file is read (and then rendered as usual).
        const QString edge = dir->filePath(u"edge.txt"_qs);
        QVERIFY(writeRaw(edge, QByteArray(1024 * 1024 - 1, '\n') + "\xff"));
        const CliRun atLimit = runCli({"code", "--text-file", edge});
        QCOMPARE(atLimit.exitCode, 1);
        QVERIFY2(atLimit.err.contains(u"not UTF-8"_qs), qPrintable(atLimit.err));
    }

    void tableFilesAreBounded() {
        const CliRun endless = runCli({"code", "--table", "/dev/zero"});
        QCOMPARE(endless.exitCode, 1);
        QVERIFY2(endless.err.contains(u"/dev/zero"_qs) && endless.err.contains(u"4194304"_qs),
                 qPrintable(endless.err));

        // Under the limit a wrong file is read, and the message quotes only the line's start.
        const QString wrong = dir->filePath(u"wrong.asm"_qs);
        QVERIFY(writeRaw(wrong, QByteArray(4 * 1024 * 1024, 'd')));
        const CliRun bad = runCli({"code", "--table", wrong});
        QCOMPARE(bad.exitCode, 1);
        QVERIFY2(bad.err.contains(u":1: "_qs) && bad.err.size() < 300,
                 qPrintable(bad.err.left(300)));
    }
};

QTEST_GUILESS_MAIN(TestCliFiles)
#include "tst_cli_files.moc"
