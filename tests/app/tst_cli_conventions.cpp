// leddot-cli as scripts use it: "-" for standard input and output, messages in English in every
// locale, usage errors and the usage line.
#include "clirunner.h"
#include "filebytes.h"
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace led::test;

namespace {
const QString kFixtures = QStringLiteral(LEDDOT_RENDER_FIXTURES);
const QString kExamples = QStringLiteral(LEDDOT_EXAMPLES);

// Ideographs and full-width punctuation: what the window's Chinese messages are made of.
bool hasChinese(const QString& text) {
    static const QRegularExpression cjk(QStringLiteral("[\\x{2e80}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return text.contains(cjk);
}

// A shell run of the tool, for what only a shell sets up: a pipe or an appending redirection.
CliRun runShell(const QString& script) {
    QProcess p;
    p.start(QStringLiteral("sh"), {QStringLiteral("-c"), script, QStringLiteral(LEDDOT_CLI_PATH)});
    CliRun r;
    if (!p.waitForFinished(120000))
        return r;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}
} // namespace

class TestCliConventions : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

  private slots:
    // "-" reads standard input and gives what the same file gives.
    void dashReadsStandardInput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("file");
        QTest::newRow("text file") << QStringList{"code", "--format", "hex"} << "--text-file"
                                   << kExamples + "/message.txt";
        QTest::newRow("picture") << QStringList{"code", "--layout", "wand"} << "--picture"
                                 << kExamples + "/logo.bmp";
        QTest::newRow("jpg picture, firmware")
            << QStringList{"firmware", "--kind", "1"} << "--picture" << kFixtures + "/sample.jpg";
        QTest::newRow("pattern") << QStringList{"code", "--format", "c51"} << "--pattern"
                                 << kExamples + "/welcome.led";
    }
    void dashReadsStandardInput() {
        QFETCH(QStringList, args);
        QFETCH(QString, option);
        QFETCH(QString, file);
        const CliRun fromFile = runCli(args + QStringList{option, file});
        QCOMPARE(fromFile.exitCode, 0);
        QVERIFY(!fromFile.out.isEmpty());
        const CliRun fromStdin =
            runCli(args + QStringList{option, "-"}, 120000, QString(), readAll(file));
        QCOMPARE(fromStdin.exitCode, 0);
        QCOMPARE(fromStdin.err, fromFile.err); // the same warnings, if any
        QCOMPARE(fromStdin.out, fromFile.out);
    }

