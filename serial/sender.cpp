#include "serial/sender.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSerialPort>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace led::serial {

namespace {

// Time allowed for the bytes still to go out: their time on the line at the
// baud rate (10 bits a byte) twice over, plus 3 s.
int drainTimeoutMs(qint64 bytes, qint32 baud) {
    const qint64 lineMs = bytes * 10 * 1000 / qMax<qint32>(baud, 1);
    return static_cast<int>(qMin<qint64>(2 * lineMs + 3000, 24 * 3600 * 1000));
}

// Why a step failed: in Chinese for the window, in English for leddot-cli.
struct Reason {
    QString zh;
    QString en;
    bool isEmpty() const { return zh.isEmpty(); }
};

Reason systemReason(int err) {
    switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return {QStringLiteral("没有这个串口"), QStringLiteral("no such port")};
    case EACCES:
    case EPERM:
        return {QStringLiteral(
                    "没有使用这个串口的权限（Linux 用户请把自己加入 dialout 组，然后重新登录）"),
                QStringLiteral("permission denied (add yourself to the dialout group, then log "
                               "in again)")};
    case EBUSY:
        return {QStringLiteral("串口正被其他程序占用，请关闭占用它的程序后重试"),
                QStringLiteral("the port is in use by another program")};
    case EIO:
        return {QStringLiteral("串口设备已断开或出现输入输出错误"),
                QStringLiteral("the device is gone or reports an input/output error")};
    default:
        return {QStringLiteral("系统错误：%1（错误码 %2）")
                    .arg(QString::fromLocal8Bit(std::strerror(err)))
                    .arg(err),
                QStringLiteral("system error %1").arg(err)};
    }
}

const Reason kGone{QStringLiteral("串口设备已断开或无法写入"),
                   QStringLiteral("the device is gone or cannot be written")};

class Sender {
  public:
    Sender(const QString& device, const QString& portLabel)
        : m_device(device),
          m_where(device.isEmpty() ? portLabel : QStringLiteral("%1（%2）").arg(portLabel, device)),
          m_whereEn(device.isEmpty() || device == portLabel
                        ? portLabel
                        : QStringLiteral("%1 (%2)").arg(portLabel, device)) {}

    SendResult run(const QString& baudText, const QByteArray& bytes, const ProgressFn& progress);

  private:
    SendResult failOpen(const Reason& reason) const {
        return {false, QStringLiteral("无法打开串口 %1：%2。").arg(m_where, reason.zh), 0,
                QStringLiteral("cannot open %1: %2").arg(m_whereEn, reason.en)};
    }
    SendResult failSetup(const Reason& reason) {
        m_port.close();
        return {false, QStringLiteral("无法设置串口 %1：%2。").arg(m_where, reason.zh), 0,
                QStringLiteral("cannot set up %1: %2").arg(m_whereEn, reason.en)};
    }
    SendResult failWrite(const Reason& reason) {
        const qint64 sent = sentSoFar();
        m_port.close();
        return {false,
                QStringLiteral("向串口 %1%2发送数据时出错：%3。已发出 %4 字节，共 %5 字节。")
                    .arg(m_where, gap(), reason.zh)
                    .arg(sent)
                    .arg(m_total),
                sent,
                QStringLiteral("sending to %1 failed: %2; %3 of %4 bytes sent")
                    .arg(m_whereEn, reason.en)
                    .arg(sent)
                    .arg(m_total)};
    }
    SendResult failDrain(const Reason& reason) {
        m_port.close();
        return {false,
                QStringLiteral("等待串口 %1%2发送完毕时出错：%3。").arg(m_where, gap(), reason.zh),
                m_handed,
                QStringLiteral("waiting for %1 to send everything failed: %2")
                    .arg(m_whereEn, reason.en)};
    }
    // A space between the port and the following Chinese text, unless the
    // port ends with the full-width bracket around the device path.
    QString gap() const { return m_where.endsWith(u'）') ? QString() : QStringLiteral(" "); }
    qint64 sentSoFar() const { return m_handed - m_port.bytesToWrite(); }
    Reason openErrorReason() const;
    Reason portErrorReason() const;
    // Lets the port write what the device takes now, without waiting.
    // Returns an error reason, or an empty string.
    Reason handOn();
    // Waits until every byte has left the program. Returns an error reason,
    // or an empty string.
    Reason waitUntilWritten(qint32 baud);
    // Waits until the device has sent what it holds. Returns an error reason,
    // or an empty string.
    Reason drain(qint32 baud);

