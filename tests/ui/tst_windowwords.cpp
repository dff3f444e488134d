// The window's words for what the library reports as codes and figures.
#include "codegen/tableread.h"
#include "files/patternformat.h"
#include "fonttable/fonttable.h"
#include "hex/hexfile.h"
#include "hex/intelhex.h"
#include "render/picture.h"
#include "serial/ports.h"
#include "serial/sender.h"
#include "sim/simulation.h"
#include "ui/firmwarewords.h"
#include "ui/fonttablewords.h"
#include "ui/patternwords.h"
#include "ui/picturewords.h"
#include "ui/serialwords.h"
#include "ui/simulatorwords.h"
#include "ui/tablewords.h"

#include <QDir>

#include <QtTest>

using namespace led;

class WindowWordsTest : public QObject {
    Q_OBJECT
  private slots:
    void tables_data();
    void tables();
    void tableList();
    void picturesOpened_data();
    void picturesOpened();
    void pictureFigures_data();
    void pictureFigures();
    void patterns_data();
    void patterns();
    void sending_data();
    void sending();
    void terminals_data();
    void terminals();
    void portNumbers_data();
    void portNumbers();
    void firmwareBuilt_data();
    void firmwareBuilt();
    void firmwareWritten_data();
    void firmwareWritten();
    void firmwareData_data();
    void firmwareData();
    void fontTables_data();
    void fontTables();
    void simulatorWarnings_data();
    void simulatorWarnings();
};

void WindowWordsTest::tables_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("no number") << "db 01h,02h\r\ndb 03h,zz,04h"
                               << "代码表第2行有误：无法识别的数据“zz”。";
    QTest::newRow("an instruction") << "db 01h\n\nmov a,#1"
                                    << "代码表第3行有误：不是db数据行，也不是C51数组的一行：“mov "
                                       "a,#1”。";
    QTest::newRow("above 255") << "db 01h,100h"
                               << "代码表第1行有误：数据“100h”（256）超过了一个字节（0～255）。";
    QTest::newRow("above 255, decimal") << "db 256"
                                        << "代码表第1行有误：数据“256”超过了一个字节（0～255）。";
    QTest::newRow("an empty array") << "unsigned char tab[]={};"
                                    << "代码表第1行有误：数组“tab”里没有数据。";
    QTest::newRow("one number") << "{0x55}"
                                << "代码表第1行有误：只有一个数“0x55”，不成代码表。";
    QTest::newRow("a hex string") << "00ff10aa"
                                  << "代码表第1行有误：“00ff10aa”是连写在一起的十六进制数字，"
                                     "不是代码表：数与数之间要用逗号隔开（如0x00,0xff）。";
    QTest::newRow("ints") << "unsigned int t[]={1};"
                          << "代码表第1行有误：数组“t”的数据是unsigned int，不是字节。";
    QTest::newRow("empty item") << "db 01h,,02h"
                                << "代码表第1行有误：无法识别的数据“”。";
    QTest::newRow("hex item starting with a letter") << "db ffh"
                                                     << "代码表第1行有误：无法识别的数据“ffh”。";
    QTest::newRow("table not closed") << "\nunsigned char code tab[]={\n0x01,"
                                      << "代码表第2行有误：C51数组缺少结尾的“};”。";
    QTest::newRow("text after the table") << "unsigned char code tab[]={0x01};\nint x"
                                          << "代码表第2行有误：数组结束后还有内容“int x”。";
    QTest::newRow("db inside a table") << "unsigned char code tab[]={\ndb 01h\n};"
                                       << "代码表第2行有误：无法识别的数据“db 01h”。";
    QTest::newRow("long line") << QString(100000, u'd')
                               << u"代码表第1行有误：不是db数据行，也不是C51数组的一行：“"_qs +
                                      QString(60, u'd') + u"…”。"_qs;
    QTest::newRow("long item, a pair not split")
        << u"db 01h,"_qs + QString(59, u'x') + u"😀😀"_qs
        << u"代码表第1行有误：无法识别的数据“"_qs + QString(59, u'x') + u"…”。"_qs;
    QTest::newRow("nothing") << "  \r\n; only a comment"
                             << "没有找到任何数据。代码表应为db数据行或C51数组。";
    QTest::newRow("read") << "db 01h"
                          << "";
}

