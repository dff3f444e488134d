// Tables as makers write them, read back: every form of C and assembly, in UTF-8 and GBK, the
// glyph names they give, the numbers, several tables in one file, what is refused and why, and
// when a file's bytes are taken as they are. The fixtures in tables/ hold the glyphs of 欢迎
// (16 x 16) and AB (8 x 16) as this program's font tables make them; see tables/README.md.
#include "codegen/tablefile.h"
#include "codegen/tablenames.h"
#include "codegen/tableread.h"
#include <QtTest>
#include <limits>

using namespace led;

namespace {

QByteArray fixture(const QString& name) {
    QFile f(QStringLiteral(LEDDOT_TABLE_FIXTURES "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(name));
    return f.readAll();
}

QString names(const Table& t) {
    QString s;
    for (const GlyphName& n : t.names)
        s += n.name;
    return s;
}

// The value of a refusal that has none, or whose number is too large to hold.
constexpr qint64 kNoValue = std::numeric_limits<qint64>::min();

QString describe(const TableProblem& r) {
    return QStringLiteral("error %1 on line %2: %3").arg(int(r.error)).arg(r.line).arg(r.item);
}

} // namespace

class TableReadTest : public QObject {
    Q_OBJECT
  private slots:
    void makersFiles_data();
    void makersFiles();
    void layouts_data();
    void layouts();
    void numbers_data();
    void numbers();
    void refusals_data();
    void refusals();
    void severalTables_data();
    void severalTables();
    void textOrRaw_data();
    void textOrRaw();
    void glyphNames_data();
    void glyphNames();
    void namedGlyphs_data();
    void namedGlyphs();
};

// Each file holds the glyphs of the reference, as its maker's tool or hand wrote them.
void TableReadTest::makersFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("array");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("glyphNames");
    QTest::addColumn<int>("glyphBytes");
    const QString hz = QStringLiteral("hz16.bin");
    QTest::newRow("a comment after each glyph, CR LF") << "glyph-comments.c"
                                                       << "" << hz << "hz16"
                                                       << "欢迎" << 32;
    QTest::newRow("a brace a glyph, [2][32], UTF-8 with BOM") << "braces-bom.c"
                                                              << "" << hz << "Hz"
                                                              << "欢迎" << 32;
    QTest::newRow("GBK header, half glyphs in braces") << "oledfont-gbk.h"
                                                       << "Hzk" << hz << "Hzk"
                                                       << "欢迎" << 32;
    QTest::newRow("GBK header, [][16] numbered in comments") << "oledfont-gbk.h"
                                                             << "F8X16"
                                                             << "asc8x16.bin"
                                                             << "F8X16"
                                                             << "AB" << 16;
    QTest::newRow("structs with strings, GBK") << "struct-gbk.c"
                                               << "" << hz << "GB_16"
                                               << "欢迎" << 32;
    QTest::newRow("structs without inner braces") << "struct-flat.c"
                                                  << "" << hz << "hz16"
                                                  << "欢迎" << 32;
    QTest::newRow("PROGMEM after [], a size expression, every base") << "qualifiers.c"
                                                                     << "" << hz << "hz16"
                                                                     << "欢迎" << 32;
    QTest::newRow("8051 assembly, DB, H and B") << "hz16.asm"
                                                << "" << hz << "HZ16"
                                                << "欢迎" << 32;
    QTest::newRow(".db") << "dialects.s"
                         << "_hz_db" << hz << "_hz_db"
                         << "" << 0;
    QTest::newRow("DEFB") << "dialects.s"
                          << "hz_defb" << hz << "hz_defb"
                          << "" << 0;
    QTest::newRow(".byte") << "dialects.s"
                           << "3" << hz << "hz_byte"
                           << "" << 0;
    QTest::newRow("bare lines of numbers") << "bare.txt"
                                           << "" << hz << ""
                                           << "欢迎" << 32;
    QTest::newRow("a comment before each glyph, GBK") << "comments-before-gbk.txt"
                                                      << "" << hz << ""
                                                      << "欢迎" << 32;
    QTest::newRow("no text: the bytes") << "hz16.bin"
                                        << "" << hz << ""
                                        << "" << 0;
}

void TableReadTest::makersFiles() {
    QFETCH(QString, file);
    QFETCH(QString, array);
    QFETCH(QString, reference);
    QFETCH(QString, name);
    QFETCH(QString, glyphNames);
    QFETCH(int, glyphBytes);
    const TableRead r = readTableFile(fixture(file), array);
    QVERIFY2(r.ok(), qPrintable(describe(r)));
    QCOMPARE(r.bytes, fixture(reference));
    const Table& t = r.tables[r.chosen];
    QCOMPARE(t.name, name);
    QCOMPARE(names(t), glyphNames);
    QCOMPARE(t.glyphBytes, glyphBytes);
    QCOMPARE(r.binary, file.endsWith(QLatin1String(".bin")));
}

// Braces and line breaks anywhere, leading and trailing commas, and the C around a table.
void TableReadTest::layouts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("glyphNames");
    QTest::newRow("brace on the next line, commas leading")
        << "const unsigned char t[]\n=\n{\n 1\n,2\n,3\n}\n;" << QByteArray::fromHex("010203") << "";
    QTest::newRow("trailing comma, no semicolon at the end")
        << "u8 t[] = {1, 2, 3,}" << QByteArray::fromHex("010203") << "";
    QTest::newRow("two dimensions, inner braces across lines")
        << "BYTE code F[][2] = {{1,\n2},\n{3,4}};" << QByteArray::fromHex("01020304") << "";
    QTest::newRow("comments everywhere")
        << "/*a*/ unsigned /*b*/ char t[/*c*/] = // d\n{ 1 /* e */, // f\n 2 };  /* g */"
        << QByteArray::fromHex("0102") << "df";
    QTest::newRow("functions, declarations and extern \"C\" around it")
        << "#include <reg52.h>\n#ifdef __cplusplus\nextern \"C\" {\n#endif\ntypedef unsigned char "
           "u8;\nextern u8 code t[];\nvoid show(u8 c);\nu8 code t[] = {0x0f, 0xf0};\nvoid "
           "show(u8 c)\n{\n    P0 = t[c]; // {\n}\n#ifdef __cplusplus\n}\n#endif\n"
        << QByteArray::fromHex("0ff0") << "";
    QTest::newRow("a size too deep to work out")
        << QStringLiteral("char t[2][") + QString(100000, u'(') + QStringLiteral("2") +
               QString(100000, u')') + QStringLiteral("] = {1, 2};")
        << QByteArray::fromHex("0102") << "";
    QTest::newRow("a continued #define") << "#define ROWS \\\n    16\nunsigned char t[ROWS] = {7};"
                                         << QByteArray::fromHex("07") << "";
    QTest::newRow("bare braces copied out of an array, with its end")
        << "{0x01,0x02},\n{0x03,0x04}};" << QByteArray::fromHex("01020304") << "";
    QTest::newRow("a character names its glyph in a struct")
        << "const struct { char c; u8 b[2]; } f[] = {{'A', {1, 2}}, {'B', {3, 4}}};"
        << QByteArray::fromHex("01020304") << "AB";
    QTest::newRow("a Keil module of tables")
        << "$NOMOD51\nNAME FONT\n?CO?FONT SEGMENT CODE\n        RSEG ?CO?FONT\nPUBLIC "
           "TAB\nTAB:    DB 1,2 ; 字\n        END"
        << QByteArray::fromHex("0102") << "字";
    QTest::newRow("db lines with a label and a comma at the end")
        << "tab:\n  db 1,2,\n  db 3 ; x" << QByteArray::fromHex("010203") << "x";
}

