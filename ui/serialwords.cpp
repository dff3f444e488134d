#include "ui/serialwords.h"

namespace led {

namespace {

using serial::SendReason;
using serial::SendStep;

QString reasonText(const serial::SendResult& r) {
    switch (r.reason) {
    case SendReason::None:
        break;
    case SendReason::NoSuchPort:
        return QStringLiteral("没有这个串口");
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
        return QStringLiteral("发送超时，数据没有全部发出，请检查串口设备");
    case SendReason::DrainTimedOut:
        return QStringLiteral("串口在规定时间内没有把数据发完，请检查串口设备");
    case SendReason::PortSays:
        return r.systemSays;
    }
    return QString();
}

} // namespace

QString sendFailureText(const serial::SendResult& r) {
    const QString where =
        r.device.isEmpty() ? r.portLabel : QStringLiteral("%1（%2）").arg(r.portLabel, r.device);
    // A space between the port and the Chinese text that follows, unless the port ends with
    // the full-width bracket around the device path.
    const QString gap = where.endsWith(u'）') ? QString() : QStringLiteral(" ");
    switch (r.step) {
    case SendStep::None:
        break;
    case SendStep::Baud:
        return QStringLiteral(
                   "无法设置串口 %1：波特率“%2”无效，请选择或输入一个正整数（例如 9600）。")
            .arg(where, r.baudText);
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
        return QStringLiteral("没有选择串口：请在“选择串口号”中选择一个串口（COM 1 到 COM 16）。");
    case serial::PortNumberError::Invalid:
        return QStringLiteral("串口号“%1”无效：请选择 COM 1 到 COM 16 之间的串口。").arg(n.text);
    }
    return QString();
}

} // namespace led