void WindowWordsTest::tables() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(tableErrorText(readTable(text)), message);
}

// The list the window offers when a text holds several tables.
void WindowWordsTest::tableList() {
    const TableRead r = readTable(u"char Hzk[]={1,2};\n\ndb 3,4"_qs);
    QCOMPARE(int(r.error), int(TableError::SeveralTables));
    QCOMPARE(tableErrorText(r), u"代码表有误：里面有好几个数组，没有选定读哪一个。"_qs);
    QCOMPARE(chooseTableQuestion(r.tables.size()), u"剪贴板里有 2 个代码表，要读入哪一个？"_qs);
    QCOMPARE(tableCaption(r.tables[0]), u"Hzk（第 1 行，2 字节）"_qs);
    QCOMPARE(tableCaption(r.tables[1]), u"第 3 行起的代码表（2 字节）"_qs);
}

void WindowWordsTest::picturesOpened_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    const QString fixtures = QStringLiteral(LEDDOT_RENDER_FIXTURES "/");
    QTest::newRow("text named .gif")
        << fixtures + u"broken.gif"_qs << QStringLiteral("不是可以识别的BMP、JPG、GIF或PNG图片。");
    QTest::newRow("missing file") << fixtures + u"no-such-picture.bmp"_qs
                                  << QStringLiteral("文件不存在或无法读取。");
    QTest::newRow("a folder") << fixtures << QStringLiteral("文件不存在或无法读取。");
    QTest::newRow("cut off") << fixtures + u"cut.bmp"_qs
                             << QStringLiteral("图片文件不完整或者已经损坏。");
    QTest::newRow("read") << fixtures + u"sample.bmp"_qs << QString();
}

void WindowWordsTest::picturesOpened() {
    QFETCH(QString, path);
    QFETCH(QString, reason);
    const QString said = pictureRefusalText(openPicture(path));
    if (reason.isEmpty())
        QCOMPARE(said, QString());
    else
        QCOMPARE(
            said,
            QStringLiteral("无法打开图片文件“%1”：%2").arg(QDir::toNativeSeparators(path), reason));
}

void WindowWordsTest::pictureFigures_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<qint64>("fileBytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("systemSays");
    QTest::addColumn<QString>("reason");
    QTest::newRow("too many pixels")
        << int(PictureError::TooLarge) << qint64(58) << QSize(65001, 1) << QString()
        << "图片有 65001 × 1 像素，超过上限：宽和高各不超过 65000 像素，总共不超过 48000000 像素。";
    QTest::newRow("too many bytes")
        << int(PictureError::TooLarge) << qint64(192000001) << QSize() << QString()
        << "文件有 192000001 字节，超过图片文件 192000000 字节的上限。";
    QTest::newRow("implausible")
        << int(PictureError::Implausible) << qint64(36) << QSize(8000, 6000) << QString()
        << "图片声称有 8000 × 6000 像素，但文件只有 36 字节，装不下这么大的图片。";
    QTest::newRow("the system's reason")
        << int(PictureError::Missing) << qint64(-1) << QSize() << "Permission denied"
        << "Permission denied";
}

void WindowWordsTest::pictureFigures() {
    QFETCH(int, error);
    QFETCH(qint64, fileBytes);
    QFETCH(QSize, size);
    QFETCH(QString, systemSays);
    QFETCH(QString, reason);
    PictureLoad r;
    r.error = PictureError(error);
    r.path = QStringLiteral("/tmp/a b/p.gif");
    r.fileBytes = fileBytes;
    r.size = size;
    r.systemSays = systemSays;
    QCOMPARE(pictureRefusalText(r), u"无法打开图片文件“/tmp/a b/p.gif”："_qs + reason);
}