void TableReadTest::layouts() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, glyphNames);
    const TableRead r = readTable(text);
    QVERIFY2(r.ok(), qPrintable(describe(r)));
    QCOMPARE(r.bytes, bytes);
    QCOMPARE(names(r.tables[r.chosen]), glyphNames);
}

// A number in a C table and in a db line: C's leading 0 is octal, the assembler's decimal.
void TableReadTest::numbers_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("inC");   // -1: refused as no number
    QTest::addColumn<int>("inAsm"); // -1: refused as no number
    QTest::newRow("decimal") << "200" << 200 << 200;
    QTest::newRow("hex") << "0xFF" << 255 << 255;
    QTest::newRow("hex with h") << "0A5h" << 165 << 165;
    QTest::newRow("octal in C") << "010" << 8 << 10;
    QTest::newRow("octal 0377") << "0377" << 255 << -1;
    QTest::newRow("zero") << "0" << 0 << 0;
    QTest::newRow("binary 0b") << "0b101" << 5 << 5;
    QTest::newRow("binary B") << "00000101B" << 5 << 5;
    QTest::newRow("hex ending in b needs its h") << "0Bh" << 11 << 11;
    QTest::newRow("C suffix") << "0x12u" << 18 << 18;
    QTest::newRow("no octal 8") << "08" << -1 << 8;
    QTest::newRow("a letter first") << "ffh" << -1 << -1;
}

