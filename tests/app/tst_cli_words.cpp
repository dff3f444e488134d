// The command line's words for what the library reports as codes and figures.
#include "app/cli/firmwarewords.h"
#include "app/cli/fonttablewords.h"
#include "app/cli/patternwords.h"
#include "app/cli/picturewords.h"
#include "app/cli/serialwords.h"
#include "app/cli/simulatorwords.h"
#include "app/cli/tablewords.h"
#include "codegen/tableread.h"
#include "files/patternformat.h"
#include "fonttable/fonttable.h"
#include "hex/firmwarechecks.h"
#include "hex/intelhex.h"
#include "render/picture.h"
#include "serial/sender.h"
#include "sim/simulation.h"

#include <QtTest>

using namespace led;

class CliWordsTest : public QObject {
    Q_OBJECT
  private slots:
    void tables_data();
    void tables();
    void tablesOfAFile();
    void pictures_data();
    void pictures();
    void patterns_data();
    void patterns();
    void sending_data();
    void sending();
    void terminals_data();
    void terminals();
    void firmwareBuilt_data();
    void firmwareBuilt();
    void fontTables_data();
    void fontTables();
    void simulatorWarnings_data();
    void simulatorWarnings();
    void countsOfOne_data();
    void countsOfOne();
};

// The reason alone: the caller names the file and the line.
void CliWordsTest::tables_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("no number") << "db 01h,02h\r\ndb 03h,zz,04h"
                               << "not a number: zz";
    QTest::newRow("an instruction") << "db 01h\n\nmov a,#1"
                                    << "neither a db line nor a line of a C table: mov a,#1";
    QTest::newRow("above 255") << "db 01h,100h"
                               << "100h (256) does not fit in a byte (0 to 255)";
    QTest::newRow("above 255, decimal") << "db 256"
                                        << "256 does not fit in a byte (0 to 255)";
    QTest::newRow("an empty array") << "unsigned char tab[]={};"
                                    << "the array tab holds no numbers";
    QTest::newRow("one number") << "{0x55}"
                                << "a single number is no table: 0x55";
    QTest::newRow("a hex string") << "00ff10aa"
                                  << "hex digits run together are no table: 00ff10aa; a table "
                                     "puts commas between its numbers (0x00,0xff,...)";
    QTest::newRow("ints") << "unsigned int t[]={1};"
                          << "the array t holds unsigned int, not bytes";
    QTest::newRow("several") << "char a[]={1,2};\nchar b[]={3,4};"
                             << "the text holds several tables; choose one with --array NAME "
                                "or --array NUMBER";
    QTest::newRow("table not closed") << "\nunsigned char code tab[]={\n0x01,"
                                      << "the C table has no closing \"};\"";
    QTest::newRow("text after the table") << "unsigned char code tab[]={0x01};\nint x"
                                          << "text after the end of the table: int x";
    QTest::newRow("long item, a pair not split")
        << u"db 01h,"_qs + QString(59, u'x') + u"😀😀"_qs
        << u"not a number: "_qs + QString(59, u'x') + u"…"_qs;
    QTest::newRow("nothing") << "  \r\n; only a comment"
                             << "no data: expected db lines or a C51 table";
    QTest::newRow("read") << "db 01h"
                          << "";
}

void CliWordsTest::tables() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(cli::tableErrorText(readTable(text)), message);
}

// A file's tables as a list and a failure name them, the names of their glyphs and what was
// left out.
void CliWordsTest::tablesOfAFile() {
    const QString text = u"char F8X16[][2] = {1,2, // A 0\n 3,4};\n"
                         "int sizes[] = {1};\nchar glyphs[] = {300};\n"
                         "5,6, // 欢\n7,8, // 迎\n"_qs;
    const TableRead r = readTable(text);
    QCOMPARE(r.tables.size(), 2);
    QCOMPARE(cli::tableTitle(r.tables[0]), u"F8X16 (line 1, 4 bytes)"_qs);
    QCOMPARE(cli::tableTitle(r.tables[1]), u"the table at line 5 (4 bytes)"_qs);
    QCOMPARE(cli::tableFailureText(u"f.h"_qs, r),
             u"f.h: the text holds several tables; choose one with --array NAME or --array "
             "NUMBER; it holds 1. F8X16 (line 1, 4 bytes), 2. the table at line 5 (4 bytes)"_qs);
    QCOMPARE(cli::glyphNamesText(r.tables[0]), u"1 glyph named in the table, 2 bytes each: A"_qs);
    QCOMPARE(cli::glyphNamesText(r.tables[1]),
             u"2 glyphs named in the table, 2 bytes each: 欢 迎"_qs);
    QCOMPARE(r.unread.size(), 2);
    QCOMPARE(cli::unreadTableNote(r.unread[1]),
             u"array glyphs (line 4) is left out: 300 does not fit in a byte (0 to 255)"_qs);
    const TableRead picked = readTable(text, u"F8x16x"_qs);
    QCOMPARE(cli::tableFailureText(u"f.h"_qs, picked),
             u"f.h: no table F8x16x; it holds 1. F8X16 (line 1, 4 bytes), 2. the table at "
             "line 5 (4 bytes)"_qs);
    const TableRead item = readTable(text, u"glyphs"_qs);
    QCOMPARE(cli::tableFailureText(u"f.h"_qs, item),
             u"f.h:4: 300 does not fit in a byte (0 to 255)"_qs);
}