void WindowWordsTest::patterns_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<qint64>("figure");
    QTest::addColumn<QString>("systemSays");
    QTest::addColumn<QString>("message");
    const auto row = [](const char* name, PatternError e, qint64 figure, const QString& says,
                        const QString& message) {
        QTest::newRow(name) << int(e) << figure << says << message;
    };
    const QString path = QStringLiteral("/tmp/图案/p.led");
    row("cannot open", PatternError::CannotOpen, -1, u"No such file or directory"_qs,
        u"无法打开文件 "_qs + path + u"：No such file or directory"_qs);
    row("cannot read", PatternError::CannotRead, -1, u"Input/output error"_qs,
        u"无法读取文件 "_qs + path + u"：Input/output error"_qs);
    row("too large", PatternError::TooLarge, 4194305, QString(),
        u"文件有 4194305 字节，超过 4194304 字节（4 MiB），不是图案文件，无法打开。"_qs);
    row("too large, size not known", PatternError::TooLarge, -1, QString(),
        u"文件超过 4194304 字节（4 MiB），不是图案文件，无法打开。"_qs);
    row("malformed", PatternError::Malformed, -1, QString(), u"文件格式不对或者文件已经损坏！"_qs);
    row("not text", PatternError::NotText, 12, QString(),
        u"文件格式不对或者文件已经损坏！\r\r偏移 12 字节处（从 0 数起）的内容不是有效的文字编码。"_qs);
    row("segment splits", PatternError::SegmentSplits, 4, QString(),
        u"段4的文字含有“|”或双引号，无法保存到文件，请先修改。"_qs);
    row("segment unencodable", PatternError::SegmentUnencodable, 6, QString(),
        u"段6的文字含有无法保存的字符，请先修改。"_qs);
    row("code unstorable", PatternError::CodeUnstorable, -1, QString(),
        u"代码中含有无法保存的字符，无法保存到文件。"_qs);
    row("preset invalid", PatternError::PresetInvalid, -1, QString(),
        u"点阵尺寸无效，无法保存到文件。"_qs);
    row("record too long", PatternError::RecordTooLong, 4194400, QString(),
        u"文字太长，文件超过 4 MiB，无法保存。"_qs);
    row("cannot save", PatternError::CannotSave, -1, u"Permission denied"_qs,
        u"无法保存文件 "_qs + path + u"：Permission denied"_qs);
    row("none", PatternError::None, -1, QString(), QString());
}

void WindowWordsTest::patterns() {
    QFETCH(int, error);
    QFETCH(qint64, figure);
    QFETCH(QString, systemSays);
    QFETCH(QString, message);
    const PatternIssue issue{PatternError(error), figure, QStringLiteral("/tmp/图案/p.led"),
                             systemSays};
    QCOMPARE(patternIssueText(issue), message);
}