void TableReadTest::numbers() {
    QFETCH(QString, number);
    QFETCH(int, inC);
    QFETCH(int, inAsm);
    // 0377 is 377 to the assembler: a number, too large.
    const auto check = [](const TableRead& r, int expected) {
        if (expected < 0) {
            QVERIFY(r.error == TableError::BadItem || r.error == TableError::OutOfRange);
        } else {
            QVERIFY2(r.ok(), qPrintable(describe(r)));
            QCOMPARE(r.bytes, QByteArray(1, char(expected)) + QByteArray(1, '\x07'));
        }
    };
    check(readTable(QStringLiteral("unsigned char t[] = {%1, 7};").arg(number)), inC);
    check(readTable(QStringLiteral("db %1, 7").arg(number)), inAsm);
}

// What holds no table, or a number no byte holds: the code, the line and the item.
void TableReadTest::refusals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("item");
    QTest::addColumn<qint64>("value"); // OutOfRange: the number's value
    const auto e = [](TableError x) { return int(x); };
    QTest::newRow("an empty array")
        << "\nunsigned char tab[]={};" << e(TableError::EmptyTable) << 2 << "tab" << kNoValue;
    QTest::newRow("a hex string") << "00ff10aa55\n"
                                  << e(TableError::HexString) << 1 << "00ff10aa55" << kNoValue;
    QTest::newRow("a single number in braces")
        << "{0x55}" << e(TableError::LoneNumber) << 1 << "0x55" << kNoValue;
    QTest::newRow("prose") << "The quick brown fox.\n"
                           << e(TableError::BadLine) << 1 << "The quick brown fox." << kNoValue;
    QTest::newRow("Chinese prose") << "\n取模软件的设置：\n"
                                   << e(TableError::BadLine) << 2 << "取模软件的设置：" << kNoValue;
    QTest::newRow("hex above a byte") << "unsigned char t[]={\n1,\n0x100};"
                                      << e(TableError::OutOfRange) << 3 << "0x100" << qint64(256);
    QTest::newRow("negative") << "char t[]={-1};" << e(TableError::OutOfRange) << 1 << "-1"
                              << qint64(-1);
    QTest::newRow("far too large") << "db 99999999999999999999" << e(TableError::OutOfRange) << 1
                                   << "99999999999999999999" << kNoValue;
    QTest::newRow("an array of ints only")
        << "const unsigned int code t[] = {1, 2};" << e(TableError::NotBytes) << 1 << "unsigned int"
        << kNoValue;
    QTest::newRow("an item with no comma before the next")
        << "char t[]={1 2};" << e(TableError::BadItem) << 1 << "1 2" << kNoValue;
}

