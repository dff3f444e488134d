// Export options of the code text, and reading a table back.
#include "codegen/codeformat.h"
#include "codegen/codetext.h"
#include "codegen/tableread.h"
#include <QtTest>

using namespace led;

Q_DECLARE_METATYPE(led::CodeFormat)

namespace {

CodeFormat fmt(bool lsb, bool inv, int perLine = 8, const QString& name = QStringLiteral("tab"),
               bool sdcc = false) {
    CodeFormat f;
    f.lsbFirst = lsb;
    f.inverted = inv;
    f.bytesPerLine = perLine;
    f.arrayName = name;
    f.sdccKeyword = sdcc;
    return f;
}

// 01 80 f0 3c 0a: the first dot in the top bit; reversed: 80 01 0f 3c 50;
// inverted: fe 7f 0f c3 f5; both: 7f fe f0 c3 af.
const QString kHex = QStringLiteral("0180f03c0a");

} // namespace

class CodeFormatTest : public QObject {
    Q_OBJECT
  private slots:
    void dbText_data();
    void dbText();
    void c51_data();
    void c51();
    void binary_data();
    void binary();
    void defaultsAreTodaysText();
    void readBack_data();
    void readBack();
    void readErrors_data();
    void readErrors();
    void roundTrip_data();
    void roundTrip();
    void arrayNames_data();
    void arrayNames();
};

void CodeFormatTest::dbText_data() {
    QTest::addColumn<CodeFormat>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("default") << CodeFormat{} << "db 01h,80h,0f0h,3ch,0ah";
    QTest::newRow("lsb first") << fmt(true, false) << "db 80h,01h,0fh,3ch,50h";
    QTest::newRow("inverted") << fmt(false, true) << "db 0feh,7fh,0fh,0c3h,0f5h";
    QTest::newRow("lsb first, inverted") << fmt(true, true) << "db 7fh,0feh,0f0h,0c3h,0afh";
    QTest::newRow("2 per line") << fmt(false, false, 2) << "db 01h,80h\r\ndb 0f0h,3ch\r\ndb 0ah";
    QTest::newRow("1 per line") << fmt(false, false, 1)
                                << "db 01h\r\ndb 80h\r\ndb 0f0h\r\ndb 3ch\r\ndb 0ah";
    QTest::newRow("5 per line: one full line") << fmt(false, false, 5) << "db 01h,80h,0f0h,3ch,0ah";
}

void CodeFormatTest::dbText() {
    QFETCH(CodeFormat, format);
    QFETCH(QString, text);
    QCOMPARE(formattedCodeText(kHex, format), text);
}

void CodeFormatTest::c51_data() {
    QTest::addColumn<CodeFormat>("format");
    QTest::addColumn<QString>("table");
    QTest::newRow("default") << CodeFormat{}
                             << "unsigned char code tab[]={\r\n0x01,0x80,0xf0,0x3c,0x0a};  ";
    QTest::newRow("SDCC keyword, own name, 2 per line")
        << fmt(false, false, 2, QStringLiteral("logo_1"), true)
        << "unsigned char __code logo_1[]={\r\n0x01,0x80,\r\n0xf0,0x3c,\r\n0x0a};  ";
    QTest::newRow("lsb first, inverted")
        << fmt(true, true) << "unsigned char code tab[]={\r\n0x7f,0xfe,0xf0,0xc3,0xaf};  ";
    QTest::newRow("a name that is no C name keeps tab")
        << fmt(false, false, 8, QStringLiteral("9lives"))
        << "unsigned char code tab[]={\r\n0x01,0x80,0xf0,0x3c,0x0a};  ";
}

void CodeFormatTest::c51() {
    QFETCH(CodeFormat, format);
    QFETCH(QString, table);
    const QString text = formattedCodeText(kHex, format);
    QCOMPARE(formattedC51(text, format), table);
    // Converting the table again leaves it as it is.
    QCOMPARE(formattedC51(table, format), table);
}

void CodeFormatTest::binary_data() {
    QTest::addColumn<CodeFormat>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("default") << CodeFormat{} << QByteArray::fromHex("0180f03c0a");
    QTest::newRow("lsb first") << fmt(true, false) << QByteArray::fromHex("80010f3c50");
    QTest::newRow("inverted") << fmt(false, true) << QByteArray::fromHex("fe7f0fc3f5");
    QTest::newRow("both") << fmt(true, true) << QByteArray::fromHex("7ffef0c3af");
}