void WindowWordsTest::sending_data() {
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
    const QString pts = QStringLiteral("/dev/pts/7");
    serial::SendResult r = failed(SendStep::Send, SendReason::Gone, u"COM 3"_qs, pts);
    r.bytesSent = 2304;
    r.bytesTotal = 20000;
    QTest::newRow("device gone mid-frame")
        << r
        << u"向串口 COM 3（/dev/pts/7）发送数据时出错：串口设备已断开或无法写入。"
           "已发出 2304 字节，共 20000 字节。"_qs;
    r = failed(SendStep::Send, SendReason::TimedOut, u"COM 3"_qs, QString());
    r.bytesTotal = 4;
    QTest::newRow("send, no device named")
        << r << u"向串口 COM 3 发送数据时出错：发送超时。已发出 0 字节，共 4 字节。"_qs;
    QTest::newRow("missing device")
        << failed(SendStep::Open, SendReason::NoSuchPort, u"COM 3"_qs,
                  u"/dev/leddot-no-such-port"_qs)
        << u"无法打开串口 COM 3（/dev/leddot-no-such-port）：没有这个串口。"_qs;
    QTest::newRow("no device for the port number")
        << failed(SendStep::Open, SendReason::NoSuchPort, u"COM 9"_qs, QString())
        << u"无法打开串口 COM 9：没有这个串口。"_qs;
    QTest::newRow("not a serial device")
        << failed(SendStep::Open, SendReason::NotSerialPort, u"COM 1"_qs, u"/tmp/x/plain"_qs)
        << u"无法打开串口 COM 1（/tmp/x/plain）：这个设备不是串口。"_qs;
    r = failed(SendStep::Baud, SendReason::None, u"COM 5"_qs, pts);
    r.baudText = u"９６００"_qs;
    QTest::newRow("bad baud rate")
        << r
        << u"无法设置串口 COM 5（/dev/pts/7）：波特率“９６００”无效，请选择或输入 300 到 4000000 "
           "之间的整数（例如 9600）。"_qs;
    r = failed(SendStep::Open, SendReason::Terminal, u"/dev/tty0"_qs, u"/dev/tty0"_qs);
    r.deviceProblem = serial::DeviceProblem::VirtualConsole;
    QTest::newRow("virtual console")
        << r << u"无法打开串口 /dev/tty0：这是本机的虚拟控制台（文字屏幕），不是串口。"_qs;
    r = failed(SendStep::Send, SendReason::NotAllWritten, u"COM 1"_qs, pts);
    r.bytesSent = 4096;
    r.bytesTotal = 7176;
    r.timeLimitMs = 1624;
    QTest::newRow("device takes nothing more")
        << r
        << u"向串口 COM 1（/dev/pts/7）发送数据时出错：发送超时：串口在 1.6 秒内没有收下全部数据，"
           "请检查串口设备。已发出 4096 字节，共 7176 字节。"_qs;
    QTest::newRow("in use") << failed(SendStep::Open, SendReason::InUse, u"COM 2"_qs, pts)
                            << u"无法打开串口 COM 2（/dev/pts/7）：串口正被其他程序占用，请关闭占用"
                               "它的程序后重试。"_qs;
    QTest::newRow("permission denied")
        << failed(SendStep::Open, SendReason::PermissionDenied, u"COM 4"_qs, pts)
        << u"无法打开串口 COM 4（/dev/pts/7）：没有使用这个串口的权限（Linux 用户请把自己加入 "
           "dialout 组，然后重新登录）。"_qs;
    r = failed(SendStep::SetUp, SendReason::BaudNotTaken, u"COM 1"_qs, pts);
    r.baud = 7;
    QTest::newRow("baud not taken")
        << r << u"无法设置串口 COM 1（/dev/pts/7）：这个串口不支持波特率 7。"_qs;
    r = failed(SendStep::Open, SendReason::SystemError, u"COM 1"_qs, pts);
    r.systemError = 40;
    r.systemSays = u"Too many levels of symbolic links"_qs;
    QTest::newRow("system error")
        << r
        << u"无法打开串口 COM 1（/dev/pts/7）：系统错误：Too many levels of symbolic links（错误码 40）。"_qs;
    r = failed(SendStep::Drain, SendReason::DrainTimedOut, u"COM 1"_qs, QString());
    r.timeLimitMs = 240200;
    QTest::newRow("drain timed out")
        << r
        << u"等待串口 COM 1 发送完毕时出错：串口在 241 秒内没有把数据发完，请检查串口设备。"_qs;
    serial::SendResult sent;
    sent.ok = true;
    QTest::newRow("sent") << sent << QString();
}

void WindowWordsTest::sending() {
    QFETCH(serial::SendResult, result);
    QFETCH(QString, message);
    QCOMPARE(sendFailureText(result), message);
}

