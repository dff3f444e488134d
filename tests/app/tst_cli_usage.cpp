// leddot-cli's exit statuses, messages and output files.
#include "clirunner.h"
#include "filebytes.h"
#include "hex/intelhex.h"
#include <QFile>
#include <QTemporaryDir>

using namespace led::test;

namespace {
const QString kFixtures = QStringLiteral(LEDDOT_RENDER_FIXTURES);
} // namespace

class TestCliUsage : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QHash<QString, QByteArray> helps;

    // A command's own help, asked for once.
    const QByteArray& helpOf(const QString& command) {
        if (!helps.contains(command))
            helps.insert(command, runCli({command, "--help"}).out);
        return helps[command];
    }

  private slots:
    void errors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString missing = dir.filePath(QStringLiteral("missing.txt"));
        QTest::newRow("missing text file") << QStringList{"code", "--text-file", missing} << 1
                                           << "cannot read text file " + missing;
        QTest::newRow("missing picture")
            << QStringList{"code", "--picture", dir.filePath("missing.bmp")} << 1
            << "cannot open picture";
        QTest::newRow("undecodable picture")
            << QStringList{"code", "--picture", kFixtures + "/broken.gif"} << 1
            << "cannot open picture";
        QTest::newRow("missing pattern")
            << QStringList{"code", "--pattern", dir.filePath("missing.led")} << 1
            << "cannot read pattern file";
        QTest::newRow("port that does not exist")
            << QStringList{"erase", "--port", "/dev/leddot-no-such-port"} << 1
            << "no such port: /dev/leddot-no-such-port";
        QTest::newRow("send to a port that does not exist")
            << QStringList{"send", "--port", "/dev/leddot-no-such-port", "--text", "a"} << 1
            << "no such port";
        QTest::newRow("unknown layout") << QStringList{"code", "--text", "a", "--layout", "spiral"}
                                        << 2 << "unknown layout: spiral";
        QTest::newRow("unknown command") << QStringList{"draw"} << 2 << "unknown command: draw";
        QTest::newRow("no command") << QStringList{} << 2 << "no command";
        QTest::newRow("unknown option")
            << QStringList{"code", "--text", "a", "--colour", "red"} << 2 << "colour";
        QTest::newRow("bad preset") << QStringList{"code", "--text", "a", "--preset", "16x48"} << 2
                                    << "unknown preset: 16x48";
        // --preset is rows x columns where --cell and --size are width x height: the other
        // way round is named, and only where it is a preset.
        QTest::newRow("preset the other way round")
            << QStringList{"code", "--text", "a", "--preset", "64x16"} << 2
            << "unknown preset: 64x16 (did you mean 16x64, rows x columns: 16 rows of 64 dots?)";
        QTest::newRow("preset the other way round, ×")
            << QStringList{"firmware", "--kind", "2", "--text", "a", "--preset", "128×32"} << 2
            << "did you mean 32x128, rows x columns";
        QTest::newRow("bad bit order")
            << QStringList{"code", "--text", "a", "--bit-order", "right"} << 2
            << "--bit-order must be msb (顺向, 高位在前: the first dot in the most significant "
               "bit) or lsb (逆向, 低位在前)";
        QTest::newRow("size out of range")
            << QStringList{"code", "--text", "a", "--size", "52"} << 2 << "--size";
        QTest::newRow("no input") << QStringList{"code"} << 2 << "needs one of";
        QTest::newRow("two inputs")
            << QStringList{"code", "--text", "a", "--picture", "b.bmp"} << 2 << "only one";
        QTest::newRow("layout with a pattern")
            << QStringList{"code", "--pattern", "p.led", "--layout", "wand"} << 2
            << "does not apply";
        QTest::newRow("erase without port") << QStringList{"erase"} << 2 << "needs --port";
        QTest::newRow("port number outside 1..16")
            << QStringList{"erase", "--port", "COM 17"} << 2 << "COM 1 to COM 16";
        QTest::newRow("segment 9")
            << QStringList{"send", "--port", "/dev/null", "--segment", "9", "--text", "a"} << 2
            << "--segment";
        QTest::newRow("firmware without kind")
            << QStringList{"firmware", "--text", "a"} << 2 << "needs --kind";
        QTest::newRow("layout for firmware")
            << QStringList{"firmware", "--kind", "0", "--text", "a", "--layout", "wand"} << 2
            << "does not apply";
    }
    void errors() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const CliRun r = runCli(args);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.err.startsWith(QStringLiteral("leddot-cli: ")));
        QVERIFY(r.out.isEmpty());
    }

    // Which commands take each option; the others refuse it by name before reading anything.
    void optionsOfEachCommand_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("takesValue");
        QTest::addColumn<QStringList>("takenBy");
        const QStringList content{"code", "firmware", "send", "simulate"};
        const QStringList layout{"code", "send", "simulate"};
        const QStringList code{"code"};
        const QStringList simulate{"simulate"};
        const QStringList port{"send", "erase"};
        struct Row {
            const char* option;
            bool takesValue;
            QStringList takenBy;
        };
        for (const Row& r : std::initializer_list<Row>{
                 {"text", true, content},
                 {"text-file", true, content},
                 {"picture", true, content},
                 {"pattern", true, content},
                 {"preset", true, content},
                 {"layout", true, layout},
                 {"font", true, content},
                 {"size", true, content},
                 {"format", true, code},
                 {"out", true, {"code", "firmware", "simulate"}},
                 {"kind", true, {"firmware", "simulate"}},
                 {"port", true, port},
                 {"baud", true, port},
                 {"segment", true, {"send", "simulate"}},
                 {"frames", true, simulate},
                 {"fps", true, simulate},
                 {"window", true, simulate},
                 {"speed", true, simulate},
                 {"turns", true, simulate},
                 {"strict", false, {"firmware", "send"}},
                 {"picture-mode", true, content},
                 {"table", true, code},
                 {"bit-order", true, code},
                 {"inverted", false, code},
                 {"array-name", true, code},
                 {"keyword", true, code},
                 {"bytes-per-line", true, code},
             })
            QTest::newRow(r.option) << QString::fromLatin1(r.option) << r.takesValue << r.takenBy;
    }
    void optionsOfEachCommand() {
        QFETCH(QString, option);
        QFETCH(bool, takesValue);
        QFETCH(QStringList, takenBy);
        for (const QString command : {"code", "firmware", "send", "erase", "simulate"}) {
            QStringList args{command, "--" + option};
            if (takesValue)
                args << "1";
            const CliRun r = runCli(args);
            const QString refusal = "--" + option + " does not apply to " + command;
            // The command's own help lists exactly the options it takes.
            const bool listed = helpOf(command).contains("\n  --" + option.toUtf8() + ' ');
            if (takenBy.contains(command)) {
                QVERIFY2(!r.err.contains(refusal), qPrintable(r.err));
                QVERIFY2(listed, qPrintable(command));
            } else {
                QCOMPARE(r.exitCode, 2);
                QCOMPARE(r.err,
                         "leddot-cli: " + refusal + "\nTry 'leddot-cli " + command + " --help'.\n");
                QVERIFY2(!listed, qPrintable(command));
            }
        }
    }

    // Each command's own help, however it is asked for: the usage line names the command and
    // what it needs, the text ends with examples and a line break.
    void helpOfEachCommand_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("usage");
        QTest::newRow("code") << "code"
                              << "INPUT [options]";
        QTest::newRow("firmware") << "firmware"
                                  << "--kind N INPUT [options]";
        QTest::newRow("send") << "send"
                              << "--port DEVICE INPUT [options]";
        QTest::newRow("erase") << "erase"
                               << "--port DEVICE [--baud N]";
        QTest::newRow("simulate") << "simulate"
                                  << "--kind KIND --out FILE.gif INPUT [options]";
        QTest::newRow("font") << "font"
                              << "(--chars TEXT | --chars-file FILE | --set NAME) [options]";
        QTest::newRow("identify") << "identify"
                                  << "--table FILE [--size WxH] [--array NAME | --raw]";
    }
    void helpOfEachCommand() {
        QFETCH(QString, command);
        QFETCH(QString, usage);
        const CliRun help = runCli({command, "--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.err.isEmpty());
        QCOMPARE(help.out.left(help.out.indexOf('\n')),
                 ("Usage: leddot-cli " + command + ' ' + usage).toUtf8());
        QVERIFY2(help.out.contains("\nOptions:\n  -h, --help "), help.out.constData());
        QVERIFY2(help.out.contains("\nExample"), help.out.constData());
        QVERIFY(help.out.endsWith("\n"));
        // Not the general help: that lists every command.
        QVERIFY(!help.out.contains("\nCommands:\n"));
        for (const QStringList& other :
             {QStringList{"help", command}, QStringList{"--help", command},
              QStringList{command, "-h"}})
            QCOMPARE(runCli(other).out, help.out);
    }

    // Every size option says which number is which, and the bit orders and polarities are
    // named as makers name them.
    void optionWords_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("words");
        QTest::newRow("code --preset") << "code"
                                       << "--preset"
                                       << "RxC, rows x columns (16x64: 16 rows of 64 dots)";
        QTest::newRow("firmware --preset") << "firmware"
                                           << "--preset"
                                           << "RxC, rows x columns";
        QTest::newRow("font --cell") << "font"
                                     << "--cell"
                                     << "WxH, width x height";
        QTest::newRow("identify --size") << "identify"
                                         << "--size"
                                         << "WxH dots, width x height";
        QTest::newRow("font --bit") << "font"
                                    << "--bit"
                                    << "msb or 顺向 (高位在前: the first dot in the most "
                                       "significant bit, the default), or lsb or 逆向 (低位在前)";
        QTest::newRow("code --bit-order") << "code"
                                          << "--bit-order"
                                          << "msb or 顺向 (高位在前: the first dot in the most "
                                             "significant bit, the default), or lsb or 逆向";
        QTest::newRow("font --negative") << "font"
                                         << "--negative"
                                         << "阳码: lit dots are 0 (default 阴码: lit dots are 1)";
        QTest::newRow("code --inverted") << "code"
                                         << "--inverted"
                                         << "阳码: flip every bit, lit dots are 0 (default 阴码: "
                                            "lit dots are 1)";
    }
    void optionWords() {
        QFETCH(QString, command);
        QFETCH(QString, option);
        QFETCH(QString, words);
        // The help wraps its lines: read it as one line, from the option's own entry.
        const QString help = QString::fromUtf8(helpOf(command)).simplified();
        const qsizetype at = help.indexOf(" " + option + " ", help.indexOf("Options:"));
        QVERIFY2(at >= 0, qPrintable(help));
        const QString entry = help.mid(at + option.size() + 2);
        const QString described = entry.left(entry.indexOf(QLatin1String(" --")));
        QVERIFY2(described.contains(words), qPrintable(described));
    }

    // The general help, and where a name given to help is not a command.
    void generalHelp() {
        const CliRun help = runCli({"help"});
        QCOMPARE(help.exitCode, 0);
        QCOMPARE(help.out, runCli({"--help"}).out);
        const CliRun unknown = runCli({"help", "draw"});
        QCOMPARE(unknown.exitCode, 2);
        QCOMPARE(unknown.err, "leddot-cli: unknown command: draw\nTry 'leddot-cli --help'.\n");
        QVERIFY(unknown.out.isEmpty());
    }

    // Options given before the command are the command's, whatever command it is.
    void optionsBeforeTheCommand() {
        const QString missing = dir.filePath(QStringLiteral("missing.c"));
        const CliRun identify = runCli({"--table", missing, "identify"});
        QCOMPARE(identify.exitCode, 1);
        QVERIFY2(identify.err.contains("cannot read table " + missing), qPrintable(identify.err));

        QTemporaryDir own;
        const QString table = own.filePath(QStringLiteral("before.c"));
        const CliRun font = runCli({"--out", table, "--size", "8", "font", "--chars", "a"});
        QCOMPARE(font.exitCode, 0);
        QCOMPARE(readAll(table), runCli({"font", "--chars", "a", "--size", "8"}).out);

        QCOMPARE(runCli({"--text", "a", "--format", "hex", "code"}).out,
                 runCli({"code", "--text", "a", "--format", "hex"}).out);
        // An option of another command is named as such, with the help that lists what applies.
        const CliRun wrong = runCli({"--chars", "a", "code", "--text", "a"});
        QCOMPARE(wrong.exitCode, 2);
        QCOMPARE(wrong.err, "leddot-cli: Unknown option 'chars'.\nTry 'leddot-cli code --help'.\n");
    }

    void helpAndVersion() {
        const CliRun help = runCli({"--help"});
        QCOMPARE(help.exitCode, 0);
        for (const char* word : {"code", "firmware", "send", "erase", "--layout", "条形点阵"})
            QVERIFY2(help.out.contains(word), word);
        const CliRun version = runCli({"--version"});
        QCOMPARE(version.exitCode, 0);
        QVERIFY(version.out.contains(PROJECT_VERSION));
    }

    // The code box as it is: CR LF between lines and nothing after the last one.
    void codeOutputEndsWithoutLineBreak() {
        const CliRun r = runCli({"code", "--text", "a"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith("db "));
        QVERIFY(r.out.contains("h\r\ndb "));
        QVERIFY(r.out.endsWith('h'));
    }

    void outFileIsWholeOrUntouched() {
        const QString out = dir.filePath(QStringLiteral("code.asm"));
        QFile f(out);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        QCOMPARE(runCli({"code", "--picture", kFixtures + "/broken.gif", "--out", out}).exitCode,
                 1);
        QCOMPARE(readAll(out), QByteArray("old"));
        const QString fresh = dir.filePath(QStringLiteral("fresh.hex"));
        QCOMPARE(runCli({"firmware", "--kind", "1", "--picture", dir.filePath("none.bmp"), "--out",
                         fresh})
                     .exitCode,
                 1);
        QVERIFY(!QFile::exists(fresh));

        const CliRun stdoutRun = runCli({"code", "--text", "a", "--format", "hex"});
        QCOMPARE(runCli({"code", "--text", "a", "--format", "hex", "--out", out}).exitCode, 0);
        QCOMPARE(readAll(out), stdoutRun.out);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"code.asm"});
    }

    void firmwareIsTheBuiltHexFile_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("layout");
        for (int kind = 0; kind < 5; ++kind) // 4: the receiving strip
            QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(kind)))
                << kind << (kind < 2 ? "rotate" : "strip");
    }
    void firmwareIsTheBuiltHexFile() {
        QFETCH(int, kind);
        QFETCH(QString, layout);
        const CliRun code =
            runCli({"code", "--text", "固件", "--format", "hex", "--layout", layout});
        const QByteArray expected =
            (led::buildFirmwareHex(led::firmwareKindAt(kind), QString::fromLatin1(code.out)).text +
             "\r\n")
                .toLatin1();
        const QString out = dir.filePath(QStringLiteral("kind%1.hex").arg(kind));
        QCOMPARE(
            runCli({"firmware", "--kind", QString::number(kind), "--text", "固件", "--out", out})
                .exitCode,
            0);
        QCOMPARE(readAll(out), expected);
        QCOMPARE(runCli({"firmware", "--kind", QString::number(kind), "--text", "固件"}).out,
                 expected);
    }

    // Content that a kind will not show as expected: a warning on standard
    // error naming the limit; --strict makes it fail and write nothing.
    void firmwareWarnsWhatTheHardwareCannotShow_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("limit"); // empty: no warning
        const QString wide(120, QChar(0x4e2d));
        QTest::newRow("kind 0, shorter than the window")
            << 0 << QStringLiteral("欢迎") << QStringList()
            << QStringLiteral("the 64 of one window");
        QTest::newRow("kind 0, past the 89C51")
            << 0 << wide << QStringList() << QStringLiteral("an 89C51 (4 KB) holds 1663");
        QTest::newRow("kind 1, narrower than a turn")
            << 1 << QStringLiteral("中国") << QStringList()
            << QStringLiteral("the 128 of one turn");
        QTest::newRow("kind 2, past the AT89C51")
            << 2 << wide << QStringList() << QStringLiteral("an AT89C51 (4 KB) holds 215");
        QTest::newRow("8 rows") << 3 << QStringLiteral("中国") << QStringList{"--preset", "8x64"}
                                << QStringLiteral("drives 16 rows");
        QTest::newRow("kind 1, wide enough")
            << 1 << QString(10, QChar(0x4e2d)) << QStringList() << QString();
    }
    void firmwareWarnsWhatTheHardwareCannotShow() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, extra);
        QFETCH(QString, limit);
        const QString out = dir.filePath(QStringLiteral("warned.hex"));
        const QStringList args =
            QStringList{"firmware", "--kind", QString::number(kind), "--text", text, "--out", out} +
            extra;
        const CliRun plain = runCli(args);
        QCOMPARE(plain.exitCode, 0);
        QVERIFY(QFile::exists(out));
        QVERIFY(QFile::remove(out));
        if (limit.isEmpty()) {
            QVERIFY2(plain.err.isEmpty(), qPrintable(plain.err));
            QCOMPARE(runCli(args + QStringList{"--strict"}).exitCode, 0);
            return;
        }
        QVERIFY2(plain.err.contains(QStringLiteral("warning: ")) && plain.err.contains(limit),
                 qPrintable(plain.err));
        const CliRun strict = runCli(args + QStringList{"--strict"});
        QCOMPARE(strict.exitCode, 1);
        QVERIFY(strict.err.contains(limit));
        QVERIFY(!QFile::exists(out));
    }

    void firmwareRefusesTooMuchData() {
        // A picture's whole content is as wide as the picture: 33,000 columns of 2 bytes.
        const QString wide = dir.filePath(QStringLiteral("wide.bmp"));
        QImage img(33000, 1, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(wide, "BMP"));
        const QString out = dir.filePath(QStringLiteral("long.hex"));
        const CliRun r = runCli({"firmware", "--kind", "0", "--picture", wide, "--out", out});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("66002 bytes")), qPrintable(r.err));
        QVERIFY(!QFile::exists(out));
    }
};

QTEST_MAIN(TestCliUsage)
#include "tst_cli_usage.moc"
