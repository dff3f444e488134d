// leddot-cli identify and code --table on tables as makers write them: every form, in UTF-8
// and GBK, the files of several arrays, raw bytes, and what is refused with its line.
#include "clirunner.h"

#include <QTemporaryDir>
#include <QtTest>

using led::test::CliRun;
using led::test::runCli;

namespace {

QString fixture(const QString& name) {
    return QStringLiteral(LEDDOT_TABLE_FIXTURES "/") + name;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What code --table puts in a 16 x 32 grid of column bytes: the table's 64 bytes as they are.
const QStringList kGrid = {QStringLiteral("--preset"), QStringLiteral("16x32"),
                           QStringLiteral("--layout"), QStringLiteral("strip-frame"),
                           QStringLiteral("--format"), QStringLiteral("hex")};

} // namespace

class TestCliTables : public QObject {
    Q_OBJECT
  private slots:
    // Each file is read as it is, by both commands: code --table gives back the glyphs' bytes,
    // identify offers their true layout and shows the names the file gives them.
    void everyForm_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("array");
        QTest::addColumn<QString>("names");
        QTest::newRow("a comment after each glyph") << "glyph-comments.c"
                                                    << ""
                                                    << "欢 迎";
        QTest::newRow("braces, byte order mark") << "braces-bom.c"
                                                 << ""
                                                 << "欢 迎";
        QTest::newRow("GBK header of several arrays") << "oledfont-gbk.h"
                                                      << "Hzk"
                                                      << "欢 迎";
        QTest::newRow("GBK structs") << "struct-gbk.c"
                                     << ""
                                     << "欢 迎";
        QTest::newRow("flat structs") << "struct-flat.c"
                                      << ""
                                      << "欢 迎";
        QTest::newRow("qualifiers and every base") << "qualifiers.c"
                                                   << ""
                                                   << "欢 迎";
        QTest::newRow("8051 assembly") << "hz16.asm"
                                       << ""
                                       << "欢 迎";
        QTest::newRow("DEFB") << "dialects.s"
                              << "hz_defb"
                              << "";
        QTest::newRow("bare lines") << "bare.txt"
                                    << ""
                                    << "欢 迎";
        QTest::newRow("comments before, GBK") << "comments-before-gbk.txt"
                                              << ""
                                              << "欢 迎";
        QTest::newRow("raw bytes") << "hz16.bin"
                                   << ""
                                   << "";
    }
    void everyForm() {
        QFETCH(QString, file);
        QFETCH(QString, array);
        QFETCH(QString, names);
        const QStringList pick =
            array.isEmpty() ? QStringList() : QStringList{QStringLiteral("--array"), array};
        const CliRun code =
            runCli(QStringList{QStringLiteral("code"), QStringLiteral("--table"), fixture(file)} +
                   pick + kGrid);
        QCOMPARE(code.exitCode, 0);
        QCOMPARE(code.out, fileBytes(fixture(QStringLiteral("hz16.bin"))).toHex());
        const CliRun identify = runCli(
            QStringList{QStringLiteral("identify"), QStringLiteral("--table"), fixture(file)} +
            pick);
        QCOMPARE(identify.exitCode, 0);
        QVERIFY2(identify.err.isEmpty(), qPrintable(identify.err));
        const QString out = QString::fromUtf8(identify.out);
        QVERIFY2(out.contains(
                     QStringLiteral("font --cell 16x16 --scan row-bands --bit lsb\t# 2 glyphs;")),
                 qPrintable(out));
        QCOMPARE(out.contains(QStringLiteral("# 2 glyphs named in the table, 32 bytes each: ") +
                              names + u'\n'),
                 !names.isEmpty());
    }

    // identify reads every table of a file in turn, each under its title with the --array that
    // picks it; an array of wider numbers is no table and goes unmentioned.
    void identifyReadsEachTable() {
        const CliRun r = runCli({QStringLiteral("identify"), QStringLiteral("--table"),
                                 fixture(QStringLiteral("oledfont-gbk.h"))});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        const QString out = QString::fromUtf8(r.out);
        QVERIFY2(out.startsWith(
                     QStringLiteral("# table 1 of 2 (--array F8X16): F8X16 (line 5, 32 bytes)\n")),
                 qPrintable(out));
        QVERIFY(out.contains(QStringLiteral("# 2 glyphs named in the table, 16 bytes each: A B\n"
                                            "\n# table 2 of 2 (--array Hzk): Hzk (line 12, 64 "
                                            "bytes)\n")));
        QVERIFY(out.contains(QStringLiteral("font --cell 8x16 --scan row-bands --bit lsb\t# 2 "
                                            "glyphs;")));
        QVERIFY(out.endsWith(QStringLiteral("# 2 glyphs named in the table, 32 bytes each: 欢 "
                                            "迎\n")));
    }