void WindowWordsTest::terminals_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<serial::DeviceProblem>("problem");
    QTest::addColumn<QString>("message");
    using enum serial::DeviceProblem;
    QTest::newRow("virtual console")
        << u"/dev/tty0"_qs << VirtualConsole
        << u"“/dev/tty0”是本机的虚拟控制台（文字屏幕），不是串口，不能向它发送数据。"_qs;
    QTest::newRow("screen contents")
        << u"/dev/vcs"_qs << ConsoleMemory
        << u"“/dev/vcs”是本机虚拟控制台的屏幕内容，不是串口，不能向它发送数据。"_qs;
    QTest::newRow("own terminal")
        << u"/dev/tty"_qs << OwnTerminal
        << u"“/dev/tty”是本程序所在的终端，不是串口，不能向它发送数据。"_qs;
    QTest::newRow("system console")
        << u"/dev/console"_qs << SystemConsole
        << u"“/dev/console”是本机的系统控制台，不是串口，不能向它发送数据。"_qs;
    QTest::newRow("a port") << u"/dev/ttyUSB0"_qs << None << QString();
}

void WindowWordsTest::terminals() {
    QFETCH(QString, path);
    QFETCH(serial::DeviceProblem, problem);
    QFETCH(QString, message);
    QCOMPARE(deviceProblemText(path, problem), message);
}

// Every refused port box text gets one line that names the port.
void WindowWordsTest::portNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const auto invalid = [](const QString& text) {
        return u"串口号“"_qs + text +
               u"”无效：请选择 COM 1 到 COM 16 之间的串口，或者输入串口设备的路径（例如 "
               u"/dev/ttyUSB0）。"_qs;
    };
    const QString noneChosen = u"没有选择串口：请在“选择串口号”中选择一个串口（COM 1 到 COM "
                               u"16），或者输入串口设备的路径（例如 /dev/ttyUSB0）。"_qs;
    QTest::newRow("empty") << "" << noneChosen;
    QTest::newRow("spaces") << "  " << noneChosen;
    for (const QString& text : {u"COM 17"_qs, u"COM"_qs, u"COM "_qs, u"COM -3"_qs, u"COM 3.0"_qs,
                                u"COM ３"_qs, u"COM 99999999999999999999"_qs, u"COM 1 2"_qs})
        QTest::newRow(qPrintable(text)) << text << invalid(text);
    QTest::newRow("COM 7") << "COM 7"
                           << "";
}

void WindowWordsTest::portNumbers() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    const QString said = portNumberText(serial::parsePortNumber(text));
    QCOMPARE(said, message);
    QVERIFY(!said.contains(u'\n'));
}

// The size and the limit, with where the kind's data starts.
void WindowWordsTest::firmwareBuilt_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("one byte too many") << 2 << 64896
                                       << "显示数据太长：共 64896 字节，HEX文件最多只能容纳 64895 "
                                          "字节（地址 0x0280 至 0xFFFF）。请缩短显示内容。";
    QTest::newRow("far too long") << 2 << 70000
                                  << "显示数据太长：共 70000 字节，HEX文件最多只能容纳 64895 "
                                     "字节（地址 0x0280 至 0xFFFF）。请缩短显示内容。";
    QTest::newRow("receiving strip") << 4 << 64000
                                     << "显示数据太长：共 64000 字节，HEX文件最多只能容纳 63487 "
                                        "字节（地址 0x0800 至 0xFFFF）。请缩短显示内容。";
    QTest::newRow("no template") << 7 << 0 << "没有第 7 类显示屏的固件模板。";
    QTest::newRow("built") << 2 << 64895 << "";
}

void WindowWordsTest::firmwareBuilt() {
    QFETCH(int, kind);
    QFETCH(int, bytes);
    QFETCH(QString, message);
    const HexBuild b = buildFirmwareHex(firmwareKindAt(kind), QString(2 * bytes, u'1'));
    QCOMPARE(hexBuildErrorText(b), message);
}