void CliWordsTest::pictures_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("error");
    QTest::addColumn<qint64>("fileBytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("decoderSays");
    QTest::addColumn<QString>("message");
    const int missing = int(PictureError::Missing), notPicture = int(PictureError::NotPicture),
              damaged = int(PictureError::Damaged), tooLarge = int(PictureError::TooLarge),
              implausible = int(PictureError::Implausible);
    QTest::newRow("missing") << "p.gif" << missing << qint64(-1) << QSize() << QString()
                             << "cannot open picture p.gif: no such file, or it cannot be read";
    QTest::newRow("standard input, not a picture")
        << "-" << notPicture << qint64(4) << QSize() << QString()
        << "cannot open picture standard input: not a BMP, JPG, GIF or PNG picture";
    QTest::newRow("damaged") << "p.gif" << damaged << qint64(40) << QSize(6, 4) << QString()
                             << "cannot open picture p.gif: the file is damaged or cut off";
    QTest::newRow("damaged, the decoder's reason")
        << "p.png" << damaged << qint64(40) << QSize(6, 4) << "IHDR: CRC error"
        << "cannot open picture p.png: the file is damaged or cut off (IHDR: CRC error)";
    QTest::newRow("too many pixels")
        << "p.bmp" << tooLarge << qint64(58) << QSize(65001, 1) << QString()
        << "cannot open picture p.bmp: it is 65001 x 1 pixels; the limit is 65000 pixels a side "
           "and 48000000 pixels in all";
    QTest::newRow("too many bytes")
        << "p.bmp" << tooLarge << qint64(192000001) << QSize() << QString()
        << "cannot open picture p.bmp: the file is larger than the limit of 192000000 bytes";
    QTest::newRow("implausible")
        << "p.gif" << implausible << qint64(36) << QSize(8000, 6000) << QString()
        << "cannot open picture p.gif: it claims 8000 x 6000 pixels, more than its 36 bytes can "
           "hold";
    QTest::newRow("read") << "p.gif" << int(PictureError::None) << qint64(40) << QSize(6, 4)
                          << QString() << QString();
}

void CliWordsTest::pictures() {
    QFETCH(QString, path);
    QFETCH(int, error);
    QFETCH(qint64, fileBytes);
    QFETCH(QSize, size);
    QFETCH(QString, decoderSays);
    QFETCH(QString, message);
    PictureLoad r;
    r.path = path;
    r.error = PictureError(error);
    r.fileBytes = fileBytes;
    r.size = size;
    r.decoderSays = decoderSays;
    QCOMPARE(cli::pictureRefusalText(r), message);
}

void CliWordsTest::patterns_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("error");
    QTest::addColumn<qint64>("figure");
    QTest::addColumn<QString>("message");
    QTest::newRow("malformed") << "p.led" << int(PatternError::Malformed) << qint64(-1)
                               << "cannot read pattern file p.led: not a pattern file, or it is "
                                  "damaged";
    QTest::newRow("not text, standard input")
        << "-" << int(PatternError::NotText) << qint64(12)
        << "cannot read pattern file standard input: the bytes at offset 12 are not GBK text";
    QTest::newRow("too large") << "p.led" << int(PatternError::TooLarge) << qint64(4194305)
                               << "pattern file p.led is 4194305 bytes; the limit is 4194304 "
                                  "bytes";
    QTest::newRow("none") << "p.led" << int(PatternError::None) << qint64(-1) << QString();
}

