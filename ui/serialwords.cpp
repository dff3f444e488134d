#include "ui/serialwords.h"

namespace led {

namespace {

using serial::DeviceProblem;
using serial::SendReason;
using serial::SendStep;

// What the device is, after "是".
QString problemNoun(DeviceProblem p) {
    switch (p) {
    case DeviceProblem::None:
        break;
    case DeviceProblem::VirtualConsole:
        return QStringLiteral("本机的虚拟控制台（文字屏幕）");
    case DeviceProblem::ConsoleMemory:
        return QStringLiteral("本机虚拟控制台的屏幕内容");
    case DeviceProblem::OwnTerminal:
        return QStringLiteral("本程序所在的终端");
    case DeviceProblem::SystemConsole:
        return QStringLiteral("本机的系统控制台");
    }
    return QString();
}

// A time limit: tenths of a second below 10 s, whole seconds above.
QString secondsText(qint64 ms) {
    return ms < 10000 ? QStringLiteral("%1 秒").arg(ms / 1000.0, 0, 'f', 1)
                      : QStringLiteral("%1 秒").arg((ms + 999) / 1000);
}

QString reasonText(const serial::SendResult& r) {
    switch (r.reason) {
    case SendReason::None:
        break;
    case SendReason::NoSuchPort:
        return QStringLiteral("没有这个串口");
    case SendReason::Terminal:
        return QStringLiteral("这是%1，不是串口").arg(problemNoun(r.deviceProblem));
    case SendReason::PermissionDenied:
        return QStringLiteral(
            "没有使用这个串口的权限（Linux 用户请把自己加入 dialout 组，然后重新登录）");
    case SendReason::InUse:
        return QStringLiteral("串口正被其他程序占用，请关闭占用它的程序后重试");
    case SendReason::DeviceError:
        return QStringLiteral("串口设备已断开或出现输入输出错误");
    case SendReason::SystemError:
        return QStringLiteral("系统错误：%1（错误码 %2）").arg(r.systemSays).arg(r.systemError);
    case SendReason::LockFile:
        return QStringLiteral("无法创建串口锁文件（/var/lock 或 /tmp 不可写）");
    case SendReason::NotSerialPort:
        return QStringLiteral("这个设备不是串口");
    case SendReason::NoSettings:
        return QStringLiteral("这个设备不是串口，或者不支持所需的设置");
    case SendReason::UnknownOpenError:
        return QStringLiteral("未知错误（%1）").arg(r.systemSays);
    case SendReason::BaudNotTaken:
        return QStringLiteral("这个串口不支持波特率 %1").arg(r.baud);
    case SendReason::Gone:
        return QStringLiteral("串口设备已断开或无法写入");
    case SendReason::WriteFailed:
        return QStringLiteral("写入失败（%1）").arg(r.systemSays);
    case SendReason::TimedOut:
        return QStringLiteral("发送超时");
    case SendReason::NotAllWritten:
        return QStringLiteral("发送超时：串口在 %1内没有收下全部数据，请检查串口设备")
            .arg(secondsText(r.timeLimitMs));
    case SendReason::DrainTimedOut:
        return QStringLiteral("串口在 %1内没有把数据发完，请检查串口设备")
            .arg(secondsText(r.timeLimitMs));
    case SendReason::PortSays:
        return r.systemSays;
    }
    return QString();
}

} // namespace

QString sendFailureText(const serial::SendResult& r) {
    // A port given by its path (typed into the port box) is named once.
    const QString where = r.device.isEmpty() || r.device == r.portLabel
                              ? r.portLabel
                              : QStringLiteral("%1（%2）").arg(r.portLabel, r.device);
    // A space between the port and the Chinese text that follows, unless the port ends with
    // the full-width bracket around the device path.
    const QString gap = where.endsWith(u'）') ? QString() : QStringLiteral(" ");
    switch (r.step) {
    case SendStep::None:
        break;
    case SendStep::Baud:
        return QStringLiteral("无法设置串口 %1：波特率“%2”无效，请选择或输入 %3 到 %4 之间的整数"
                              "（例如 9600）。")
            .arg(where, r.baudText)
            .arg(serial::kMinBaudRate)
            .arg(serial::kMaxBaudRate);
    case SendStep::Open:
        return QStringLiteral("无法打开串口 %1：%2。").arg(where, reasonText(r));
    case SendStep::SetUp:
        return QStringLiteral("无法设置串口 %1：%2。").arg(where, reasonText(r));
    case SendStep::Send:
        return QStringLiteral("向串口 %1%2发送数据时出错：%3。已发出 %4 字节，共 %5 字节。")
            .arg(where, gap, reasonText(r))
            .arg(r.bytesSent)
            .arg(r.bytesTotal);
    case SendStep::Drain:
        return QStringLiteral("等待串口 %1%2发送完毕时出错：%3。").arg(where, gap, reasonText(r));
    }
    return QString();
}

QString portNumberText(const serial::PortNumber& n) {
    switch (n.error) {
    case serial::PortNumberError::None:
        break;
    case serial::PortNumberError::NoneChosen:
        return QStringLiteral("没有选择串口：请在“选择串口号”中选择一个串口（COM 1 到 COM 16），"
                              "或者输入串口设备的路径（例如 /dev/ttyUSB0）。");
    case serial::PortNumberError::Invalid:
        return QStringLiteral("串口号“%1”无效：请选择 COM 1 到 COM 16 之间的串口，"
                              "或者输入串口设备的路径（例如 /dev/ttyUSB0）。")
            .arg(n.text);
    }
    return QString();
}

QString deviceProblemText(const QString& device, serial::DeviceProblem p) {
    if (p == DeviceProblem::None)
        return QString();
    return QStringLiteral("“%1”是%2，不是串口，不能向它发送数据。").arg(device, problemNoun(p));
}

} // namespace led