void WindowWordsTest::firmwareWritten_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("systemSays");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused") << int(HexWriteError::CannotWrite) << "/tmp/no/a.hex"
                             << "No such file or directory"
                             << "无法写入文件“" + QDir::toNativeSeparators(u"/tmp/no/a.hex"_qs) +
                                    "”：No such file or directory";
    QTest::newRow("no name") << int(HexWriteError::NoName) << ""
                             << ""
                             << "无法写入文件“”：没有给出文件名。";
    QTest::newRow("written") << int(HexWriteError::None) << "/tmp/a.hex"
                             << ""
                             << "";
}

void WindowWordsTest::firmwareWritten() {
    QFETCH(int, error);
    QFETCH(QString, path);
    QFETCH(QString, systemSays);
    QFETCH(QString, message);
    QCOMPARE(hexWriteErrorText(HexWriteIssue{HexWriteError(error), path, systemSays}), message);
}

// The firmware data question: where the grid's dots came from, and what each answer burns.
void WindowWordsTest::firmwareData_data() {
    QTest::addColumn<int>("origin");
    QTest::addColumn<bool>("drawnOn");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("message");
    const QString text =
        u"“用内容生成”：用现在的字体和字号（宋体，字号12）重新画出“段2”的文字，再按"
        "“旋转点阵”取点。"_qs;
    const QString grid =
        u"\r\r“用点阵上的图案”：用点阵上现在的图案，按“旋转点阵”的字节顺序生成。\r\r要用哪一种"
        "生成HEX文件？"_qs;
    QTest::newRow("drawn on an empty grid")
        << int(GridOrigin::None) << true << false
        << u"点阵上的图案是直接在点阵上画的，没有从文字或图片取过点。\r\r"_qs + text + grid;
    QTest::newRow("drawn after sampling")
        << int(GridOrigin::Sampled) << true << true
        << u"点阵上的图案是在上次取点之后画的。\r\r“用内容生成”：把打开的图片按“旋转点阵”重新"
           "取点。"_qs +
               grid;
    QTest::newRow("opened file")
        << int(GridOrigin::File) << false << false
        << u"点阵上的图案来自打开的图案文件“small.led”。\r\r"_qs + text +
               u"图案文件不保存字体和字号，画出的文字可能和点阵上的大小不同。"_qs + grid;
    QTest::newRow("opened file, drawn on")
        << int(GridOrigin::File) << true << false
        << u"点阵上的图案来自打开的图案文件“small.led”，打开后又在点阵上画过。\r\r"_qs + text +
               u"图案文件不保存字体和字号，画出的文字可能和点阵上的大小不同。"_qs + grid;
    QTest::newRow("table, drawn on")
        << int(GridOrigin::Table) << true << false
        << u"点阵上的图案来自读入的代码表，读入后又在点阵上画过。\r\r"_qs + text + grid;
}

void WindowWordsTest::firmwareData() {
    QFETCH(int, origin);
    QFETCH(bool, drawnOn);
    QFETCH(bool, picture);
    QFETCH(QString, message);
    FirmwareDataChoice c;
    c.ask = true;
    c.origin = GridOrigin(origin);
    c.drawnOn = drawnOn;
    FirmwareDataFacts f;
    f.patternFile = u"/tmp/work/small.led"_qs;
    f.picture = picture;
    f.family = u"宋体"_qs;
    f.points = 12;
    f.segment = 1;
    f.layout = LayoutButton::Rotating;
    QCOMPARE(firmwareDataQuestion(c, f), message);
}