    QString m_device;
    QString m_where;
    QString m_whereEn;
    QSerialPort m_port;
    qint64 m_handed = 0;
    qint64 m_total = 0;
};

Reason Sender::openErrorReason() const {
    const QByteArray path = QFile::encodeName(m_device);
    switch (m_port.error()) {
    case QSerialPort::DeviceNotFoundError:
        return systemReason(ENOENT);
    case QSerialPort::PermissionError:
        // Qt reports a refused open (EACCES, EPERM), a busy device (EBUSY) and
        // a device locked by another program (lock file) alike; tell them
        // apart by whether we may open the device at all.
        if (::access(path.constData(), W_OK) != 0)
            return systemReason(EACCES);
        if (m_port.errorString().contains(QStringLiteral("creating lock file")))
            return {QStringLiteral("无法创建串口锁文件（/var/lock 或 /tmp 不可写）"),
                    QStringLiteral("cannot create the port's lock file (/var/lock or /tmp is not "
                                   "writable)")};
        return systemReason(EBUSY);
    case QSerialPort::OpenError:
        return systemReason(EBUSY);
    case QSerialPort::UnsupportedOperationError:
        return {QStringLiteral("这个设备不是串口，或者不支持所需的设置"),
                QStringLiteral("not a serial port, or it does not take the settings")};
    case QSerialPort::ResourceError:
        return systemReason(EIO);
    default:
        return {QStringLiteral("未知错误（%1）").arg(m_port.errorString()),
                QStringLiteral("unknown error (%1)").arg(m_port.errorString())};
    }
}

Reason Sender::portErrorReason() const {
    switch (m_port.error()) {
    case QSerialPort::ResourceError:
    case QSerialPort::DeviceNotFoundError:
    // The port is open for writing only: a read fails only when a device that
    // hung up reports itself readable.
    case QSerialPort::ReadError:
        return kGone;
    case QSerialPort::WriteError:
        return {QStringLiteral("写入失败（%1）").arg(m_port.errorString()),
                QStringLiteral("write failed (%1)").arg(m_port.errorString())};
    case QSerialPort::TimeoutError:
        return {QStringLiteral("发送超时"), QStringLiteral("timed out")};
    default:
        return {m_port.errorString(), m_port.errorString()};
    }
}

Reason Sender::handOn() {
    if (m_port.error() != QSerialPort::NoError)
        return portErrorReason();
    // waitForBytesWritten asks the device first and writes only what it takes:
    // with no time to wait, a full device is a time-out, and the bytes stay
    // buffered for the next try.
    while (m_port.bytesToWrite() > 0) {
        if (m_port.waitForBytesWritten(0))
            continue;
        if (m_port.error() != QSerialPort::NoError && m_port.error() != QSerialPort::TimeoutError)
            return portErrorReason();
        m_port.clearError();
        break;
    }
    return {};
}

Reason Sender::waitUntilWritten(qint32 baud) {
    const QDeadlineTimer deadline(drainTimeoutMs(m_port.bytesToWrite(), baud));
    while (m_port.bytesToWrite() > 0) {
        if (deadline.hasExpired())
            return {QStringLiteral("发送超时，数据没有全部发出，请检查串口设备"),
                    QStringLiteral("timed out before every byte was sent")};
        // Short waits, so that the deadline is looked at now and then.
        const int ms = static_cast<int>(qMin<qint64>(deadline.remainingTime(), 1000));
        if (m_port.waitForBytesWritten(ms))
            continue;
        if (m_port.error() != QSerialPort::NoError && m_port.error() != QSerialPort::TimeoutError)
            return portErrorReason();
        m_port.clearError();
    }
    return {};
}