void CodeFormatTest::binary() {
    QFETCH(CodeFormat, format);
    QFETCH(QByteArray, bytes);
    QCOMPARE(exportBytes(kHex, format), bytes);
    QCOMPARE(displayBytes(bytes, format), QByteArray::fromHex(kHex.toLatin1()));
}

// With the options at their defaults the text is today's, byte for byte, for every length.
void CodeFormatTest::defaultsAreTodaysText() {
    QString hex;
    for (int n = 0; n < 70; ++n) {
        hex += QStringLiteral("%1").arg((n * 37 + 11) % 256, 2, 16, QLatin1Char('0'));
        QCOMPARE(formattedCodeText(hex, CodeFormat{}), dbTextFromHex(hex));
        QCOMPARE(formattedC51(dbTextFromHex(hex), CodeFormat{}),
                 c51FromCodeText(dbTextFromHex(hex)));
    }
}

void CodeFormatTest::readBack_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("the code box's db text")
        << "db 00h,0ffh,0ah,0a0h,01h,02h,03h,04h\r\ndb 05h,06h,07h,08h,10h"
        << QByteArray::fromHex("00ff0aa0010203040506070810");
    QTest::newRow("the code box's C51 table")
        << "unsigned char code tab[]={\r\n0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,\r\n"
           "0x08,0x09};  "
        << QByteArray::fromHex("00010203040506070809");
    QTest::newRow("upper case, label, comments, LF")
        << "; logo\nTAB: DB 0FFH, 12H ; first\n\n     DB 7,255\n"
        << QByteArray::fromHex("ff1207ff");
    QTest::newRow("SDCC table with const, comments and a size")
        << "/* made by hand */\nconst unsigned char __code logo[4] = { // four\n"
           "  0x0F, 0xf0, /* two */ 10,\n  0x00 };\n"
        << QByteArray::fromHex("0ff00a00");
    QTest::newRow("table on one line")
        << "unsigned char code t[]={0x01,0x02};" << QByteArray::fromHex("0102");
    QTest::newRow("comment across lines")
        << "db 01h /* still\nin the comment */\ndb 02h" << QByteArray::fromHex("0102");
    QTest::newRow("CR line ends") << "db 01h\rdb 02h" << QByteArray::fromHex("0102");
}

void CodeFormatTest::readBack() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const TableRead r = readTable(text);
    QVERIFY2(
        r.ok(),
        qPrintable(
            QStringLiteral("error %1 on line %2: %3").arg(int(r.error)).arg(r.line).arg(r.item)));
    QCOMPARE(r.bytes, bytes);
}

// What the reader reports: the code, the line and the offending item. The words around them
// are the window's and the command line's (tests/ui/tst_windowwords, tests/app/tst_cli_words).
void CodeFormatTest::readErrors_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("item");
    QTest::newRow("no number") << "db 01h,02h\r\ndb 03h,zz,04h" << int(TableError::BadItem) << 2
                               << "zz";
    QTest::newRow("an instruction")
        << "db 01h\n\nmov a,#1" << int(TableError::BadLine) << 3 << "mov a,#1";
    QTest::newRow("above 255") << "db 01h,100h" << int(TableError::OutOfRange) << 1 << "100h";
    QTest::newRow("empty item") << "db 01h,,02h" << int(TableError::BadItem) << 1 << "";
    QTest::newRow("hex item starting with a letter")
        << "db ffh" << int(TableError::BadItem) << 1 << "ffh";
    QTest::newRow("table not closed")
        << "\nunsigned char code tab[]={\n0x01," << int(TableError::Unclosed) << 2 << "";
    QTest::newRow("text after the table")
        << "unsigned char code tab[]={0x01};\nint x" << int(TableError::AfterTable) << 2 << "int x";
    QTest::newRow("db inside a table")
        << "unsigned char code tab[]={\ndb 01h\n};" << int(TableError::BadItem) << 2 << "db 01h";
    // A wrong file's long line is shown by its start only.
    QTest::newRow("long line") << QString(100000, u'd') << int(TableError::BadLine) << 1
                               << QString(60, u'd') + u"…"_qs;
    QTest::newRow("long item, a pair not split")
        << u"db 01h,"_qs + QString(59, u'x') + u"😀😀"_qs << int(TableError::BadItem) << 1
        << QString(59, u'x') + u"…"_qs;
    QTest::newRow("nothing") << "  \r\n; only a comment" << int(TableError::Empty) << 0 << "";
}