// The 字库 dialog's words: the limits, the face and the characters it lacks.
void WindowWordsTest::fontTables_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("message");
    const QString sharp = u"WenQuanYi Zen Hei Sharp"_qs;
    const auto e = [](FontTableError x) { return int(x); };
    QTest::newRow("empty") << e(FontTableError::NoCharacters) << sharp << QString()
                           << "没有要取模的字符。";
    QTest::newRow("size") << e(FontTableError::SizeOutOfRange) << sharp << QString()
                          << "字号必须是 8 到 64 点。";
    QTest::newRow("cell") << e(FontTableError::CellOutOfRange) << sharp << QString()
                          << "字模的宽和高必须是 1 到 128 点。";
    QTest::newRow("no such face") << e(FontTableError::FaceNotInstalled) << "No Such Face"
                                  << QString() << "没有安装字体“No Such Face”。";
    QTest::newRow("lacking") << e(FontTableError::MissingCharacters) << sharp << u"😀\u0E01"_qs
                             << u"字体“WenQuanYi Zen Hei Sharp”缺少 2 个字符：😀 U+1F600, ก "
                                "U+0E01"_qs;
    // The picture's size is the figure: 2177 x 70853 dots.
    QTest::newRow("overview") << e(FontTableError::OverviewTooLarge) << sharp << QString()
                              << "总览图会有 2177×70853 点，约需 617 MB 内存，超过了上限（每边 "
                                 "65000 点，共 48000000 点）。文件没有写入。";
    QTest::newRow("built") << e(FontTableError::None) << sharp << QString() << QString();
}

void WindowWordsTest::fontTables() {
    QFETCH(int, error);
    QFETCH(QString, family);
    QFETCH(QString, missing);
    QFETCH(QString, message);
    FontTableSpec spec;
    spec.family = family;
    FontTableResult r;
    r.error = FontTableError(error);
    r.overview = QSize(2177, 70853);
    for (uint c : missing.toUcs4())
        r.missing << char32_t(c);
    QCOMPARE(fontTableErrorText(r, spec), message);
}

// The simulator's note at speeds the board does not work at, with the figures it runs at.
void WindowWordsTest::simulatorWarnings_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("perSecond");
    QTest::addColumn<QString>("message");
    QTest::newRow("kind 0, 5000 rpm")
        << int(sim::DisplayKind::Cylinder) << 5000 / 60.0
        << u"5000 转/分高于固件的工作范围（最高约 4954 转/分，一圈至少 12.11 ms）：一圈只有 12.0 "
           u"ms，"
           "窗口还没画完，下一次传感器信号就来了，固件把它漏掉，每 2 圈才画一次窗口；"
           "窗口超过一圈，列挤在一起互相重叠，画面闪烁。"_qs;
    QTest::newRow("900 rpm")
        << int(sim::DisplayKind::Rotating) << 15.0
        << u"900 转/分低于固件的工作范围（916～1395 转/分）：一圈超过 65.5 ms，定时器 0 溢出，"
           "测得的时间偏短，128 个时隙挤在一圈的前一部分，其余部分停在最后一列。"_qs;
    QTest::newRow("1500 rpm")
        << int(sim::DisplayKind::Rotating) << 25.0
        << u"1500 转/分高于固件的工作范围（916～1395 转/分）：最后一个时隙来不及准备下一圈，"
           "第 0 个时隙一圈比一圈推迟，画面会漂移、错位。"_qs;
    QTest::newRow("40 sweeps")
        << int(sim::DisplayKind::Waving) << 40.0
        << u"每秒 40 次扫动，手摇达不到（一般每秒 2～8 次）；这里只为看清每次扫动画出的内容。"_qs;
    QTest::newRow("12.6 sweeps")
        << int(sim::DisplayKind::Waving) << 12.6
        << u"每秒 13 次扫动，手摇达不到（一般每秒 2～8 次）；这里只为看清每次扫动画出的内容。"_qs;
    QTest::newRow("1200 rpm") << int(sim::DisplayKind::Rotating) << 20.0 << u""_qs;
}

void WindowWordsTest::simulatorWarnings() {
    QFETCH(int, kind);
    QFETCH(double, perSecond);
    QFETCH(QString, message);
    sim::SimSettings s;
    s.kind = sim::DisplayKind(kind);
    s.turnsPerSecond = s.sweepsPerSecond = perSecond;
    const sim::Simulation simulation(u"00ff"_qs, s);
    QCOMPARE(simWarningText(simulation.warning()), message);
}

QTEST_MAIN(WindowWordsTest)
#include "tst_windowwords.moc"