Reason Sender::drain(qint32 baud) {
    // tcdrain() can wait for ever on a stuck device: it runs beside us, and
    // after the time the whole frame may take on the line, the device's output
    // is thrown away, which ends the wait.
    const int fd = static_cast<int>(m_port.handle());
    std::future<int> drained = std::async(std::launch::async, [fd] {
        int r;
        do {
            r = ::tcdrain(fd);
        } while (r != 0 && errno == EINTR);
        return r == 0 ? 0 : errno;
    });
    const auto limit = std::chrono::milliseconds(drainTimeoutMs(m_total, baud));
    if (drained.wait_for(limit) == std::future_status::timeout) {
        ::tcflush(fd, TCOFLUSH);
        drained.wait();
        return {QStringLiteral("串口在规定时间内没有把数据发完，请检查串口设备"),
                QStringLiteral("the port did not send its data in time")};
    }
    const int err = drained.get();
    return err == 0 ? Reason{} : systemReason(err);
}

SendResult Sender::run(const QString& baudText, const QByteArray& bytes,
                       const ProgressFn& progress) {
    m_total = bytes.size();
    const std::optional<qint32> baud = parseBaudRate(baudText);
    if (!baud)
        return {
            false,
            QStringLiteral("无法设置串口 %1：波特率“%2”无效，请选择或输入一个正整数（例如 9600）。")
                .arg(m_where, baudText),
            0,
            QStringLiteral("bad baud rate: %1 (a positive whole number such as 9600)")
                .arg(baudText)};
    if (m_device.isEmpty())
        return failOpen(systemReason(ENOENT));

    // Look at the path first: a missing path is "no such port", and anything
    // but a character device (a regular file, a directory) is not a port.
    const QByteArray path = QFile::encodeName(m_device);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return failOpen(systemReason(errno));
    if (!S_ISCHR(st.st_mode))
        return failOpen({QStringLiteral("这个设备不是串口"), QStringLiteral("not a serial port")});

    m_port.setPortName(m_device);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::WriteOnly))
        return failOpen(openErrorReason());
    if (!m_port.setBaudRate(*baud))
        return failSetup({QStringLiteral("这个串口不支持波特率 %1").arg(*baud),
                          QStringLiteral("the port does not take %1 baud").arg(*baud)});
    m_port.clearError();

    // The sending loop: frame text length L = 2 * bytes; byte j starts at
    // character i = 2j + 1.
    const double textLength = 2.0 * static_cast<double>(bytes.size());
    for (qsizetype j = 0; j < bytes.size(); j += kSendBlockBytes) {
        if (progress)
            progress(QString(), static_cast<double>(2 * j + 1) / textLength);
        const qsizetype n = std::min(kSendBlockBytes, bytes.size() - j);
        if (m_port.write(bytes.constData() + j, n) != n)
            return failWrite(portErrorReason());
        m_handed += n;
        if (const Reason e = handOn(); !e.isEmpty())
            return failWrite(e);
    }

    // Every byte out of the program, then out of the device, and only then close.
    if (const Reason e = waitUntilWritten(*baud); !e.isEmpty())
        return failWrite(e);
    if (const Reason e = drain(*baud); !e.isEmpty())
        return failDrain(e);
    m_port.close();
    return {true, QString(), m_handed, QString()};
}

} // namespace

std::optional<qint32> parseBaudRate(const QString& baudText) {
    const QString t = baudText.trimmed();
    // toInt() alone would also take a sign or spaces inside; the box wants bare digits 0-9,
    // ten at most.
    if (t.isEmpty() || t.size() > 10)
        return std::nullopt;
    if (!std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok || v < 1)
        return std::nullopt;
    return v;
}

SendResult sendFrame(const QString& device, const QString& portLabel, const QString& baudText,
                     const QByteArray& bytes, const ProgressFn& progress) {
    Sender s(device, portLabel);
    return s.run(baudText, bytes, progress);
}

} // namespace led::serial
