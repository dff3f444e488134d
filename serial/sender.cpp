#include "serial/sender.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSerialPort>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace led::serial {

namespace {

// How often the waits look at the deadline and report the line.
constexpr int kPollMs = 100;

// The outcome of a tcdrain() that runs beside the sender: it may never return on a stuck
// device, so the sender waits for it only until the deadline.
struct DrainWait {
    std::mutex mutex;
    std::condition_variable doneChanged;
    bool done = false;
    int error = 0;
};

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

    SendResult run(const QString& baudText, const QByteArray& bytes, const ProgressFn& progress,
                   const LineProgressFn& onLine);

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
        closeDiscarding();
        return outcome(SendStep::Send, reason, sent);
    }
    SendResult failDrain(const Reason& reason) {
        closeDiscarding();
        return outcome(SendStep::Drain, reason, m_handed);
    }
    // What the device still holds is thrown away first: closing a tty waits (30 s by
    // default) for its output to go.
    void closeDiscarding() {
        if (m_port.isOpen())
            ::tcflush(static_cast<int>(m_port.handle()), TCOFLUSH);
        m_port.close();
    }
    qint64 sentSoFar() const { return m_handed - m_port.bytesToWrite(); }
    // Bytes that have left the device: handed to it, less what it still holds.
    qint64 bytesOut() const;
    // Tells onLine, at most every kPollMs unless `now`.
    void reportLine(bool now = false);
    Reason openErrorReason() const;
    Reason portErrorReason() const;
    // Lets the port write what the device takes now, without waiting.
    // Returns the reason it failed, or an empty one.
    Reason handOn();
    // Waits until every byte has left the program. Returns an error reason,
    // or an empty one.
    Reason waitUntilWritten();
    // Waits until the device has sent what it holds. Returns an error reason,
    // or an empty one.
    Reason drain();

    QString m_device;
    QString m_portLabel;
    QSerialPort m_port;
    qint64 m_handed = 0;
    qint64 m_total = 0;
    qint64 m_limitMs = 0;
    QDeadlineTimer m_deadline;
    LineProgressFn m_onLine;
    QDeadlineTimer m_nextReport;
};

qint64 Sender::bytesOut() const {
    int held = 0;
    if (::ioctl(static_cast<int>(m_port.handle()), TIOCOUTQ, &held) != 0)
        held = 0;
    return std::clamp<qint64>(sentSoFar() - held, 0, m_total);
}

void Sender::reportLine(bool now) {
    if (!m_onLine || (!now && !m_nextReport.hasExpired()))
        return;
    m_nextReport.setRemainingTime(kPollMs);
    m_onLine(bytesOut(), m_total);
}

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
        // Qt words an errno it has no code for in the system's own text: those that have a
        // reason of their own are read back from it.
        for (const int err : {ENXIO, ENODEV, EIO})
            if (m_port.errorString() == QString::fromLocal8Bit(std::strerror(err)))
                return systemReason(err);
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

Reason Sender::waitUntilWritten() {
    while (m_port.bytesToWrite() > 0) {
        if (m_deadline.hasExpired())
            return {SendReason::NotAllWritten};
        // Short waits, so that the deadline is looked at now and then.
        const int ms = static_cast<int>(qMin<qint64>(m_deadline.remainingTime(), kPollMs));
        const bool wrote = m_port.waitForBytesWritten(ms);
        reportLine();
        if (wrote)
            continue;
        if (m_port.error() != QSerialPort::NoError && m_port.error() != QSerialPort::TimeoutError)
            return portErrorReason();
        m_port.clearError();
    }
    return {};
}

Reason Sender::drain() {
    // tcdrain() can wait for ever on a stuck device. It runs beside us on a copy of the
    // descriptor, so that when the deadline passes we can throw the device's output away,
    // close the port and go on, even if the wait does not end; the copy is its own to close.
    const int fd = static_cast<int>(m_port.handle());
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return systemReason(errno);
    auto wait = std::make_shared<DrainWait>();
    try {
        std::thread([wait, copy] {
            int r;
            do {
                r = ::tcdrain(copy);
            } while (r != 0 && errno == EINTR);
            const int err = r == 0 ? 0 : errno;
            ::close(copy);
            const std::lock_guard lock(wait->mutex);
            wait->done = true;
            wait->error = err;
            wait->doneChanged.notify_all();
        }).detach();
    } catch (const std::system_error& e) {
        ::close(copy);
        return systemReason(e.code().value());
    }
    std::unique_lock lock(wait->mutex);
    while (!wait->done) {
        if (m_deadline.hasExpired()) {
            ::tcflush(fd, TCOFLUSH); // ends the wait on most devices
            wait->doneChanged.wait_for(lock, std::chrono::milliseconds(kPollMs),
                                       [&] { return wait->done; });
            return {SendReason::DrainTimedOut};
        }
        const auto ms = std::min<qint64>(m_deadline.remainingTime(), kPollMs);
        wait->doneChanged.wait_for(lock, std::chrono::milliseconds(ms));
        lock.unlock();
        reportLine();
        lock.lock();
    }
    return wait->error == 0 ? Reason{} : systemReason(wait->error);
}

SendResult Sender::run(const QString& baudText, const QByteArray& bytes, const ProgressFn& progress,
                       const LineProgressFn& onLine) {
    m_total = bytes.size();
    m_onLine = onLine;
    const std::optional<qint32> baud = parseBaudRate(baudText);
    if (!baud) {
        SendResult r = outcome(SendStep::Baud, {}, 0);
        r.baudText = baudText;
        return r;
    }
    if (m_device.isEmpty())
        return failOpen(systemReason(ENOENT));
    // The machine's own screens are refused by name and number, before anything opens them.
    if (const DeviceProblem p = serialDeviceProblem(m_device); p != DeviceProblem::None) {
        SendResult r = failOpen({SendReason::Terminal});
        r.deviceProblem = p;
        return r;
    }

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
    m_limitMs = sendTimeLimitMs(m_total, *baud);
    m_deadline.setRemainingTime(m_limitMs);
    m_nextReport.setRemainingTime(kPollMs);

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
        reportLine();
    }

    // Every byte out of the program, then out of the device, and only then close.
    if (const Reason e = waitUntilWritten(); !e.isEmpty()) {
        SendResult r = failWrite(e);
        r.timeLimitMs = m_limitMs;
        return r;
    }
    if (const Reason e = drain(); !e.isEmpty()) {
        SendResult r = failDrain(e);
        r.timeLimitMs = m_limitMs;
        return r;
    }
    reportLine(true);
    m_port.close();
    SendResult r = outcome(SendStep::None, {}, m_handed);
    r.ok = true;
    return r;
}

} // namespace

qint64 sendTimeLimitMs(qint64 bytes, qint32 baud) {
    return 2 * lineTimeMs(bytes, baud) + kSendMarginMs;
}

SendResult sendFrame(const QString& device, const QString& portLabel, const QString& baudText,
                     const QByteArray& bytes, const ProgressFn& progress,
                     const LineProgressFn& onLine) {
    Sender s(device, portLabel);
    return s.run(baudText, bytes, progress, onLine);
}

} // namespace led::serial
