#include "serial/messages.h"
#include "core/codelayouts.h"
#include "serial/ports.h"

namespace led::serial {

namespace {
const QString CR2 = QStringLiteral("\r\r");
} // namespace

QString eraseCaption() {
    return QStringLiteral("正在擦除旧数据，请稍候……");
}

QString sendCaption() {
    return QStringLiteral("正在发送数据，请稍候……");
}

QString portTextForMessage(const QString& portBoxText) {
    const QString path = typedDevicePath(portBoxText);
    return path.isEmpty() ? portBoxText.mid(3) : path;
}

QString downloadDoneMessage(const QString& portText, int segment) {
    // A device path names the port itself: "【/dev/ttyUSB0】", not "【/dev/ttyUSB0号串口】".
    const QString port =
        typedDevicePath(portText).isEmpty() ? portText + QStringLiteral("号串口") : portText;
    return QStringLiteral("\u3000\u3000已经通过【") + port + QStringLiteral("】发送（第") +
           QString::number(segment + 1) + QStringLiteral("段）数据完毕！") + CR2 +
           QStringLiteral("如果显示内容没有被修改，请检查串口连线，或者修改串口号重试！") + CR2 +
           QStringLiteral("如果显示内容已更改，但显示不正常，请换一种代码方式再次发送！") + CR2 +
           QStringLiteral(
               "如果LED点阵显示内容能识别，但滚动内容首尾交接不连续，请开关LED点阵电源重启动！") +
           CR2 +
           QStringLiteral(
               "如果LED点阵显示内容能识别，但有少数笔画不显示，请重新发送，并且不要进行擦除操作！");
}

QString eraseSentMessage() {
    return QStringLiteral(
        "擦除命令已经发出！如果LED点阵仍然显示，请检查串口号、连接线和波特率设置！");
}

std::optional<QString> helpMessage(ByteOrientation orientation, Extent extent, int codeHexLength) {
    const std::optional<LayoutButton> k = led::layoutButtonFor(orientation, extent);
    if (!k)
        return std::nullopt;
    // N = length / 2; a code hex string always has an even length, but an odd
    // one is shown with its exact half (e.g. "2.5").
    codeHexLength = qMax(codeHexLength, 0);
    QString n = QString::number(codeHexLength / 2);
    if (codeHexLength % 2 != 0)
        n += QStringLiteral(".5");
    return QStringLiteral("编码格式：〖") + led::layoutCaption(*k) + QStringLiteral("〗") +
           led::layoutTooltip(*k) + CR2 +
           (extent == Extent::Frame ? QStringLiteral("发送方式：只发送单帧数据，长度")
                                    : QStringLiteral("发送方式：连续发送全部数据，长度")) +
           n + QStringLiteral("字节！") + CR2 +
           QStringLiteral("自己写单片机程序的用户请注意：发送波特率自由选择，无校验，数据位8位，停"
                          "止位1位！发送格式如下：") +
           CR2 +
           QStringLiteral(
               "先发2字节相同的同步信号，再发1字节段号，再发1字节确认信号，数据信号从第5字节起！") +
           CR2 +
           QStringLiteral(
               "同步信号值：33h；段号值：00-"
               "07h（对应8段），08h（对应删除）；确认信号值：0dh；数据信号值：00-ffh。") +
           CR2 + QStringLiteral("单片机可以检查这4字节值来确定 是否要擦除旧数据或者记录新数据！");
}

} // namespace led::serial