    // This program's own tables name each glyph after its first line of bytes.
    void identifyShowsThisProgramsNames() {
        const CliRun table =
            runCli({QStringLiteral("font"), QStringLiteral("--chars"), QStringLiteral("欢迎光临"),
                    QStringLiteral("--font"), QStringLiteral("WenQuanYi Zen Hei Sharp"),
                    QStringLiteral("--format"), QStringLiteral("asm")});
        QCOMPARE(table.exitCode, 0);
        const CliRun r =
            runCli({QStringLiteral("identify"), QStringLiteral("--table"), QStringLiteral("-")},
                   120000, QString(), table.out);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.endsWith("\n# 4 glyphs named in the table, 32 bytes each: 欢 迎 光 临\n"),
                 r.out.constData());
    }

    // An array that could not be read is named on standard error; the others are read.
    void identifyNotesWhatItLeftOut() {
        const QByteArray text = "const uint8_t Bitmaps[] PROGMEM = {\n"
                                "  0xFF, 0xF8, 0xC0, 0xDE, 0xF7, 0x20, 0x09, 0x86 };\n"
                                "const Glyph Glyphs[] PROGMEM = {\n"
                                "  {     0,   2,  13,   6,    2,  -12 } };\n";
        const CliRun r =
            runCli({QStringLiteral("identify"), QStringLiteral("--table"), QStringLiteral("-")},
                   120000, QString(), text);
        QCOMPARE(r.exitCode, 0);
        QVERIFY(!r.out.isEmpty());
        QCOMPARE(r.err, QStringLiteral("leddot-cli: note: array Glyphs (line 3) is left out: "
                                       "line 4: -12 does not fit in a byte (0 to 255)\n"));
    }

    // Text that holds no table is refused with its line and the reason, by both commands; the
    // same bytes are read as they are with --raw.
    void refusals_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("an empty array") << QByteArray("unsigned char tab[]={};")
                                        << "standard input:1: the array tab holds "
                                           "no numbers";
        QTest::newRow("a hex string")
            << QByteArray("0011223344556677\n")
            << "standard input:1: hex digits run together are no table: 0011223344556677";
        QTest::newRow("one number")
            << QByteArray("{0x55}") << "standard input:1: a single number is no table: 0x55";
        QTest::newRow("prose") << QByteArray("Fonts for the clock.\n")
                               << "standard input:1: neither a db line nor a line of a C "
                                  "table: Fonts for the clock.";
        QTest::newRow("a number above a byte, GBK")
            << QByteArray("/* \xd7\xd6\xc4\xa3 */\nunsigned char t[]={\n1,\n0x100};")
            << "standard input:4: 0x100 (256) does not fit in a byte (0 to 255)";
    }
    void refusals() {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        for (const QString& command : {QStringLiteral("identify"), QStringLiteral("code")}) {
            const CliRun r = runCli({command, QStringLiteral("--table"), QStringLiteral("-")},
                                    120000, QString(), text);
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(r.err.startsWith(QStringLiteral("leddot-cli: ") + message), qPrintable(r.err));
            QVERIFY(r.out.isEmpty());
        }
        const CliRun raw = runCli({QStringLiteral("identify"), QStringLiteral("--table"),
                                   QStringLiteral("-"), QStringLiteral("--raw")},
                                  120000, QString(), text);
        QCOMPARE(raw.exitCode, 0);
        QVERIFY(raw.out.startsWith("font --cell ") || raw.out.startsWith("code --layout "));
    }

    // code reads one table: of several, the one --array names by name or number.
    void codePicksOneTable_data() {
        QTest::addColumn<QStringList>("pick");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << QStringList() << 1
                              << "oledfont-gbk.h: the text holds several tables; choose one "
                                 "with --array NAME or --array NUMBER; it holds 1. F8X16 (line "
                                 "5, 32 bytes), 2. Hzk (line 12, 64 bytes)";
        QTest::newRow("by name") << QStringList{"--array", "Hzk"} << 0 << "";
        QTest::newRow("by number") << QStringList{"--array", "2"} << 0 << "";
        QTest::newRow("not there") << QStringList{"--array", "hzk16"} << 1
                                   << "oledfont-gbk.h: no table hzk16; it holds 1. F8X16";
        QTest::newRow("of ints") << QStringList{"--array", "hz_codes"} << 1
                                 << "oledfont-gbk.h:20: the array hz_codes holds unsigned int, "
                                    "not bytes";
        QTest::newRow("empty name")
            << QStringList{"--array", ""} << 2 << "--array needs the name or number of a table";
    }
    void codePicksOneTable() {
        QFETCH(QStringList, pick);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const CliRun r = runCli(QStringList{QStringLiteral("code"), QStringLiteral("--table"),
                                            fixture(QStringLiteral("oledfont-gbk.h"))} +
                                pick + kGrid);
        QCOMPARE(r.exitCode, exitCode);
        if (exitCode == 0)
            QCOMPARE(r.out, fileBytes(fixture(QStringLiteral("hz16.bin"))).toHex());
        else
            QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    void usage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("--array with --raw")
            << QStringList{"identify", "--table", "t.c", "--array", "Hzk", "--raw"}
            << "--array names a table of a text; --raw reads the file's bytes as they are";
        QTest::newRow("--array without --table")
            << QStringList{"code", "--text", "a", "--array", "Hzk"}
            << "--array applies to --table only";
    }
    void usage() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const CliRun r = runCli(args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestCliTables)
#include "tst_cli_tables.moc"