void CliWordsTest::patterns() {
    QFETCH(QString, path);
    QFETCH(int, error);
    QFETCH(qint64, figure);
    QFETCH(QString, message);
    QCOMPARE(cli::patternIssueText(path, PatternIssue{PatternError(error), figure}), message);
}

void CliWordsTest::sending_data() {
    QTest::addColumn<serial::SendResult>("result");
    QTest::addColumn<QString>("message");
    using serial::SendReason;
    using serial::SendStep;
    const auto failed = [](SendStep step, SendReason reason, const QString& label,
                           const QString& device) {
        serial::SendResult r;
        r.step = step;
        r.reason = reason;
        r.portLabel = label;
        r.device = device;
        return r;
    };
    // A port given by its device is named once.
    QTest::newRow("not a serial port")
        << failed(SendStep::Open, SendReason::NotSerialPort, u"/dev/null"_qs, u"/dev/null"_qs)
        << u"cannot open /dev/null: not a serial port"_qs;
    QTest::newRow("port and device")
        << failed(SendStep::Open, SendReason::InUse, u"COM 2"_qs, u"/dev/ttyUSB0"_qs)
        << u"cannot open COM 2 (/dev/ttyUSB0): the port is in use by another program"_qs;
    serial::SendResult r = failed(SendStep::Baud, SendReason::None, u"/dev/ttyS1"_qs, QString());
    r.baudText = u"fast"_qs;
    QTest::newRow("bad baud rate")
        << r << u"bad baud rate: fast (a whole number from 300 to 4000000, such as 9600)"_qs;
    r = failed(SendStep::Open, SendReason::Terminal, u"/dev/tty"_qs, u"/dev/tty"_qs);
    r.deviceProblem = serial::DeviceProblem::OwnTerminal;
    QTest::newRow("own terminal")
        << r
        << u"cannot open /dev/tty: it is the terminal this program runs in, not a serial port"_qs;
    r = failed(SendStep::Send, SendReason::NotAllWritten, u"/dev/pts/7"_qs, u"/dev/pts/7"_qs);
    r.bytesSent = 4096;
    r.bytesTotal = 3588 * 2;
    r.timeLimitMs = 1624;
    QTest::newRow("device takes nothing more")
        << r
        << u"sending to /dev/pts/7 failed: the device did not take every byte within 1.6 s; "
           "4096 of 7176 bytes sent"_qs;
    r = failed(SendStep::Send, SendReason::Gone, u"COM 3"_qs, u"/dev/pts/7"_qs);
    r.bytesSent = 2304;
    r.bytesTotal = 20000;
    QTest::newRow("device gone mid-frame")
        << r
        << u"sending to COM 3 (/dev/pts/7) failed: the device is gone or cannot be "
           "written; 2304 of 20000 bytes sent"_qs;
    r = failed(SendStep::SetUp, SendReason::BaudNotTaken, u"/dev/pts/7"_qs, u"/dev/pts/7"_qs);
    r.baud = 7;
    QTest::newRow("baud not taken")
        << r << u"cannot set up /dev/pts/7: the port does not take 7 baud"_qs;
    r = failed(SendStep::Open, SendReason::SystemError, u"/dev/pts/7"_qs, u"/dev/pts/7"_qs);
    r.systemError = 40;
    r.systemSays = u"Too many levels of symbolic links"_qs;
    QTest::newRow("system error") << r << u"cannot open /dev/pts/7: system error 40"_qs;
    r = failed(SendStep::Drain, SendReason::DrainTimedOut, u"/dev/ttyUSB0"_qs, u"/dev/ttyUSB0"_qs);
    r.timeLimitMs = 240200;
    QTest::newRow("drain timed out")
        << r
        << u"waiting for /dev/ttyUSB0 to send everything failed: the port did not send its data "
           "within 241 s"_qs;
    serial::SendResult sent;
    sent.ok = true;
    QTest::newRow("sent") << sent << QString();
}

void CliWordsTest::sending() {
    QFETCH(serial::SendResult, result);
    QFETCH(QString, message);
    QCOMPARE(cli::sendFailureText(result), message);
}

