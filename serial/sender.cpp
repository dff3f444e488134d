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

// Why a step failed, with the system's figures where it has them.
struct Reason {
    SendReason code = SendReason::None;
    int systemError = 0;
    QString systemSays;
    bool isEmpty() const { return code == SendReason::None; }
};

Reason systemReason(int err) {
    switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return {SendReason::NoSuchPort};
    case EACCES:
    case EPERM:
        return {SendReason::PermissionDenied};
    case EBUSY:
        return {SendReason::InUse};
    case EIO:
        return {SendReason::DeviceError};
    default:
        return {SendReason::SystemError, err, QString::fromLocal8Bit(std::strerror(err))};
    }
}

class Sender {
  public:
    Sender(const QString& device, const QString& portLabel)
        : m_device(device), m_portLabel(portLabel) {}

    SendResult run(const QString& baudText, const QByteArray& bytes, const ProgressFn& progress);

  private:
    SendResult outcome(SendStep step, const Reason& reason, qint64 sent) const {
        SendResult r;
        r.bytesSent = sent;
        r.step = step;
        r.reason = reason.code;
        r.device = m_device;
        r.portLabel = m_portLabel;
        r.systemError = reason.systemError;
        r.systemSays = reason.systemSays;
        r.bytesTotal = m_total;
        return r;
    }
    SendResult failOpen(const Reason& reason) const { return outcome(SendStep::Open, reason, 0); }
    SendResult failSetup(const Reason& reason) {
        m_port.close();
        return outcome(SendStep::SetUp, reason, 0);
    }
    SendResult failWrite(const Reason& reason) {
        const qint64 sent = sentSoFar();
        m_port.close();
        return outcome(SendStep::Send, reason, sent);
    }
    SendResult failDrain(const Reason& reason) {
        m_port.close();
        return outcome(SendStep::Drain, reason, m_handed);
    }
    qint64 sentSoFar() const { return m_handed - m_port.bytesToWrite(); }
    Reason openErrorReason() const;
    Reason portErrorReason() const;
    // Lets the port write what the device takes now, without waiting.
    // Returns the reason it failed, or an empty one.
    Reason handOn();
    // Waits until every byte has left the program. Returns an error reason,
    // or an empty one.
    Reason waitUntilWritten(qint32 baud);
    // Waits until the device has sent what it holds. Returns an error reason,
    // or an empty one.
    Reason drain(qint32 baud);

    QString m_device;
    QString m_portLabel;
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
            return {SendReason::LockFile};
        return systemReason(EBUSY);
    case QSerialPort::OpenError:
        return systemReason(EBUSY);
    case QSerialPort::UnsupportedOperationError:
        return {SendReason::NoSettings};
    case QSerialPort::ResourceError:
        return systemReason(EIO);
    default:
        return {SendReason::UnknownOpenError, 0, m_port.errorString()};
    }
}

Reason Sender::portErrorReason() const {
    switch (m_port.error()) {
    case QSerialPort::ResourceError:
    case QSerialPort::DeviceNotFoundError:
    // The port is open for writing only: a read fails only when a device that
    // hung up reports itself readable.
    case QSerialPort::ReadError:
        return {SendReason::Gone};
    case QSerialPort::WriteError:
        return {SendReason::WriteFailed, 0, m_port.errorString()};
    case QSerialPort::TimeoutError:
        return {SendReason::TimedOut};
    default:
        return {SendReason::PortSays, 0, m_port.errorString()};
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
            return {SendReason::NotAllWritten};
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
        return {SendReason::DrainTimedOut};
    }
    const int err = drained.get();
    return err == 0 ? Reason{} : systemReason(err);
}

SendResult Sender::run(const QString& baudText, const QByteArray& bytes,
                       const ProgressFn& progress) {
    m_total = bytes.size();
    const std::optional<qint32> baud = parseBaudRate(baudText);
    if (!baud) {
        SendResult r = outcome(SendStep::Baud, {}, 0);
        r.baudText = baudText;
        return r;
    }
    if (m_device.isEmpty())
        return failOpen(systemReason(ENOENT));

    // Look at the path first: a missing path is "no such port", and anything
    // but a character device (a regular file, a directory) is not a port.
    const QByteArray path = QFile::encodeName(m_device);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return failOpen(systemReason(errno));
    if (!S_ISCHR(st.st_mode))
        return failOpen({SendReason::NotSerialPort});

    m_port.setPortName(m_device);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::WriteOnly))
        return failOpen(openErrorReason());
    if (!m_port.setBaudRate(*baud)) {
        SendResult r = failSetup({SendReason::BaudNotTaken});
        r.baud = *baud;
        return r;
    }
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
    SendResult r = outcome(SendStep::None, {}, m_handed);
    r.ok = true;
    return r;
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
