// A pseudo-terminal pair for the serial tests: the library writes to the
// slave device path, the test reads what arrives on the master side.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

class PtyPair {
  public:
    PtyPair() {
        char name[128] = {};
        if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
            m_master = m_slave = -1;
            return;
        }
        m_slavePath = QString::fromLocal8Bit(name);
        termios t{};
        ::tcgetattr(m_slave, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(m_slave, TCSANOW, &t);
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    }
    ~PtyPair() {
        stopReader();
        closeMaster();
        if (m_slave >= 0)
            ::close(m_slave);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }
    int slaveFd() const { return m_slave; }
    int masterFd() const { return m_master; }
    void closeMaster() {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

    // Reads from the master until `count` bytes arrived or `timeoutMs` passed.
    QByteArray readMaster(qsizetype count, int timeoutMs = 3000) {
        QByteArray out;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        char buf[4096];
        while (out.size() < count && m_master >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  end - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0)
                break;
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0)
                continue;
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n > 0)
                out.append(buf, n);
            else if (n < 0 && errno != EAGAIN && errno != EINTR)
                break;
        }
        return out;
    }

    // Reads the master side in a thread while the test sends; stopReader()
    // joins it and returns what came.
    void startReader(qsizetype count, int timeoutMs = 10000) {
        m_received.clear();
        m_reader =
            std::thread([this, count, timeoutMs] { m_received = readMaster(count, timeoutMs); });
    }
    QByteArray stopReader() {
        if (m_reader.joinable())
            m_reader.join();
        return m_received;
    }

    // Bytes waiting on the master side right now, without blocking.
    QByteArray drainMaster() { return readMaster(1 << 30, 50); }

  private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    std::thread m_reader;
    QByteArray m_received;
};

// Reads the master side of a pty in a thread, keeping when each byte arrived.
class TimedReader {
  public:
    explicit TimedReader(int masterFd) : m_fd(masterFd) {
        m_thread = std::thread([this] { readUntilStopped(); });
    }
    ~TimedReader() { stop(); }
    // Stops after what is on the way has been read.
    void stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    QByteArray bytes;
    QList<std::chrono::steady_clock::time_point> arrived; // one per byte

  private:
    void readUntilStopped() {
        char buf[4096];
        for (int idle = 0; !m_stop || idle < 2;) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) {
                idle = m_stop ? idle + 1 : 0;
                continue;
            }
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            const auto now = std::chrono::steady_clock::now();
            if (n <= 0)
                continue;
            bytes.append(buf, n);
            for (ssize_t i = 0; i < n; ++i)
                arrived << now;
        }
    }
    int m_fd;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
