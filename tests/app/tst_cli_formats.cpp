// leddot-cli: picture modes, export options, binary output and reading a table back.
#include "../ui/recorderplatform.h"
#include "clirunner.h"
#include "codegen/codeformat.h"
#include "ui/form1.h"
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

using namespace led;
using namespace led::test;

namespace {
const QString kFixtures = QStringLiteral(LEDDOT_RENDER_FIXTURES);
const QString kLogo = kFixtures + QStringLiteral("/greenlogo.png");

// Opening with WriteOnly truncates, so a later data row can reuse the same path and leave nothing
// of the earlier table behind. An empty array also succeeds: write() returns 0, which equals its
// size. The file is closed when f goes out of scope, so its bytes are flushed before the command
// reads them.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
} // namespace

// Each slot runs the command through runCli() and compares exit code, standard output or standard
// error. The slots share only dir, which holds the table files and is removed along with the test
// object. Each function ending in _data fills the rows for the slot of the same name, and QFETCH
// there must repeat the column's name and type.
class TestCliFormats : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

  private slots:
    // The same picture and mode give the window's code, in every layout.
    void pictureModesAsTheWindow_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("kind");
        // A bare "threshold" is paired with 128 here, so that row also pins the level the command
        // uses when none is given.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("button");
        QTest::newRow("asis, wand") << "asis" << int(PictureModeKind::AsIs) << 128 << 0;
        QTest::newRow("threshold, wand")
            << "threshold" << int(PictureModeKind::Threshold) << 128 << 0;
        QTest::newRow("threshold=200, strip")
            << "threshold=200" << int(PictureModeKind::Threshold) << 200 << 3;
        QTest::newRow("dither, rotate") << "dither" << int(PictureModeKind::Dither) << 128 << 1;
    }
    void pictureModesAsTheWindow() {
        QFETCH(QString, mode);
        QFETCH(int, kind);
        QFETCH(int, level);
        QFETCH(int, button);
        RecorderPlatform platform;
        Form1 w(platform);
        w.setPictureMode({PictureModeKind(kind), level});
        // click() runs directly connected slots before it returns, so the mode and the picture
        // path have to be in place before the buttons are pressed.
        platform.paths.push_back(kLogo);
        w.placementButtons[6]->click();
        w.layoutButtons[button]->click();
        // The order must follow layoutButtons, since one index picks both: button 3 presses
        // layoutButtons[3] and passes "strip".
        static const QStringList layouts = {"wand", "rotate", "strip-frame", "strip"};
        // No --preset is passed, so the two codes agree only if the command's default grid matches
        // the one the window has after these clicks.
        const CliRun r = runCli({"code", "--picture", kLogo, "--picture-mode", mode, "--layout",
                                 layouts[button], "--format", "hex"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QString::fromLatin1(r.out), w.codeHex());
    }

    // The pure green logo by brightness: the "T" on 8x8, column bytes.
    void greenLogoByBrightness() {
        const CliRun r = runCli({"code", "--picture", kLogo, "--picture-mode", "threshold",
                                 "--preset", "8x8", "--layout", "wand", "--format", "hex"});
        QCOMPARE(r.exitCode, 0);
        // The first eight bytes are the columns, with the top row in the high bit: 80 is the bar
        // alone, f0 is the bar plus three rows of stem in the two middle columns. A closing 00
        // follows them.
        QCOMPARE(r.out, QByteArray("808080f0f080808000"));
        // Without a picture mode the same green logo lights nothing, so the "T" above comes from
        // the threshold mode alone.
        const CliRun plain = runCli(
            {"code", "--picture", kLogo, "--preset", "8x8", "--layout", "wand", "--format", "hex"});
        QCOMPARE(plain.out, QByteArray("000000000000000000"));
    }

    // Each export option against the hand-computed bytes 80 80 80 f0 f0 80 80 80 00.
    void exportOptions_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("out");
        // The defaults are asm with eight bytes per line. A value starting with a letter gets a
        // leading zero, f0 becoming 0f0h, because an assembler would otherwise read it as a name.
        // Lines are joined by CRLF with none after the last.
        QTest::newRow("asm default")
            << QStringList{} << QByteArray("db 80h,80h,80h,0f0h,0f0h,80h,80h,80h\r\ndb 00h");
        // Each byte is mirrored: 80 becomes 01 and f0 becomes 0f. Nine bytes at four per line
        // leave one on the last line.
        QTest::newRow("asm lsb first, 4 per line")
            << QStringList{"--bit-order", "lsb", "--bytes-per-line", "4"}
            << QByteArray("db 01h,01h,01h,0fh\r\ndb 0fh,01h,01h,01h\r\ndb 00h");
        QTest::newRow("asm inverted") << QStringList{"--inverted", "--bytes-per-line", "9"}
                                      << QByteArray("db 7fh,7fh,7fh,0fh,0fh,7fh,7fh,7fh,0ffh");
        QTest::newRow("c51 SDCC, named, 5 per line")
            << QStringList{"--format",     "c51",  "--keyword",        "__code",
                           "--array-name", "logo", "--bytes-per-line", "5"}
            << QByteArray("unsigned char __code logo[]={\r\n0x80,0x80,0x80,0xf0,0xf0,\r\n"
                          "0x80,0x80,0x80,0x00};  ");
        QTest::newRow("bin") << QStringList{"--format", "bin"}
                             << QByteArray::fromHex("808080f0f080808000");
        // Mirroring and inverting both apply: 80 goes to 01 and then fe, 00 ends as ff, and f0
        // goes to 0f and back to f0.
        QTest::newRow("bin lsb first, inverted")
            << QStringList{"--format", "bin", "--bit-order", "lsb", "--inverted"}
            << QByteArray::fromHex("fefefef0f0fefefeff");
        QTest::newRow("hex: the displays' own bytes")
            << QStringList{"--format", "hex"} << QByteArray("808080f0f080808000");
    }
    void exportOptions() {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, out);
        const CliRun r = runCli(QStringList{"code", "--picture", kLogo, "--picture-mode",
                                            "threshold", "--preset", "8x8", "--layout", "wand"} +
                                options);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, out);
    }

    // Code text -> --table -> the same code, under the same options; a table fills the grid
    // of the preset and layout.
    void tableRoundTrip_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("asm") << QStringList{"--format", "asm"};
        QTest::newRow("c51, lsb first, inverted")
            << QStringList{"--format", "c51", "--bit-order", "lsb", "--inverted"};
        QTest::newRow("asm, 3 per line") << QStringList{"--bytes-per-line", "3"};
    }
    void tableRoundTrip() {
        QFETCH(QStringList, options);
        // The table carries bytes but no grid size, so both runs must name the same preset and
        // layout.
        const QStringList base = {"code", "--preset", "16x32", "--layout", "strip-frame"};
        const CliRun made = runCli(base + QStringList{"--text", "表8"} + options);
        QCOMPARE(made.exitCode, 0);
        const QString table = dir.filePath(QStringLiteral("table.txt"));
        QVERIFY(writeFile(table, made.out));
        // Reading has to undo the options that writing applies. If a table byte 7f, made from 80
        // by --inverted, were taken as it stands, the second export would invert it again and
        // print 80.
        const CliRun back = runCli(base + QStringList{"--table", table} + options);
        QCOMPARE(back.exitCode, 0);
        QCOMPARE(back.out, made.out);
    }

    // Short tables fill the first cells of the grid; the code is the whole grid's.
    void shortTableFillsTheGrid() {
        const QString table = dir.filePath(QStringLiteral("short.asm"));
        // The reader must accept a comment line, upper-case DB and H, a plain decimal number and
        // bare LF line ends.
        QVERIFY(writeFile(table, "; hand-made\nDB 0FFH, 1\n"));
        const CliRun r = runCli(
            {"code", "--table", table, "--preset", "8x8", "--layout", "wand", "--format", "hex"});
        QCOMPARE(r.exitCode, 0);
        // The two given bytes come first and the other six columns of the 8x8 grid are zero.
        QCOMPARE(r.out, QByteArray("ff01000000000000"));
    }

    void errors_data() {
        // An "@" in args stands for the path of the file holding the row's table. Exit code 1 goes
        // with bad table contents, 2 with a command line that is refused.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("malformed table")
            << QStringList{"code", "--table", "@"} << QByteArray("db 01h\r\ndb 02h,3g\r\n") << 1
            << ":2: not a number: 3g";
        QTest::newRow("value above 255")
            << QStringList{"code", "--table", "@"} << QByteArray("unsigned char code t[]={\n256};")
            << 1 << ":2: 256 does not fit in a byte";
        QTest::newRow("bad picture mode")
            << QStringList{"code", "--picture", kLogo, "--picture-mode", "threshold=300"}
            << QByteArray() << 2 << "--picture-mode must be";
        QTest::newRow("picture mode without a picture")
            << QStringList{"code", "--text", "a", "--picture-mode", "dither"} << QByteArray() << 2
            << "--picture-mode applies to --picture only";
        QTest::newRow("fit without a picture")
            << QStringList{"code", "--text", "a", "--fit"} << QByteArray() << 2
            << "--fit applies to --picture only";
        QTest::newRow("options do not shape the hex string")
            << QStringList{"code", "--text", "a", "--format", "hex", "--inverted"} << QByteArray()
            << 2 << "--inverted does not apply to --format hex";
        // The name is checked even though no --format c51 is given.
        QTest::newRow("bad array name")
            << QStringList{"code", "--text", "a", "--array-name", "1x"} << QByteArray() << 2
            << "--array-name: the array name 1x begins with a digit";
        QTest::newRow("bytes per line 0")
            << QStringList{"code", "--text", "a", "--bytes-per-line", "0"} << QByteArray() << 2
            << "--bytes-per-line must be 1 to 64";
        // The table itself is well formed, so the refusal can only concern the option.
        QTest::newRow("table only for code")
            << QStringList{"send", "--table", "@", "--port", "/dev/null"} << QByteArray("db 1") << 2
            << "--table does not apply to send";
        QTest::newRow("export options not for firmware")
            << QStringList{"firmware", "--kind", "0", "--text", "a", "--inverted"} << QByteArray()
            << 2 << "--inverted does not apply to firmware";
    }
    void errors() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, table);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString path = dir.filePath(QStringLiteral("bad.txt"));
        QVERIFY(writeFile(path, table));
        // This replaces "@" anywhere in any argument, so a row can't use that character for
        // something else.
        args.replaceInStrings(QStringLiteral("@"), path);
        const CliRun r = runCli(args);
        QCOMPARE(r.exitCode, exitCode);
        // Only a part of the message is matched, as the temporary path differs from run to run.
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A failed run must leave standard output empty, so no partial code reaches a redirected
        // file.
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_MAIN(TestCliFormats)
#include "tst_cli_formats.moc"