void CliWordsTest::terminals_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<serial::DeviceProblem>("problem");
    QTest::addColumn<QString>("message");
    using enum serial::DeviceProblem;
    QTest::newRow("virtual console")
        << u"/dev/tty0"_qs << VirtualConsole
        << u"/dev/tty0 is a virtual console (a text screen of this machine), not a serial port"_qs;
    QTest::newRow("screen contents")
        << u"/dev/vcsa1"_qs << ConsoleMemory
        << u"/dev/vcsa1 is the contents of a virtual console's screen, not a serial port"_qs;
    QTest::newRow("own terminal") << u"/dev/tty"_qs << OwnTerminal
                                  << u"/dev/tty is the terminal this program runs in, not a "
                                     "serial port"_qs;
    QTest::newRow("system console") << u"/dev/ttyS0"_qs << SystemConsole
                                    << u"/dev/ttyS0 is the system console, not a serial port"_qs;
    QTest::newRow("a port") << u"/dev/ttyUSB0"_qs << None << QString();
}

void CliWordsTest::terminals() {
    QFETCH(QString, path);
    QFETCH(serial::DeviceProblem, problem);
    QFETCH(QString, message);
    QCOMPARE(cli::deviceProblemText(path, problem), message);
}

void CliWordsTest::firmwareBuilt_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("one byte too many")
        << 2 << 64896
        << "the data (64896 bytes) is too long for a firmware file: at most 64895 bytes fit";
    QTest::newRow("receiving strip")
        << 4 << 64000
        << "the data (64000 bytes) is too long for a firmware file: at most 63487 bytes fit";
    QTest::newRow("no template") << 7 << 0 << "there is no firmware template for display kind 7";
    QTest::newRow("built") << 2 << 64895 << "";
}

void CliWordsTest::firmwareBuilt() {
    QFETCH(int, kind);
    QFETCH(int, bytes);
    QFETCH(QString, message);
    const HexBuild b = buildFirmwareHex(firmwareKindAt(kind), QString(2 * bytes, u'1'));
    QCOMPARE(cli::hexBuildErrorText(b), message);
}

// The figures are the settings as asked and the characters the face lacks.
void CliWordsTest::fontTables_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("cellWidth");
    QTest::addColumn<int>("cellHeight");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("message");
    const QString sharp = u"WenQuanYi Zen Hei Sharp"_qs;
    const auto e = [](FontTableError x) { return int(x); };
    QTest::newRow("empty") << e(FontTableError::NoCharacters) << sharp << 16 << 16 << 16
                           << QString() << "no characters to put in the table";
    QTest::newRow("size 7") << e(FontTableError::SizeOutOfRange) << sharp << 7 << 16 << 16
                            << QString() << "the size must be 8 to 64 dots, not 7";
    QTest::newRow("size 65") << e(FontTableError::SizeOutOfRange) << sharp << 65 << 16 << 16
                             << QString() << "the size must be 8 to 64 dots, not 65";
    QTest::newRow("cell") << e(FontTableError::CellOutOfRange) << sharp << 16 << 0 << 129
                          << QString() << "the cell must be 1 to 128 dots each way, not 0x129";
    QTest::newRow("no such face") << e(FontTableError::FaceNotInstalled) << "No Such Face" << 16
                                  << 16 << 16 << QString() << "font not installed: No Such Face";
    QTest::newRow("lacking") << e(FontTableError::MissingCharacters) << sharp << 16 << 16 << 16
                             << u"😀\u0E01"_qs
                             << u"the font WenQuanYi Zen Hei Sharp has no glyph for 2 of the "
                                "characters: 😀 U+1F600, ก U+0E01"_qs;
    QTest::newRow("overview") << e(FontTableError::OverviewTooLarge) << sharp << 64 << 128 << 128
                              << QString()
                              << "the overview picture would be 2177 x 70853 dots, which needs "
                                 "about 617 MB; the limit is 65000 dots a side and 48000000 dots "
                                 "in all";
    QTest::newRow("built") << e(FontTableError::None) << sharp << 16 << 16 << 16 << QString()
                           << QString();
}

void CliWordsTest::fontTables() {
    QFETCH(int, error);
    QFETCH(QString, family);
    QFETCH(int, size);
    QFETCH(int, cellWidth);
    QFETCH(int, cellHeight);
    QFETCH(QString, missing);
    QFETCH(QString, message);
    FontTableSpec spec;
    spec.family = family;
    spec.size = size;
    spec.cellWidth = cellWidth;
    spec.cellHeight = cellHeight;
    FontTableResult r;
    r.error = FontTableError(error);
    r.overview = QSize(2177, 70853);
    for (uint c : missing.toUcs4())
        r.missing << char32_t(c);
    QCOMPARE(cli::fontTableErrorText(r, spec), message);
}

