// leddot-cli never reports success for a wrong result and never dies on big input: each
// refusal with its exit status and message, and the file at --out left byte for byte as it
// was. Cases that need a shell (a closed standard input, names that are not UTF-8, a memory
// limit) run the tool through /bin/sh.
#include "clirunner.h"
#include "filebytes.h"
#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace led::test;

namespace {

const QString kFixtures = QStringLiteral(LEDDOT_RENDER_FIXTURES);
const QByteArray kOldBytes = "old bytes\r\n";

// A GIF of a 6 x 1 frame on the screen its header claims.
QByteArray claimingGif(quint16 w, quint16 h) {
    return QByteArray::fromHex("474946383961") + char(w & 0xff) + char(w >> 8) + char(h & 0xff) +
           char(h >> 8) + QByteArray::fromHex("0000002c00000000060001000002020c0a003b");
}

// The tool run by sh: script runs with $LEDDOT the tool and $DIR the test's folder.
CliRun runShell(const QString& script, const QString& dir) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LEDDOT"), QStringLiteral(LEDDOT_CLI_PATH));
    env.insert(QStringLiteral("DIR"), dir);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    p.closeWriteChannel();
    return finishRun(p);
}

bool existsRaw(const QByteArray& path) {
    struct stat st {};
    return ::stat(path.constData(), &st) == 0;
}

QByteArray readRaw(const QByteArray& path) {
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return "<missing>";
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

} // namespace