void TableReadTest::refusals() {
    QFETCH(QString, text);
    QFETCH(int, error);
    QFETCH(int, line);
    QFETCH(QString, item);
    QFETCH(qint64, value);
    const TableRead r = readTable(text);
    QCOMPARE(int(r.error), error);
    QCOMPARE(r.line, line);
    QCOMPARE(r.item, item);
    QCOMPARE(r.value, value == kNoValue ? std::nullopt : std::optional<qint64>(value));
    QVERIFY(r.bytes.isEmpty());
}

// A file of several arrays: each is a table, one is picked by name or number, and an array of
// wider numbers is left out with its reason.
void TableReadTest::severalTables_data() {
    QTest::addColumn<QString>("array");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reference");
    const auto e = [](TableError x) { return int(x); };
    QTest::newRow("none asked for") << "" << e(TableError::SeveralTables) << "";
    QTest::newRow("by name") << "Hzk" << e(TableError::None) << "hz16.bin";
    QTest::newRow("by name, other case") << "f8x16" << e(TableError::None) << "asc8x16.bin";
    QTest::newRow("by number") << "2" << e(TableError::None) << "hz16.bin";
    QTest::newRow("number past the last") << "3" << e(TableError::NoSuchArray) << "";
    QTest::newRow("not there") << "hz" << e(TableError::NoSuchArray) << "";
    QTest::newRow("of ints") << "hz_codes" << e(TableError::NotBytes) << "";
}

void TableReadTest::severalTables() {
    QFETCH(QString, array);
    QFETCH(int, error);
    QFETCH(QString, reference);
    const TableRead r = readTableFile(fixture(QStringLiteral("oledfont-gbk.h")), array);
    QCOMPARE(int(r.error), error);
    QCOMPARE(r.tables.size(), 2);
    QCOMPARE(r.tables[0].name, QStringLiteral("F8X16"));
    QCOMPARE(r.tables[1].line, 12);
    QCOMPARE(r.unread.size(), 1);
    QCOMPARE(r.unread[0].array, QStringLiteral("hz_codes"));
    QCOMPARE(r.unread[0].headLine, 20);
    QCOMPARE(r.bytes, reference.isEmpty() ? QByteArray() : fixture(reference));
}

// Text, in UTF-8 or GBK, is read as a table or refused; only a file that is no text, or --raw,
// gives its bytes as they are.
void TableReadTest::textOrRaw_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("raw");
    QTest::addColumn<bool>("binary");
    QTest::addColumn<int>("error");
    QTest::addColumn<QByteArray>("bytes");
    const int none = int(TableError::None);
    const QByteArray gbkComment = "db 1,2 ; \xbb\xb6"; // "欢" in GBK
    QTest::newRow("UTF-8") << QByteArray("db 1,2 ; 欢") << false << false << none
                           << QByteArray("\x01\x02");
    QTest::newRow("GBK") << gbkComment << false << false << none << QByteArray("\x01\x02");
    QTest::newRow("a stray byte of another code page in a comment")
        << QByteArray("db 1,2 ; caf\xe9 au lait, and a long comment after it") << false << false
        << none << QByteArray("\x01\x02");
    QTest::newRow("zero bytes") << QByteArray("\x00\x18\x24\x42", 4) << false << true << none
                                << QByteArray("\x00\x18\x24\x42", 4);
    QTest::newRow("lit dots as 0, no control bytes")
        << QByteArray("\xff\xe7\xdb\xbd\xff\xff") << false << true << none
        << QByteArray("\xff\xe7\xdb\xbd\xff\xff");
    QTest::newRow("text read raw")
        << QByteArray("db 1") << true << true << none << QByteArray("db 1");
    QTest::newRow("printable bytes that make one word")
        << QByteArray("UUUU") << false << true << none << QByteArray("UUUU");
    QTest::newRow("a number alone is text")
        << QByteArray("0x55") << false << false << int(TableError::LoneNumber) << QByteArray();
    QTest::newRow("printable text that is no table")
        << QByteArray("hello world") << false << false << int(TableError::BadLine) << QByteArray();
    QTest::newRow("empty") << QByteArray() << false << false << int(TableError::Empty)
                           << QByteArray();
}

