// Frames and texts of the serial download.
#include "core/codelayouts.h"
#include "serial/frames.h"
#include "serial/messages.h"

#include <QtTest>

using namespace led::serial;
using led::ByteOrientation;
using led::Extent;
using led::LayoutButton;
using led::layoutButtonAt;
using led::layoutButtonFor;
using led::layoutCaption;
using led::layoutTooltip;

class TestSerialFrames : public QObject {
    Q_OBJECT
  private slots:
    void eraseFrame();
    void dataFrame_data();
    void dataFrame();
    void dataFrameOutOfRangeSegment();
    void bytesOfText_data();
    void bytesOfText();
    void bytesOfInvalidText_data();
    void bytesOfInvalidText();
    void twentyDigitsMakeFourteenBytes();
    void captions();
    void portText();
    void downloadDoneFirstSegment();
    void downloadDoneEighthSegment();
    void eraseSent();
    void layoutIndex();
    void helpMessageStripWhole();
    void helpMessageSingleFrame();
    void helpMessageAllLayouts();
    void helpMessageOtherLayouts();
};

void TestSerialFrames::eraseFrame() {
    QCOMPARE(eraseFrameText(), QStringLiteral("3333080d"));
    QCOMPARE(frameBytes(eraseFrameText()), QByteArray::fromHex("3333080d"));
    QCOMPARE(frameBytes(eraseFrameText()).size(), 4);
}

void TestSerialFrames::dataFrame_data() {
    QTest::addColumn<int>("segment");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("text");
    QTest::newRow("first, empty") << 0 << ""
                                  << "3333000d";
    QTest::newRow("first, data") << 0 << "00ff7e"
                                 << "3333000d00ff7e";
    QTest::newRow("second") << 1 << "81"
                            << "3333010d81";
    QTest::newRow("eighth") << 7 << "abCD"
                            << "3333070dabCD";
}

void TestSerialFrames::dataFrame() {
    QFETCH(int, segment);
    QFETCH(QString, hex);
    QFETCH(QString, text);
    QCOMPARE(led::serial::dataFrameText(segment, hex), text);
}

void TestSerialFrames::dataFrameOutOfRangeSegment() {
    QVERIFY(led::serial::dataFrameText(-1, "00").isEmpty());
    QVERIFY(led::serial::dataFrameText(8, "00").isEmpty());
    QVERIFY(led::serial::dataFrameText(10, "00").isEmpty());
}

void TestSerialFrames::bytesOfText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("header seg 1") << "3333000d" << QByteArray("\x33\x33\x00\x0d", 4);
    QTest::newRow("header seg 8") << "3333070d" << QByteArray("\x33\x33\x07\x0d", 4);
    QTest::newRow("lower") << "abcdef" << QByteArray("\xab\xcd\xef", 3);
    QTest::newRow("upper") << "ABCDEF" << QByteArray("\xab\xcd\xef", 3);
    QTest::newRow("mixed") << "aBcD0f" << QByteArray("\xab\xcd\x0f", 3);
    QTest::newRow("00 and ff") << "00ff" << QByteArray("\x00\xff", 2);
    QTest::newRow("odd length: last digit alone") << "abc" << QByteArray("\xab\x0c", 2);
    QTest::newRow("one digit") << "7" << QByteArray("\x07", 1);
    QTest::newRow("one upper digit") << "F" << QByteArray("\x0f", 1);
    QTest::newRow("odd length: pairs from the left") << "0a1" << QByteArray("\x0a\x01", 2);
    QTest::newRow("odd length: zero tail") << "ff0" << QByteArray("\xff\x00", 2);
}

void TestSerialFrames::bytesOfText() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    bool ok = false;
    QCOMPARE(led::serial::frameBytes(text, &ok), bytes);
    QVERIFY(ok);
}

