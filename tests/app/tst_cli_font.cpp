// leddot-cli font and identify: the outputs, standard input and output, and bad input that
// leaves any existing output file as it was.
#include "clirunner.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using led::test::runCli;

namespace {

const QString kSharp = QStringLiteral("WenQuanYi Zen Hei Sharp");

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class TestCliFont : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QHash<QString, QByteArray> m_bitOrderOutputs; // "font msb" ...: bitOrderNames' references

    // The tool with args and then one argument of these very bytes, as a terminal passes
    // them: through the shell's printf.
    static led::test::CliRun runWithLastArgument(const QStringList& args, const QByteArray& last) {
        QString escaped;
        for (char b : last)
            escaped += QStringLiteral("\\%1").arg(uint(uchar(b)), 3, 8, QLatin1Char('0'));
        QProcess p;
        p.start(QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"),
                            QStringLiteral("cli=$1; bytes=$2; shift 2; exec \"$cli\" \"$@\" "
                                           "\"$(printf \"$bytes\")\""),
                            QStringLiteral("sh"), QStringLiteral(LEDDOT_CLI_PATH), escaped} +
                    args);
        p.closeWriteChannel();
        return led::test::finishRun(p);
    }

  private slots:
    void formats() {
        const QStringList common = {QStringLiteral("font"),
                                    QStringLiteral("--chars"),
                                    QStringLiteral("欢迎光临"),
                                    QStringLiteral("--font"),
                                    kSharp,
                                    QStringLiteral("--scan"),
                                    QStringLiteral("列行式")};
        const auto c51 = runCli(common);
        QCOMPARE(c51.exitCode, 0);
        QVERIFY(c51.out.contains("unsigned char code tab[128] = {\r\n"));
        QVERIFY(c51.out.contains(QStringLiteral("/* 临 GB2312 C1D9 */").toUtf8()));
        const auto bin =
            runCli(common + QStringList{QStringLiteral("--format"), QStringLiteral("bin")});
        QCOMPARE(bin.exitCode, 0);
        QCOMPARE(bin.out.size(), 128);
        // The same bytes in the C array as in the raw file.
        QVERIFY(
            c51.out.contains("0x" + bin.out.left(1).toHex() + ",0x" + bin.out.mid(1, 1).toHex()));
        // A file written, and the same options give the very same file again.
        for (const QString& format :
             {QStringLiteral("header"), QStringLiteral("asm"), QStringLiteral("png")}) {
            const QString out = path(QStringLiteral("t.") + format);
            QCOMPARE(runCli(common + QStringList{QStringLiteral("--format"), format,
                                                 QStringLiteral("--out"), out})
                         .exitCode,
                     0);
            const QByteArray first = fileBytes(out);
            QVERIFY(!first.isEmpty());
            QCOMPARE(runCli(common + QStringList{QStringLiteral("--format"), format,
                                                 QStringLiteral("--out"), out})
                         .exitCode,
                     0);
            QCOMPARE(fileBytes(out), first);
        }
        // Characters from standard input, in order of first use.
        const auto fromStdin =
            runCli({QStringLiteral("font"), QStringLiteral("--chars-file"), QStringLiteral("-"),
                    QStringLiteral("--font"), kSharp, QStringLiteral("--scan"),
                    QStringLiteral("row-bands"), QStringLiteral("--format"), QStringLiteral("bin")},
                   120000, QString(), QStringLiteral("欢迎\n光临欢迎\n").toUtf8());
        QCOMPARE(fromStdin.exitCode, 0);
        QCOMPARE(fromStdin.out, bin.out);
    }

    void badInput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString chars = QStringLiteral("--chars");
        QTest::newRow("empty text") << QStringList{chars, QStringLiteral("\n")} << 1
                                    << QStringLiteral("no characters to put in the table");
        QTest::newRow("size 7") << QStringList{chars, QStringLiteral("中"),
                                               QStringLiteral("--size"), QStringLiteral("7")}
                                << 2 << QStringLiteral("--size must be 8 to 64 dots");
        QTest::newRow("size 65") << QStringList{chars, QStringLiteral("中"),
                                                QStringLiteral("--size"), QStringLiteral("65")}
                                 << 2 << QStringLiteral("--size must be 8 to 64 dots");
        QTest::newRow("no such face")
            << QStringList{chars, QStringLiteral("中"), QStringLiteral("--font"),
                           QStringLiteral("No Such Face")}
            << 1 << QStringLiteral("font not installed: No Such Face");
        QTest::newRow("lacking characters")
            << QStringList{chars, QStringLiteral("中😀"), QStringLiteral("--font"), kSharp} << 1
            << QStringLiteral("has no glyph for 1 of the characters: 😀 U+1F600");
        QTest::newRow("two sources")
            << QStringList{chars, QStringLiteral("中"), QStringLiteral("--set"),
                           QStringLiteral("ascii")}
            << 2
            << QStringLiteral("font needs exactly one of --chars, "
                              "--chars-file, --set");
        QTest::newRow("unknown set")
            << QStringList{QStringLiteral("--set"), QStringLiteral("big5")} << 2
            << QStringLiteral("--set must be ascii, gb2312-1 or gb2312");
        QTest::newRow("bad scan") << QStringList{chars, QStringLiteral("中"),
                                                 QStringLiteral("--scan"),
                                                 QStringLiteral("diagonal")}
                                  << 2
                                  << QStringLiteral("--scan must be rows, columns, row-bands or "
                                                    "column-bands");
        QTest::newRow("bad cell") << QStringList{chars, QStringLiteral("中"),
                                                 QStringLiteral("--cell"), QStringLiteral("0x16")}
                                  << 2 << QStringLiteral("--cell must be WxH");
    }
    void badInput() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString out = path(QStringLiteral("kept.h"));
        writeFile(out, "existing\n");
        const auto r = runCli(QStringList{QStringLiteral("font")} + args +
                              QStringList{QStringLiteral("--out"), out});
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        QCOMPARE(fileBytes(out), QByteArray("existing\n"));
    }

    // --chars in the bytes a GBK terminal gives: read as GBK, as --chars-file reads such a
    // file; bytes that are neither UTF-8 nor GBK are refused, not drawn as U+FFFD.
    void charactersInGbk_data() {
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message"); // empty: the table of 欢迎
        const QByteArray gbk = "\xbb\xb6\xd3\xad";
        const QByteArray neither = "a\xff\xfe";
        QTest::newRow("--chars, GBK") << false << gbk << QString();
        QTest::newRow("--chars-file, GBK") << true << gbk << QString();
        QTest::newRow("--chars, neither")
            << false << neither << QStringLiteral("the text of --chars is neither UTF-8 nor GBK");
        QTest::newRow("--chars-file, neither")
            << true << neither << QStringLiteral("gbk.txt is neither UTF-8 nor GBK");
    }
    void charactersInGbk() {
        QFETCH(bool, fromFile);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString out = path(QStringLiteral("gbk.bin"));
        writeFile(out, "existing\n");
        const QStringList rest = {QStringLiteral("--font"),   kSharp,
                                  QStringLiteral("--format"), QStringLiteral("bin"),
                                  QStringLiteral("--out"),    out};
        QProcess p;
        if (fromFile) {
            const QString text = path(QStringLiteral("gbk.txt"));
            writeFile(text, bytes);
            p.start(QStringLiteral(LEDDOT_CLI_PATH),
                    QStringList{QStringLiteral("font"), QStringLiteral("--chars-file"), text} +
                        rest);
        } else {
            // The argument's own bytes, as a terminal passes them: through the shell's printf.
            QString escaped;
            for (char b : bytes)
                escaped += QStringLiteral("\\%1").arg(uint(uchar(b)), 3, 8, QLatin1Char('0'));
            p.start(QStringLiteral("/bin/sh"),
                    QStringList{QStringLiteral("-c"),
                                QStringLiteral("cli=$1; bytes=$2; shift 2; exec \"$cli\" font "
                                               "--chars \"$(printf \"$bytes\")\" \"$@\""),
                                QStringLiteral("sh"), QStringLiteral(LEDDOT_CLI_PATH), escaped} +
                        rest);
        }
        p.closeWriteChannel();
        const auto r = led::test::finishRun(p);
        if (!message.isEmpty()) {
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(r.err.contains(message), qPrintable(r.err));
            QCOMPARE(fileBytes(out), QByteArray("existing\n"));
            return;
        }
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const auto utf8 = runCli({QStringLiteral("font"), QStringLiteral("--chars"),
                                  QStringLiteral("欢迎"), QStringLiteral("--font"), kSharp,
                                  QStringLiteral("--format"), QStringLiteral("bin")});
        QCOMPARE(utf8.exitCode, 0);
        QCOMPARE(utf8.out.size(), 64);
        QCOMPARE(fileBytes(out), utf8.out);
    }

    // An interrupted write takes its temporary file with it and leaves the old file; the table
    // is large enough (78 MB) to be caught in the middle.
    void interruptedWriteLeavesNoTemporaryFile_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void interruptedWriteLeavesNoTemporaryFile() {
        QFETCH(int, signal);
        const QString out = path(QStringLiteral("big.c"));
        writeFile(out, "existing\n");
        const auto temporary = [this] {
            return QDir(m_dir.path())
                .entryList({QStringLiteral("big.c.*")}, QDir::Files | QDir::Hidden);
        };
        QProcess p;
        // As a shell starts it, whatever the test runner ignores.
        p.setChildProcessModifier([] {
            for (int s : {SIGINT, SIGTERM, SIGHUP})
                std::signal(s, SIG_DFL);
        });
        p.start(QStringLiteral(LEDDOT_CLI_PATH),
                {QStringLiteral("font"), QStringLiteral("--set"), QStringLiteral("gb2312"),
                 QStringLiteral("--size"), QStringLiteral("64"), QStringLiteral("--cell"),
                 QStringLiteral("128x128"), QStringLiteral("--font"), kSharp,
                 QStringLiteral("--out"), out});
        QVERIFY(p.waitForStarted());
        // The temporary file is there from the first glyph written to the last.
        QDeadlineTimer deadline(60000);
        while (temporary().isEmpty() && p.state() == QProcess::Running && !deadline.hasExpired())
            QThread::msleep(1);
        QVERIFY2(!temporary().isEmpty(), "no temporary file seen while the table was written");
        QCOMPARE(::kill(pid_t(p.processId()), signal), 0);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        QCOMPARE(temporary(), QStringList());
        QCOMPARE(fileBytes(out), QByteArray("existing\n"));
    }

    // Past the file-size limit (ulimit -f) the write fails with a message, as a full disk does,
    // instead of SIGXFSZ ending the program without a word; nothing is left behind.
    void fileSizeLimitIsAWriteError_data() {
        QTest::addColumn<bool>("toStandardOutput");
        QTest::newRow("--out FILE") << false;
        QTest::newRow("standard output") << true;
    }
    void fileSizeLimitIsAWriteError() {
        QFETCH(bool, toStandardOutput);
        const QString out = path(QStringLiteral("limited.c"));
        writeFile(out, "existing\n");
        QProcess p;
        p.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        QStringList args = {QStringLiteral("font"), QStringLiteral("--set"),
                            QStringLiteral("gb2312"), QStringLiteral("--font"), kSharp};
        if (toStandardOutput)
            p.setStandardOutputFile(out);
        else
            args << QStringLiteral("--out") << out;
        p.start(QStringLiteral(LEDDOT_CLI_PATH), args);
        p.closeWriteChannel();
        const auto r = led::test::finishRun(p);
        QCOMPARE(r.exitCode, 1);
        const QString where = toStandardOutput ? QStringLiteral("standard output") : out;
        QVERIFY2(r.err.contains(QStringLiteral("cannot write ")) && r.err.contains(where) &&
                     r.err.contains(QStringLiteral("File too large")),
                 qPrintable(r.err));
        if (!toStandardOutput)
            QCOMPARE(fileBytes(out), QByteArray("existing\n"));
        QCOMPARE(QDir(m_dir.path())
                     .entryList({QStringLiteral("limited.c.*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // The text outputs are written glyph by glyph; the overview picture is held whole, so one
    // past the limits is refused before anything is drawn, with what it would need.
    void largeOverviewRefusedWithItsEstimate() {
        const QString out = path(QStringLiteral("all.png"));
        writeFile(out, "existing\n");
        const auto r = runCli(
            {QStringLiteral("font"), QStringLiteral("--set"), QStringLiteral("gb2312"),
             QStringLiteral("--size"), QStringLiteral("64"), QStringLiteral("--cell"),
             QStringLiteral("128x128"), QStringLiteral("--font"), kSharp,
             QStringLiteral("--format"), QStringLiteral("png"), QStringLiteral("--out"), out});
        QCOMPARE(r.exitCode, 1);
        static const QRegularExpression estimate(QStringLiteral(
            "the overview picture would be \\d+ x \\d+ dots, which needs about \\d+ MB; the "
            "limit is 65000 dots a side and 48000000 dots in all; nothing written"));
        QVERIFY2(estimate.match(r.err).hasMatch(), qPrintable(r.err));
        QCOMPARE(fileBytes(out), QByteArray("existing\n"));
    }

    // Every name makers give a bit order, in font's --bit and code's --bit-order alike, also
    // in the bytes a GBK terminal passes: the output is that of msb or of lsb.
    void bitOrderNames_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("name");                         // the argument's own bytes
        QTest::addColumn<int>("lsbFirst");                            // -1: refused
        const QByteArray gbkLsb = "\xc4\xe6\xcf\xf2";                 // 逆向
        const QByteArray gbkMsb = "\xb8\xdf\xce\xbb\xd4\xda\xc7\xb0"; // 高位在前
        for (const QString command : {"font", "code"}) {
            const auto row = [&](const char* what, const QByteArray& name, int lsb) {
                QTest::addRow("%s %s", qPrintable(command), what) << command << name << lsb;
            };
            row("msb", "msb", 0);
            row("MSB", "MSB", 0);
            row("顺向", "顺向", 0);
            row("高位在前", "高位在前", 0);
            row("lsb", "lsb", 1);
            row("Lsb", "Lsb", 1);
            row("逆向", "逆向", 1);
            row("低位在前", "低位在前", 1);
            row("逆向 in GBK", gbkLsb, 1);
            row("高位在前 in GBK", gbkMsb, 0);
            row("left", "left", -1);
            row("顺", "顺", -1);
        }
    }
    void bitOrderNames() {
        QFETCH(QString, command);
        QFETCH(QByteArray, name);
        QFETCH(int, lsbFirst);
        const QString option = command == QLatin1String("font") ? QStringLiteral("--bit")
                                                                : QStringLiteral("--bit-order");
        const QStringList args = command == QLatin1String("font")
                                     ? QStringList{QStringLiteral("font"),
                                                   QStringLiteral("--chars"),
                                                   QStringLiteral("欢"),
                                                   QStringLiteral("--font"),
                                                   kSharp,
                                                   QStringLiteral("--format"),
                                                   QStringLiteral("bin")}
                                     : QStringList{QStringLiteral("code"), QStringLiteral("--text"),
                                                   QStringLiteral("欢"), QStringLiteral("--format"),
                                                   QStringLiteral("bin")};
        const auto r = runWithLastArgument(args + QStringList{option}, name);
        if (lsbFirst < 0) {
            QCOMPARE(r.exitCode, 2);
            QVERIFY2(r.err.contains(option + QStringLiteral(" must be msb (顺向, 高位在前")),
                     qPrintable(r.err));
            QVERIFY(r.out.isEmpty());
            return;
        }
        QCOMPARE(r.exitCode, 0);
        // The outputs of msb and lsb, made once a command.
        if (!m_bitOrderOutputs.contains(command + QStringLiteral(" lsb"))) {
            for (const QString order : {"msb", "lsb"})
                m_bitOrderOutputs.insert(command + u' ' + order,
                                         runCli(args + QStringList{option, order}).out);
        }
        const QByteArray msb = m_bitOrderOutputs.value(command + QStringLiteral(" msb"));
        const QByteArray lsb = m_bitOrderOutputs.value(command + QStringLiteral(" lsb"));
        QVERIFY(!msb.isEmpty() && msb != lsb);
        QCOMPARE(r.out, lsbFirst ? lsb : msb);
    }

    // A scan order named in a GBK terminal is that order, as in UTF-8.
    void scanOrderInGbk() {
        const QStringList args = {QStringLiteral("font"),
                                  QStringLiteral("--chars"),
                                  QStringLiteral("欢"),
                                  QStringLiteral("--font"),
                                  kSharp,
                                  QStringLiteral("--format"),
                                  QStringLiteral("bin"),
                                  QStringLiteral("--scan")};
        const auto gbk = runWithLastArgument(args, "\xc1\xd0\xd0\xd0\xca\xbd"); // 列行式
        QCOMPARE(gbk.exitCode, 0);
        const auto named = runCli(args + QStringList{QStringLiteral("row-bands")});
        QCOMPARE(gbk.out, named.out);
        QVERIFY(gbk.out != runCli(args + QStringList{QStringLiteral("rows")}).out);
    }

    void identify() {
        // A table this program made, read back with its settings.
        const QString table = path(QStringLiteral("oled.c"));
        QCOMPARE(runCli({QStringLiteral("font"), QStringLiteral("--chars"),
                         QStringLiteral("欢迎光临本店谢谢惠顾营业时间"), QStringLiteral("--font"),
                         kSharp, QStringLiteral("--scan"), QStringLiteral("row-bands"),
                         QStringLiteral("--bit"), QStringLiteral("lsb"),
                         QStringLiteral("--negative"), QStringLiteral("--out"), table})
                     .exitCode,
                 0);
        const auto r = runCli({QStringLiteral("identify"), QStringLiteral("--table"), table});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.startsWith("font --cell 16x16 --scan row-bands --bit lsb --negative\t# 13 "
                                  "glyphs"),
                 r.out.constData());
        // Each reading says its bit order and polarity as makers name them.
        QVERIFY2(r.out.contains(QStringLiteral("--negative\t# 13 glyphs; 逆向 (LSB first), 阳码 "
                                               "(lit dots 0); ")
                                    .toUtf8()),
                 r.out.constData());
        // Raw bytes from standard input, only 16 x 16 glyphs.
        const auto bin = runCli({QStringLiteral("font"), QStringLiteral("--chars"),
                                 QStringLiteral("欢迎光临本店"), QStringLiteral("--font"), kSharp,
                                 QStringLiteral("--format"), QStringLiteral("bin")});
        const auto sized =
            runCli({QStringLiteral("identify"), QStringLiteral("--table"), QStringLiteral("-"),
                    QStringLiteral("--size"), QStringLiteral("16x16")},
                   120000, QString(), bin.out);
        QCOMPARE(sized.exitCode, 0);
        QVERIFY2(sized.out.startsWith("font --cell 16x16 --scan rows --bit msb\t"),
                 sized.out.constData());
        QVERIFY2(sized.out.contains(
                     QStringLiteral("--bit msb\t# 6 glyphs; 顺向 (MSB first), 阴码 (lit dots 1); ")
                         .toUtf8()),
                 sized.out.constData());
        for (const QByteArray& line : sized.out.trimmed().split('\n'))
            QVERIFY(line.startsWith("font --cell 16x16 "));
        // One glyph is counted as one.
        const auto one = runCli({QStringLiteral("font"), QStringLiteral("--chars"),
                                 QStringLiteral("中"), QStringLiteral("--font"), kSharp,
                                 QStringLiteral("--format"), QStringLiteral("bin")});
        const auto single =
            runCli({QStringLiteral("identify"), QStringLiteral("--table"), QStringLiteral("-"),
                    QStringLiteral("--size"), QStringLiteral("16x16")},
                   120000, QString(), one.out);
        QCOMPARE(single.exitCode, 0);
        QVERIFY2(single.out.startsWith("font --cell 16x16 --scan rows --bit msb\t# 1 glyph;"),
                 single.out.constData());
    }

    // An arrow in 8-row column bytes reads the same bytes upside down in the other bit order:
    // the later of the two says so.
    void identifyTellsUpsideDownTwins() {
        const QByteArray arrow = "db 04h,06h,7fh,06h,04h,00h,00h,00h\r\n"
                                 "db 00h,00h,00h,00h,00h,00h,00h,00h";
        const auto r =
            runCli({QStringLiteral("identify"), QStringLiteral("--table"), QStringLiteral("-"),
                    QStringLiteral("--size"), QStringLiteral("8x8")},
                   120000, QString(), arrow);
        QCOMPARE(r.exitCode, 0);
        const QList<QByteArray> lines = r.out.trimmed().split('\n');
        int told = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const qsizetype at = lines[i].indexOf("; reading ");
            if (at < 0)
                continue;
            ++told;
            // The reading it names comes before it, in the other bit order.
            const int other = lines[i].mid(at + 10).split(' ').first().toInt();
            QVERIFY2(other >= 1 && other <= i, lines[i].constData());
            QVERIFY(lines[i].endsWith(" upside down, from the same bytes"));
            QCOMPARE(lines[i].contains("--bit lsb"), !lines[other - 1].contains("--bit lsb"));
        }
        QVERIFY2(told >= 1, r.out.constData());
    }

    // The program's own display code, of each display layout, is read as that layout: text on
    // a display runs through the cells that a glyph reading would cut it into.
    void identifyDisplayCode_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QByteArray>("reading");
        QTest::newRow("摇摇棒 16x64")
            << QStringLiteral("wand") << QStringLiteral("16x64") << QStringLiteral("12")
            << QByteArray("code --layout wand --preset 16x64\t# 16 rows, 65 columns;");
        QTest::newRow("旋转点阵 16x32")
            << QStringLiteral("rotate") << QStringLiteral("16x32") << QStringLiteral("12")
            << QByteArray("code --layout rotate --preset 16x");
        QTest::newRow("条形单帧 16x64")
            << QStringLiteral("strip-frame") << QStringLiteral("16x64") << QStringLiteral("12")
            << QByteArray("code --layout strip-frame --preset 16x64\t# 16 rows, 72 columns;");
        QTest::newRow("条形点阵 16x128")
            << QStringLiteral("strip") << QStringLiteral("16x128") << QStringLiteral("12")
            << QByteArray("code --layout strip --preset 16x");
        QTest::newRow("摇摇棒 32x64")
            << QStringLiteral("wand") << QStringLiteral("32x64") << QStringLiteral("24")
            << QByteArray("code --layout wand --preset 32x64\t# 32 rows, 65 columns;");
        QTest::newRow("条形单帧 32x32")
            << QStringLiteral("strip-frame") << QStringLiteral("32x32") << QStringLiteral("24")
            << QByteArray("code --layout strip-frame --preset 32x32\t# 32 rows, 40 columns;");
        QTest::newRow("条形点阵 32x128")
            << QStringLiteral("strip") << QStringLiteral("32x128") << QStringLiteral("24")
            << QByteArray("code --layout strip --preset 32x");
    }
    void identifyDisplayCode() {
        QFETCH(QString, layout);
        QFETCH(QString, preset);
        QFETCH(QString, points);
        QFETCH(QByteArray, reading);
        const auto code = runCli({QStringLiteral("code"), QStringLiteral("--text"),
                                  QStringLiteral("欢迎光临本店"), QStringLiteral("--font"), kSharp,
                                  QStringLiteral("--size"), points, QStringLiteral("--preset"),
                                  preset, QStringLiteral("--layout"), layout});
        QCOMPARE(code.exitCode, 0);
        const auto r =
            runCli({QStringLiteral("identify"), QStringLiteral("--table"), QStringLiteral("-")},
                   120000, QString(), code.out);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.startsWith(reading), r.out.constData());
    }

    void identifyRefuses_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("message");
        QTest::newRow("odd length at 16x16")
            << QByteArray(33, '\x55')
            << QStringList{QStringLiteral("--size"), QStringLiteral("16x16")}
            << QStringLiteral("the table holds 33 bytes, no whole number of 16x16 glyphs");
        QTest::newRow("4 MiB") << QByteArray(4 * 1024 * 1024, '\x01') << QStringList()
                               << QStringLiteral("the limit is 1048576 bytes");
        QTest::newRow("not a table")
            << QByteArray("db 12h,zz\n") << QStringList() << QStringLiteral(":1: ");
        QTest::newRow("empty") << QByteArray() << QStringList() << QStringLiteral("no");
    }
    void identifyRefuses() {
        QFETCH(QByteArray, table);
        QFETCH(QStringList, extra);
        QFETCH(QString, message);
        const QString file = path(QStringLiteral("unknown.bin"));
        writeFile(file, table);
        const auto r = runCli(
            QStringList{QStringLiteral("identify"), QStringLiteral("--table"), file} + extra);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_MAIN(TestCliFont)
#include "tst_cli_font.moc"