    // Standard input that is no use is refused, naming it as standard input.
    void dashInputRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");
        QTest::newRow("text not UTF-8")
            << QStringList{"code", "--text-file", "-"} << QByteArray("\xff\xfe\xfa")
            << "text file standard input is not UTF-8";
        QTest::newRow("picture that is not one")
            << QStringList{"code", "--picture", "-"} << QByteArray("hello")
            << "cannot open picture standard input: not a BMP, JPG, GIF or PNG picture";
        QTest::newRow("picture cut off")
            << QStringList{"code", "--picture", "-"} << readAll(kFixtures + "/cut.bmp")
            << "cannot open picture standard input: the file is damaged or cut off";
        QTest::newRow("text past the limit")
            << QStringList{"code", "--text-file", "-"} << QByteArray(1024 * 1024 + 1, 'a')
            << "text file standard input is more than 1048576 bytes";
    }
    void dashInputRefused() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        const CliRun r = runCli(args, 120000, QString(), input);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }

    // "--out -" and "--out /dev/stdout" are standard output, whatever it is: a pipe, or a file
    // the shell appends to (which must keep what it held).
    void outToStandardOutput_data() {
        QTest::addColumn<QString>("out");
        QTest::newRow("-") << "-";
        QTest::newRow("/dev/stdout") << "/dev/stdout";
    }
    void outToStandardOutput() {
        QFETCH(QString, out);
        const QByteArray expected = runCli({"code", "--text", "管道"}).out;
        QVERIFY(expected.startsWith("db "));
        QCOMPARE(runCli({"code", "--text", "管道", "--out", out}).out, expected);

        const CliRun piped =
            runShell(QStringLiteral("\"$0\" code --text 管道 --out %1 | cat").arg(out));
        QCOMPARE(piped.exitCode, 0);
        QCOMPARE(piped.out, expected);

        const QString log = dir.filePath(QStringLiteral("appended.txt"));
        QVERIFY(writeRaw(log, "before\n"));
        const CliRun appended =
            runShell(QStringLiteral("\"$0\" code --text 管道 --out %1 >> '%2'").arg(out, log));
        QCOMPARE(appended.exitCode, 0);
        QCOMPARE(readAll(log), "before\n" + expected);

        const QString gif = dir.filePath(QStringLiteral("stdout.gif"));
        const CliRun simulated =
            runShell(QStringLiteral("\"$0\" simulate --kind 2 --text a --frames 2 --out %1 > '%2'")
                         .arg(out, gif));
        QCOMPARE(simulated.exitCode, 0);
        QVERIFY(readAll(gif).startsWith("GIF89a"));
    }

    // The window's Chinese messages stay in the window: every message of the tool is English,
    // the system's reasons included, also under a Chinese desktop locale.
    void messagesInEnglish_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QString missing = dir.filePath(QStringLiteral("missing"));
        const QString folder = dir.path();
        QTest::newRow("write into a folder")
            << QStringList{"code", "--text", "a", "--out", folder}
            << QStringLiteral("cannot write %1: Is a directory").arg(folder);
        QTest::newRow("firmware into a missing folder")
            << QStringList{"firmware", "--kind", "2", "--text", "a", "--out", missing + "/x.hex"}
            << QStringLiteral("cannot write %1/x.hex: No such file or directory").arg(missing);
        QTest::newRow("full device")
            << QStringList{"code", "--text", "a", "--out", "/dev/full"}
            << QStringLiteral("cannot write /dev/full: No space left on device");
        QTest::newRow("missing text file")
            << QStringList{"code", "--text-file", missing}
            << QStringLiteral("cannot read text file %1: No such file or directory").arg(missing);
        QTest::newRow("missing picture")
            << QStringList{"code", "--picture", missing}
            << QStringLiteral("cannot open picture %1: No such file or directory").arg(missing);
        QTest::newRow("picture that is not one")
            << QStringList{"code", "--picture", kExamples + "/message.txt"}
            << QStringLiteral("not a BMP, JPG, GIF or PNG picture");
        QTest::newRow("damaged picture") << QStringList{"code", "--picture", kFixtures + "/cut.gif"}
                                         << QStringLiteral("the file is damaged or cut off");
        QTest::newRow("missing pattern")
            << QStringList{"code", "--pattern", missing}
            << QStringLiteral("cannot read pattern file %1: No such file or directory")
                   .arg(missing);
        QTest::newRow("pattern that is not one")
            << QStringList{"code", "--pattern", kExamples + "/message.txt"}
            << QStringLiteral("not a pattern file, or it is damaged");
        QTest::newRow("not a serial port")
            << QStringList{"send", "--port", "/dev/null", "--text", "a"}
            << QStringLiteral("cannot open /dev/null: not a serial port");
        QTest::newRow("erase, not a serial port")
            << QStringList{"erase", "--port", "/dev/zero"}
            << QStringLiteral("cannot open /dev/zero: not a serial port");
        QTest::newRow("bad baud rate")
            << QStringList{"erase", "--port", "/dev/null", "--baud", "fast"}
            << QStringLiteral("bad baud rate: fast");
    }
    void messagesInEnglish() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        for (const char* locale : {"C.UTF-8", "zh_CN.UTF-8"}) {
            const CliRun r = runCli(args, 120000, QString::fromLatin1(locale));
            QVERIFY2(r.exitCode == 1 || r.exitCode == 2, locale);
            QVERIFY2(r.err.startsWith(QStringLiteral("leddot-cli: ")), qPrintable(r.err));
            QVERIFY2(r.err.contains(message), qPrintable(locale + (": " + r.err)));
            QVERIFY2(!hasChinese(r.err), qPrintable(r.err));
        }
    }

    // A pattern file brings its own size: every option that would size the grid is a usage
    // error, not silently ignored.
    void patternTakesNoSize_data() {
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("preset") << QStringList{"--preset", "8x8"};
        QTest::newRow("preset, the pattern's own") << QStringList{"--preset", "16x64"};
        QTest::newRow("layout") << QStringList{"--layout", "wand"};
        QTest::newRow("font size") << QStringList{"--size", "20"};
    }
    void patternTakesNoSize() {
        QFETCH(QStringList, extra);
        const CliRun r =
            runCli(QStringList{"code", "--pattern", kExamples + "/welcome.led"} + extra);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(extra.first() + " does not apply to --pattern"), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }

    // The usage line names the program as it is typed, however it was started; every option
    // that --help lists works.
    void helpNamesTheProgram() {
        const CliRun help = runCli({"--help"});
        QCOMPARE(help.exitCode, 0);
        const QByteArray first = help.out.left(help.out.indexOf('\n'));
        QCOMPARE(first, QByteArray("Usage: leddot-cli [options] <command>"));
        const QRegularExpression option(QStringLiteral("^  (?:-\\w, )?(--[\\w-]+)"),
                                        QRegularExpression::MultilineOption);
        QStringList listed;
        for (auto m = option.globalMatch(QString::fromUtf8(help.out)); m.hasNext();)
            listed << m.next().captured(1);
        QVERIFY(listed.contains("--help") && listed.contains("--text-file"));
        QVERIFY(!listed.contains("--help-all"));
        for (const QString& o : {QStringLiteral("--help"), QStringLiteral("--version")})
            QCOMPARE(runCli({o}).exitCode, 0);
        QCOMPARE(runCli({"--help-all"}).exitCode, 2);
    }
};

QTEST_MAIN(TestCliConventions)
#include "tst_cli_conventions.moc"