void TestSerialFrames::bytesOfInvalidText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << "zz";
    QTest::newRow("second digit") << "3g";
    QTest::newRow("first digit") << "g3";
    QTest::newRow("space") << "33 3";
    QTest::newRow("fullwidth digit") << QStringLiteral("３３");
    QTest::newRow("odd invalid tail") << "33x";
    QTest::newRow("one letter") << "x";
    QTest::newRow("prefix 0x") << "0x12";
    QTest::newRow("trailing space") << "12 ";
    QTest::newRow("leading space") << " 12";
    QTest::newRow("line break") << "12\n";
    QTest::newRow("sign") << "-1";
    QTest::newRow("odd, invalid inside") << "1g2";
    QTest::newRow("NUL") << QString(QStringLiteral("12") + QChar(0));
    QTest::newRow("fullwidth letter") << QStringLiteral("ａｂ");
    QTest::newRow("arabic-indic digits") << QStringLiteral("\u0661\u0662");
    // Characters whose low byte alone would be a hex digit ('A', '0').
    QTest::newRow("wide char, low byte A") << QStringLiteral("1\u0141");
    QTest::newRow("wide char, low byte 0") << QStringLiteral("\u01300");
}

void TestSerialFrames::bytesOfInvalidText() {
    QFETCH(QString, text);
    bool ok = true;
    QVERIFY(led::serial::frameBytes(text, &ok).isEmpty());
    QVERIFY(!ok);
}

void TestSerialFrames::twentyDigitsMakeFourteenBytes() {
    const QString text = led::serial::dataFrameText(0, "0123456789abcdefABCD");
    QCOMPARE(text.size(), 28);
    const QByteArray b = led::serial::frameBytes(text);
    QCOMPARE(b.size(), 14);
    QCOMPARE(b, QByteArray::fromHex("3333000d0123456789abcdefabcd"));
}

void TestSerialFrames::captions() {
    QCOMPARE(eraseCaption(), QStringLiteral("正在擦除旧数据，请稍候……"));
    QCOMPARE(sendCaption(), QStringLiteral("正在发送数据，请稍候……"));
}