void TableReadTest::textOrRaw() {
    QFETCH(QByteArray, file);
    QFETCH(bool, raw);
    QFETCH(bool, binary);
    QFETCH(int, error);
    QFETCH(QByteArray, bytes);
    const TableRead r = readTableFile(file, QString(), raw);
    QCOMPARE(r.binary, binary);
    QCOMPARE(int(r.error), error);
    QCOMPARE(r.bytes, bytes);
}

// The comments beside a glyph that name it, as makers' tools and hands write them.
void TableReadTest::glyphNames_data() {
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("name");
    QTest::newRow("quoted, numbered") << "\"欢\",0"
                                      << "欢";
    QTest::newRow("bare") << " 欢 "
                          << "欢";
    QTest::newRow("文字:") << "--  文字:  欢  --"
                           << "欢";
    QTest::newRow("this program's") << " 欢 GB2312 BBB6 "
                                    << "欢";
    QTest::newRow("this program's ASCII") << " A U+0041 "
                                          << "A";
    QTest::newRow("a space by its code") << "   U+0020 "
                                         << " ";
    QTest::newRow("numbered") << "! 1"
                              << "!";
    QTest::newRow("a space, numbered") << "  0"
                                       << " ";
    QTest::newRow("numbered after a space") << " A 33"
                                            << "A";
    QTest::newRow("quoted ASCII") << " 0x41 'A' "
                                  << "A";
    QTest::newRow("a cell's name") << " sp"
                                   << "sp";
    QTest::newRow("a remark") << " made by hand "
                              << "";
    QTest::newRow("a word") << " two "
                            << "";
}

void TableReadTest::glyphNames() {
    QFETCH(QString, comment);
    QFETCH(QString, name);
    QCOMPARE(glyphNameOfComment(comment), name);
}

// Where a named glyph starts: a comment after the last line of its bytes (/*"欢",0*/), after the
// first (this program's tables), or on a line of its own before them; a string before them.
void TableReadTest::namedGlyphs_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("names");
    QTest::addColumn<int>("glyphBytes");
    QTest::newRow("after the last line")
        << "char t[]={\n1,2,\n3,4,/*\"欢\",0*/\n5,6,\n7,8,/*\"迎\",1*/\n};"
        << "欢@0 迎@4" << 4;
    QTest::newRow("after the first line")
        << "unsigned char code tab[8] = {\n0x01,0x02, /* 欢 GB2312 BBB6 */\n0x03,0x04,\n"
           "0x05,0x06, /* 迎 GB2312 D3AD */\n0x07,0x08,\n};"
        << "欢@0 迎@4" << 4;
    QTest::newRow("a line of its own before") << "db 1,2\n; 欢\ndb 3,4\n; 迎\ndb 5,6"
                                              << "欢@2 迎@4" << 0;
    QTest::newRow("strings before") << "char t[]={\"欢\",1,2,\"迎\",3,4};"
                                    << "欢@0 迎@2" << 2;
}

void TableReadTest::namedGlyphs() {
    QFETCH(QString, text);
    QFETCH(QString, names);
    QFETCH(int, glyphBytes);
    const TableRead r = readTable(text);
    QVERIFY2(r.ok(), qPrintable(describe(r)));
    QStringList shown;
    for (const GlyphName& n : r.tables[r.chosen].names)
        shown << QStringLiteral("%1@%2").arg(n.name).arg(n.offset);
    QCOMPARE(shown.join(u' '), names);
    QCOMPARE(r.tables[r.chosen].glyphBytes, glyphBytes);
}

QTEST_GUILESS_MAIN(TableReadTest)
#include "tst_tableread.moc"