// What simulate warns of at speeds the board does not work at, with the figures it runs at.
void CliWordsTest::simulatorWarnings_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("perSecond");
    QTest::addColumn<QString>("message");
    QTest::newRow("kind 0, 5000 rpm")
        << int(sim::DisplayKind::Cylinder) << 5000 / 60.0
        << u"5000 turns a minute is above the firmware's working range (at most about 4954, a "
           "turn of at least 12.11 ms): the sensor edge comes before the window is drawn and "
           "is lost, so a window is drawn every 2 turns only, wraps past a turn and flickers"_qs;
    QTest::newRow("900 rpm")
        << int(sim::DisplayKind::Rotating) << 15.0
        << u"900 turns a minute is outside the firmware's working range (916 to 1395): Timer 0 "
           "overflows, the 128 slots crowd into part of the turn and the last one stays lit "
           "for the rest"_qs;
    QTest::newRow("1500 rpm")
        << int(sim::DisplayKind::Rotating) << 25.0
        << u"1500 turns a minute is outside the firmware's working range (916 to 1395): the last "
           "slot leaves no time to prepare the next turn, slot 0 comes later turn by turn and "
           "the picture drifts"_qs;
    QTest::newRow("40 sweeps")
        << int(sim::DisplayKind::Waving) << 40.0
        << u"40 sweeps a second is beyond a hand (2 to 8 are usual); shown only to see what each "
           "sweep draws"_qs;
    QTest::newRow("12.6 sweeps")
        << int(sim::DisplayKind::Waving) << 12.6
        << u"13 sweeps a second is beyond a hand (2 to 8 are usual); shown only to see what each "
           "sweep draws"_qs;
    QTest::newRow("1200 rpm") << int(sim::DisplayKind::Rotating) << 20.0 << u""_qs;
}

void CliWordsTest::simulatorWarnings() {
    QFETCH(int, kind);
    QFETCH(double, perSecond);
    QFETCH(QString, message);
    sim::SimSettings s;
    s.kind = sim::DisplayKind(kind);
    s.turnsPerSecond = s.sweepsPerSecond = perSecond;
    const sim::Simulation simulation(u"00ff"_qs, s);
    QCOMPARE(cli::simWarningText(simulation.warning()), message);
}

// A count of one takes the singular, in every message that counts: "1 column", not "1 columns".
void CliWordsTest::countsOfOne_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    const auto warning = [](FirmwareIssue issue, int figure, int limit) {
        return cli::firmwareWarningText(FirmwareWarning{issue, figure, limit});
    };
    using enum FirmwareIssue;
    QTest::newRow("one column in a window")
        << warning(Kind0UnderOneWindow, 1, 64)
        << "the content has 1 column, fewer than the 64 of one window: it will stand still, "
           "with dark columns after it";
    QTest::newRow("two columns in a window")
        << warning(Kind0UnderOneWindow, 2, 64)
        << "the content has 2 columns, fewer than the 64 of one window: it will stand still, "
           "with dark columns after it";
    QTest::newRow("one column of a turn")
        << warning(Kind1UnderOneTurn, 1, 128)
        << "the content has 1 column, fewer than the 128 of one turn: it will repeat around the "
           "disc";
    QTest::newRow("bands") << warning(StripOver4kChip, 401, 400)
                           << "the content has 401 bands of 8 columns; an AT89C51 (4 KB) holds "
                              "400: use an 8 KB chip such as an 89C52";
    sim::SimWarning w;
    w.issue = sim::SimIssue::CylinderTooFast;
    w.rpm = 5000;
    w.highestRpm = 4954;
    w.readyMs = 12.11;
    w.turnsPerWindow = 1;
    QTest::newRow("every turn") << cli::simWarningText(w)
                                << "5000 turns a minute is above the firmware's working range "
                                   "(at most about 4954, a turn of at least 12.11 ms): the "
                                   "sensor edge comes before the window is drawn and is lost, "
                                   "so a window is drawn every 1 turn only, wraps past a turn "
                                   "and flickers";
}

void CliWordsTest::countsOfOne() {
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(message, expected);
}

QTEST_GUILESS_MAIN(CliWordsTest)
#include "tst_cli_words.moc"