void CodeFormatTest::readErrors() {
    QFETCH(QString, text);
    QFETCH(int, error);
    QFETCH(int, line);
    QFETCH(QString, item);
    const TableRead r = readTable(text);
    QCOMPARE(int(r.error), error);
    QCOMPARE(r.line, line);
    QCOMPARE(r.item, item);
    QVERIFY(r.bytes.isEmpty());
}

// Whatever the options, the text read back under the same options gives the display's bytes.
void CodeFormatTest::roundTrip_data() {
    QTest::addColumn<CodeFormat>("format");
    QTest::newRow("default") << CodeFormat{};
    QTest::newRow("lsb first") << fmt(true, false, 3);
    QTest::newRow("inverted") << fmt(false, true, 16);
    QTest::newRow("both, SDCC") << fmt(true, true, 5, QStringLiteral("pic"), true);
}

void CodeFormatTest::roundTrip() {
    QFETCH(CodeFormat, format);
    QString hex;
    for (int n = 0; n < 130; ++n)
        hex += QStringLiteral("%1").arg((n * 53 + 7) % 256, 2, 16, QLatin1Char('0'));
    const QString text = formattedCodeText(hex, format);
    for (const QString& shown : {text, formattedC51(text, format)}) {
        const TableRead r = readTable(shown);
        QVERIFY(r.ok());
        QCOMPARE(hexOfBytes(displayBytes(r.bytes, format)), hex);
    }
}

// One rule for the window and the command line: names a C51 compiler would refuse never pass.
void CodeFormatTest::arrayNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("problem");
    const auto none = int(ArrayNameProblem::None);
    const auto keyword = int(ArrayNameProblem::Keyword);
    const auto reserved = int(ArrayNameProblem::Reserved);
    QTest::newRow("tab") << "tab" << none;
    QTest::newRow("63 characters") << QString(63, QLatin1Char('a')) << none;
    QTest::newRow("64 characters")
        << QString(64, QLatin1Char('a')) << int(ArrayNameProblem::TooLong);
    QTest::newRow("underscore, small letter") << "_logo" << none;
    QTest::newRow("a keyword's capitals") << "INT" << none;
    QTest::newRow("a keyword with more") << "code1" << none;
    QTest::newRow("empty") << "" << int(ArrayNameProblem::Empty);
    QTest::newRow("digit first") << "1x" << int(ArrayNameProblem::StartsWithDigit);
    QTest::newRow("space") << "a b" << int(ArrayNameProblem::BadCharacter);
    QTest::newRow("ideograph") << "字模" << int(ArrayNameProblem::BadCharacter);
    for (const char* w : {"int", "char", "sizeof", "code", "data", "xdata", "idata", "bit", "sbit",
                          "sfr", "interrupt", "using", "at", "_at_", "bool", "SDCC"})
        QTest::newRow(w) << QString::fromLatin1(w) << keyword;
    for (const char* w : {"__code", "__data", "__xdata", "__sfr", "__bit", "__at", "__asm",
                          "__SDCC", "_Bool", "__C51__"})
        QTest::newRow(w) << QString::fromLatin1(w) << reserved;
}

void CodeFormatTest::arrayNames() {
    QFETCH(QString, name);
    QFETCH(int, problem);
    QCOMPARE(int(arrayNameProblem(name)), problem);
    QCOMPARE(isValidArrayName(name), problem == int(ArrayNameProblem::None));
    QCOMPARE(arrayNameMessage(name).isEmpty(), problem == int(ArrayNameProblem::None));
    QCOMPARE(arrayNameMessageEnglish(name).isEmpty(), problem == int(ArrayNameProblem::None));
    // A refused name never reaches a table.
    CodeFormat f;
    f.arrayName = name;
    QVERIFY(formattedC51(QStringLiteral("db 01h"), f)
                .contains(problem == int(ArrayNameProblem::None) ? name + QStringLiteral("[]")
                                                                 : QStringLiteral(" tab[]")));
}

QTEST_GUILESS_MAIN(CodeFormatTest)
#include "tst_codeformat.moc"