class TestCliRefusals : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString old() const { return dir.filePath(QStringLiteral("old.out")); }

  private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(writeRaw(dir.filePath("huge-screen.gif"), claimingGif(8000, 6000)));
        QCOMPARE(readAll(dir.filePath("huge-screen.gif")).size(), 29);
        // A PNG whose header's checksum does not match.
        QByteArray png = readAll(kFixtures + "/greenlogo.png");
        png[20] = char(png[20] ^ 0x01); // inside IHDR's width
        QVERIFY(writeRaw(dir.filePath("crc.png"), png));
        // 5,000 characters: too wide at 51 pt, and refused before anything is drawn.
        QVERIFY(writeRaw(dir.filePath("long.txt"), QByteArray(12000, 'W')));
        // A pattern file of the 8x8 preset.
        QVERIFY(writeRaw(dir.filePath("eight.led"),
                         "\"0|db 00h,18h,3ch,7eh,7eh,3ch,18h,00h|||||||||0\"\r\n"));
        // One line of 9,000: within the limits, about 200 MB to render (the label is a bit a
        // dot, but a line at 51 pt is drawn whole on a 32-bit scratch image).
        QVERIFY(writeRaw(dir.filePath("line.txt"), QByteArray(9000, 'W') + '\n'));
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QStringList c51 = {"code", "--text", "a", "--format", "c51", "--out", "@"};
        for (const char* name :
             {"int", "char", "sizeof", "code", "xdata", "sbit", "interrupt", "using", "at"})
            QTest::newRow(qPrintable(QStringLiteral("array name %1").arg(name)))
                << c51 + QStringList{"--array-name", name} << 2
                << QStringLiteral("--array-name: the array name %1 is a keyword of C, Keil C51 "
                                  "or SDCC; the table would not compile")
                       .arg(name);
        for (const char* name : {"__code", "__data", "__sfr", "__bit", "__at", "__asm"})
            QTest::newRow(qPrintable(QStringLiteral("array name %1").arg(name)))
                << c51 + QStringList{"--array-name", name} << 2
                << QStringLiteral("--array-name: the array name %1 is reserved for the compiler")
                       .arg(name);
        QTest::newRow("array name of 64 characters")
            << c51 + QStringList{"--array-name", QString(64, QLatin1Char('n'))} << 2
            << "--array-name: the array name is 64 characters long; at most 63 are allowed";
        const QStringList sim = {"simulate", "--text", "a", "--out", "@"};
        QTest::newRow("turns nan") << sim + QStringList{"--kind", "0", "--turns", "nan"} << 2
                                   << "--turns must be 0.5 to 200";
        QTest::newRow("turns inf") << sim + QStringList{"--kind", "1", "--turns", "inf"} << 2
                                   << "--turns must be 0.5 to 200";
        QTest::newRow("turns for the strip") << sim + QStringList{"--kind", "2", "--turns", "5"}
                                             << 2 << "--turns applies to --kind 0, 1 and wand only";
        QTest::newRow("turns for the frame") << sim + QStringList{"--kind", "frame", "--turns", "5"}
                                             << 2 << "--turns applies to --kind 0, 1 and wand only";
        QTest::newRow("out empty")
            << QStringList{"code", "--text", "a", "--out", ""} << 2 << "--out needs a file name";
        QTest::newRow("text twice")
            << QStringList{"code", "--text", "a", "--text", "b", "--out", "@"} << 2
            << "--text is given more than once";
        QTest::newRow("flag twice")
            << QStringList{"code", "--text", "a", "--inverted", "--inverted", "--out", "@"} << 2
            << "--inverted is given more than once";
        QTest::newRow("out twice") << QStringList{"code", "--text", "a", "--out", "@", "--out", "@"}
                                   << 2 << "--out is given more than once";
        QTest::newRow("font chars twice")
            << QStringList{"font", "--chars", "A", "--chars", "B", "--out", "@"} << 2
            << "--chars is given more than once";
        QTest::newRow("identify table twice")
            << QStringList{"identify", "--table", "a", "--table", "b"} << 2
            << "--table is given more than once";
        QTest::newRow("text too large to render")
            << QStringList{"code", "--text-file", "long.txt", "--size", "51", "--out", "@"} << 1
            << "the text is too large: it renders ";
        QTest::newRow("gif claiming a huge screen")
            << QStringList{"code", "--picture", "huge-screen.gif", "--out", "@"} << 1
            << "huge-screen.gif: it claims 8000 x 6000 pixels, more than its 29 bytes can hold";
        QTest::newRow("png with a bad checksum")
            << QStringList{"code", "--picture", "crc.png", "--out", "@"} << 1
            << "crc.png: the file is damaged or cut off (IHDR: CRC error)";
        QTest::newRow("jpeg cut off")
            << QStringList{"code", "--picture", kFixtures + "/cut.jpg", "--out", "@"} << 1
            << "cut.jpg: the file is damaged or cut off";
        QTest::newRow("8x8 firmware, strict")
            << QStringList{"firmware", "--kind", "0",        "--preset", "8x8",
                           "--text",   "a",      "--strict", "--out",    "@"}
            << 1 << "warning: the firmware drives 16 rows; an 8x8 pattern will not show right";
        // The grid the file brings, not the preset a fresh window starts with.
        QTest::newRow("8x8 pattern file firmware, strict")
            << QStringList{"firmware",  "--kind",   "2",     "--pattern",
                           "eight.led", "--strict", "--out", "@"}
            << 1 << "warning: the firmware drives 16 rows; an 8x8 pattern will not show right";
    }
    void refusals() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QVERIFY(writeRaw(old(), kOldBytes));
        for (QString& a : args) {
            if (a == u"@")
                a = old();
            else if (!a.isEmpty() && !a.startsWith(u'/') && QFileInfo::exists(dir.filePath(a)))
                a = dir.filePath(a);
        }
        const CliRun r = runCli(args);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Only the tool's own lines: no library's warning before them.
        for (const QString& line : r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QVERIFY2(line.startsWith(u"leddot-cli: "_qs) || line.startsWith(u"Try "_qs),
                     qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        QCOMPARE(readAll(old()), kOldBytes);
    }

    // What the text needs and what the limit is, named in the message.
    void textRefusalNamesSizeAndLimit() {
        const CliRun r = runCli({"code", "--text-file", dir.filePath("long.txt"), "--size", "51"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(u"which needs about "_qs), qPrintable(r.err));
        QVERIFY2(r.err.contains(u"the limit is 48000000 dots in all (about 480 MB) and 65000 "
                                u"dots high"_qs),
                 qPrintable(r.err));
    }

    // A label is drawn in pieces: a line far wider than any picture may be is no refusal.
    void wideLineIsDrawn() {
        QString text;
        for (int i = 0; i < 20000; ++i)
            text += QChar(0x4e00 + (i * 37) % 20000);
        QVERIFY(writeRaw(dir.filePath("wide.txt"), text.toUtf8()));
        const CliRun r =
            runCli({"code", "--text-file", dir.filePath("wide.txt"), "--format", "hex"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.err.isEmpty());
        // About 320,000 dots: 40,000 bands of 16 row bytes, two hex digits each.
        QVERIFY(r.out.trimmed().size() >= 320000 / 8 * 16 * 2);
    }

    // Under a memory limit the tool ends with a message and status 1, never by a signal, and the
    // old file stays; with room enough it writes the file.
    void memoryLimit_data() {
        QTest::addColumn<int>("kilobytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("too large, refused by its size")
            << 300000 << "long.txt" << 1 << "the text is too large";
        QTest::newRow("within the limits, too little memory")
            << 150000 << "line.txt" << 1 << "not enough memory to render the content";
        QTest::newRow("within the limits, memory enough") << 600000 << "line.txt" << 0 << "";
    }
    void memoryLimit() {
        QFETCH(int, kilobytes);
        QFETCH(QString, text);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QVERIFY(writeRaw(old(), kOldBytes));
        const CliRun r = runShell(QStringLiteral("ulimit -v %1 && exec \"$LEDDOT\" code "
                                                 "--text-file \"$DIR/%2\" --size 51 --format hex "
                                                 "--out \"$DIR/old.out\"")
                                      .arg(kilobytes)
                                      .arg(text),
                                  dir.path());
        QCOMPARE(r.exitCode, exitCode);
        if (exitCode == 0) {
            QVERIFY(r.err.isEmpty());
            QVERIFY(readAll(old()).size() > 10000);
            return;
        }
        QVERIFY2(r.err.startsWith(u"leddot-cli: "_qs) && r.err.contains(message),
                 qPrintable(r.err));
        QCOMPARE(readAll(old()), kOldBytes);
    }

    // The same data gets the same warnings from both commands.
    void simulateWarnsAsFirmware_data() {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QString>("warning");
        QTest::newRow("kind 0, narrow")
            << QStringList{"--kind", "0", "--text", "a"} << "fewer than the 64 of one window";
        QTest::newRow("kind 1, narrow")
            << QStringList{"--kind", "1", "--text", "a"} << "fewer than the 128 of one turn";
        QTest::newRow("kind 2, 8 rows")
            << QStringList{"--kind", "2", "--preset", "8x32", "--text", "a"}
            << "an 8x32 pattern will not show right";
        QTest::newRow("kind 3, 32 rows")
            << QStringList{"--kind", "3", "--preset", "32x32", "--text", "a"}
            << "a 32x32 pattern will not show right";
        // The grid the file brings, not the preset a fresh window starts with.
        QTest::newRow("kind 2, 8x8 pattern file")
            << QStringList{"--kind", "2", "--pattern", dir.filePath("eight.led")}
            << "an 8x8 pattern will not show right";
    }
    void simulateWarnsAsFirmware() {
        QFETCH(QStringList, input);
        QFETCH(QString, warning);
        const CliRun firmware =
            runCli(QStringList{"firmware", "--out", dir.filePath("w.hex")} + input);
        const CliRun simulate = runCli(
            QStringList{"simulate", "--frames", "1", "--out", dir.filePath("w.gif")} + input);
        QCOMPARE(firmware.exitCode, 0);
        QCOMPARE(simulate.exitCode, 0);
        QVERIFY2(firmware.err.contains(warning), qPrintable(firmware.err));
        QCOMPARE(simulate.err, firmware.err);
    }

    void closedStandardInput() {
        const CliRun r = runShell(u"exec \"$LEDDOT\" code --text-file - <&-"_qs, dir.path());
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(u"cannot read text file standard input: standard input is "
                                u"closed"_qs),
                 qPrintable(r.err));
    }

    void closedStandardOutput() {
        const CliRun r = runShell(u"exec \"$LEDDOT\" code --text a >&-"_qs, dir.path());
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(u"standard output is closed"_qs), qPrintable(r.err));
    }

    // "测试" in GBK: the names keep their bytes, in and out, and messages show them.
    void namesThatAreNotUtf8() {
        const QByteArray base = QFile::encodeName(dir.path()) + "/\xb2\xe2\xca\xd4";
        const int fd = ::open((base + ".txt").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "abc", 3), ssize_t(3));
        ::close(fd);
        const QString gbk = u"\"$DIR/$(printf '\\262\\342\\312\\324')"_qs;
        CliRun r = runShell(u"exec \"$LEDDOT\" code --text-file "_qs + gbk + u".txt\" --out "_qs +
                                gbk + u".hex\" --format hex"_qs,
                            dir.path());
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        QVERIFY(existsRaw(base + ".hex"));
        const CliRun direct = runCli({"code", "--text", "abc", "--format", "hex"});
        QCOMPARE(readRaw(base + ".hex"), direct.out);
        // No name made of replacement characters beside it.
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
            QVERIFY2(!name.contains(QChar(0xfffd)) || name.endsWith(u".txt"_qs) ||
                         name.endsWith(u".hex"_qs),
                     qPrintable(name));

        // A picture by such a name opens.
        QVERIFY(QFile::copy(kFixtures + "/sample.bmp", dir.filePath("pic.bmp")));
        QCOMPARE(::rename(QFile::encodeName(dir.filePath("pic.bmp")).constData(),
                          (base + ".bmp").constData()),
                 0);
        r = runShell(u"exec \"$LEDDOT\" code --picture "_qs + gbk + u".bmp\" --format hex"_qs,
                     dir.path());
        QCOMPARE(r.exitCode, 0);
        QVERIFY(!r.out.isEmpty());

        // A missing one is named by its bytes.
        r = runShell(u"exec \"$LEDDOT\" code --text-file "_qs + gbk + u".none\""_qs, dir.path());
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(u"\\xb2\\xe2\\xca\\xd4.none: No such file or directory"_qs),
                 qPrintable(r.err));
        // QTemporaryDir cannot name them.
        for (const char* suffix : {".txt", ".hex", ".bmp"})
            ::unlink((base + suffix).constData());
    }
};

QTEST_MAIN(TestCliRefusals)
#include "tst_cli_refusals.moc"