void TestSerialFrames::portText() {
    QCOMPARE(portTextForMessage("COM 3"), QStringLiteral(" 3"));
    QCOMPARE(portTextForMessage("COM 16"), QStringLiteral(" 16"));
    QCOMPARE(portTextForMessage("COM   5x"), QStringLiteral("   5x"));
    QCOMPARE(portTextForMessage("CO"), QString());
    // A device path typed in is the port's name, without the spaces around it.
    QCOMPARE(portTextForMessage(" /dev/ttyUSB0 "), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(portTextForMessage("ttyUSB0"), QStringLiteral("USB0"));
}

static const QString kDoneTail = QStringLiteral(
    "段）数据完毕！\r\r"
    "如果显示内容没有被修改，请检查串口连线，或者修改串口号重试！\r\r"
    "如果显示内容已更改，但显示不正常，请换一种代码方式再次发送！\r\r"
    "如果LED点阵显示内容能识别，但滚动内容首尾交接不连续，请开关LED点阵电源重启动！\r\r"
    "如果LED点阵显示内容能识别，但有少数笔画不显示，请重新发送，并且不要进行擦除操作！");

void TestSerialFrames::downloadDoneFirstSegment() {
    const QString m = downloadDoneMessage(portTextForMessage("COM 3"), 0);
    QCOMPARE(m, QStringLiteral("\u3000\u3000已经通过【 3号串口】发送（第1") + kDoneTail);
    QVERIFY(m.startsWith(QStringLiteral("　　已经通过【 3号串口】发送（第")));
    QVERIFY(!m.contains(u'\n'));
    QCOMPARE(m.count(QStringLiteral("\r\r")), 4);
}

void TestSerialFrames::downloadDoneEighthSegment() {
    QCOMPARE(downloadDoneMessage(" 16", 7),
             QStringLiteral("\u3000\u3000已经通过【 16号串口】发送（第8") + kDoneTail);
    QCOMPARE(downloadDoneMessage("/dev/pts/3", 1),
             QStringLiteral("\u3000\u3000已经通过【/dev/pts/3】发送（第2") + kDoneTail);
}

void TestSerialFrames::eraseSent() {
    QCOMPARE(eraseSentMessage(),
             QStringLiteral(
                 "擦除命令已经发出！如果LED点阵仍然显示，请检查串口号、连接线和波特率设置！"));
}

void TestSerialFrames::layoutIndex() {
    QCOMPARE(layoutButtonFor(ByteOrientation(0), Extent(0)), std::optional(LayoutButton::Wand));
    QCOMPARE(layoutButtonFor(ByteOrientation(0), Extent(1)), std::optional(LayoutButton::Rotating));
    QCOMPARE(layoutButtonFor(ByteOrientation(1), Extent(0)),
             std::optional(LayoutButton::StripFrame));
    QCOMPARE(layoutButtonFor(ByteOrientation(1), Extent(1)), std::optional(LayoutButton::Strip));
    QVERIFY(!layoutButtonFor(ByteOrientation(2), Extent(0)));
    QVERIFY(!layoutButtonFor(ByteOrientation(0), Extent(2)));
    QVERIFY(!layoutButtonFor(ByteOrientation(-1), Extent(1)));
    QCOMPARE(layoutCaption(layoutButtonAt(0)), QStringLiteral("摇摇棒"));
    QCOMPARE(layoutCaption(layoutButtonAt(1)), QStringLiteral("旋转点阵"));
    QCOMPARE(layoutCaption(layoutButtonAt(2)), QStringLiteral("条形单帧"));
    QCOMPARE(layoutCaption(layoutButtonAt(3)), QStringLiteral("条形点阵"));
    QVERIFY(layoutCaption(layoutButtonAt(4)).isEmpty());
    QVERIFY(layoutTooltip(layoutButtonAt(-1)).isEmpty());
}

static const QString kHelpTail = QStringLiteral(
    "字节！\r\r"
    "自己写单片机程序的用户请注意：发送波特率自由选择，无校验，数据位8位，停止位1位！发送格式如下："
    "\r\r"
    "先发2字节相同的同步信号，再发1字节段号，再发1字节确认信号，数据信号从第5字节起！\r\r"
    "同步信号值：33h；段号值：00-07h（对应8段），08h（对应删除）；确认信号值：0dh；数据信号值：00-"
    "ffh。\r\r"
    "单片机可以检查这4字节值来确定 是否要擦除旧数据或者记录新数据！");

void TestSerialFrames::helpMessageStripWhole() {
    // "条形点阵" (layout 1, span 1) with 1,024 hex digits: 512 data bytes.
    const std::optional<QString> m = helpMessage(ByteOrientation(1), Extent(1), 1024);
    QVERIFY(m);
    QCOMPARE(*m,
             QStringLiteral("编码格式：〖条形点阵〗"
                            "左右组成字节，自上而下按左右顺序生成全部连续代码，用于滚动显示。\r\r"
                            "发送方式：连续发送全部数据，长度512") +
                 kHelpTail);
}

void TestSerialFrames::helpMessageSingleFrame() {
    const std::optional<QString> m = helpMessage(ByteOrientation(0), Extent(0), 256);
    QVERIFY(m);
    QCOMPARE(*m, QStringLiteral("编码格式：〖摇摇棒〗上下组成字节，从左到右生成一帧代码。\r\r"
                                "发送方式：只发送单帧数据，长度128") +
                     kHelpTail);
    // The header bytes are not counted; an empty code gives 0.
    QVERIFY(helpMessage(ByteOrientation(0), Extent(0), 0)->contains(QStringLiteral("长度0字节！")));
}

void TestSerialFrames::helpMessageAllLayouts() {
    const QString r =
        QStringLiteral("旋转点阵〗上下组成字节，从左到右生成全部代码，用于滚动显示。\r\r"
                       "发送方式：连续发送全部数据，长度");
    QVERIFY(helpMessage(ByteOrientation(0), Extent(1), 10)
                ->startsWith(QStringLiteral("编码格式：〖") + r + "5字节！"));
    const QString s = QStringLiteral("条形单帧〗左右组成字节，自上而下按左右顺序生成一帧代码。\r\r"
                                     "发送方式：只发送单帧数据，长度");
    QVERIFY(helpMessage(ByteOrientation(1), Extent(0), 8)
                ->startsWith(QStringLiteral("编码格式：〖") + s + "4字节！"));
    QVERIFY(!helpMessage(ByteOrientation(1), Extent(0), 8)->contains(u'\n'));
}

void TestSerialFrames::helpMessageOtherLayouts() {
    QVERIFY(!helpMessage(ByteOrientation(2), Extent(0), 100));
    QVERIFY(!helpMessage(ByteOrientation(0), Extent(2), 100));
    QVERIFY(!helpMessage(ByteOrientation(-1), Extent(0), 100));
}

QTEST_GUILESS_MAIN(TestSerialFrames)
#include "tst_serial_frames.moc"
