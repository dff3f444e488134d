// Benchmark: sending a 4,100-byte data frame (4-byte header + 4,096 data
// bytes) through a pseudo-terminal with sendFrame, progress callback included.
// A thread reads the master side meanwhile. Prints the median of the runs.
#include "serial/frames.h"
#include "serial/sender.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace led::serial;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;

    int master = -1, slave = -1;
    char name[128] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::perror("openpty");
        return 1;
    }
    termios t{};
    ::tcgetattr(slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(slave, TCSANOW, &t);
    const QString device = QString::fromLocal8Bit(name);

    QString hex;
    for (int i = 0; i < 4096; ++i)
        hex += QStringLiteral("%1").arg((i * 37 + 11) & 0xff, 2, 16, QLatin1Char('0'));
    const QByteArray bytes = frameBytes(dataFrameText(0, hex));
    if (bytes.size() != 4100) {
        std::fprintf(stderr, "frame has %lld bytes\n", static_cast<long long>(bytes.size()));
        return 1;
    }

    std::vector<double> ms, cpuMs;
    for (int run = 0; run < runs; ++run) {
        std::atomic<qint64> received{0};
        std::thread reader([&] {
            char buf[8192];
            while (received < bytes.size()) {
                pollfd p{master, POLLIN, 0};
                if (::poll(&p, 1, 2000) <= 0)
                    break;
                const ssize_t n = ::read(master, buf, sizeof buf);
                if (n <= 0)
                    break;
                received += n;
            }
        });
        volatile double lastFraction = 0;
        qint64 calls = 0;
        QElapsedTimer timer;
        timer.start();
        timespec cpu0{}, cpu1{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
        const SendResult r = sendFrame(device, QStringLiteral("COM 1"), QStringLiteral("115200"),
                                       bytes, [&](const QString&, double f) {
                                           lastFraction = f;
                                           ++calls;
                                       });
        const double elapsed = timer.nsecsElapsed() / 1e6;
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
        cpuMs.push_back((cpu1.tv_sec - cpu0.tv_sec) * 1e3 + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e6);
        reader.join();
        const qint64 blocks = (bytes.size() + kSendBlockBytes - 1) / kSendBlockBytes;
        if (!r.ok || calls != blocks || received != bytes.size()) {
            std::fprintf(stderr, "run %d failed: step %d, reason %d (calls %lld, received %lld)\n",
                         run, int(r.step), int(r.reason), static_cast<long long>(calls),
                         static_cast<long long>(received.load()));
            return 1;
        }
        ms.push_back(elapsed);
    }
    const double firstCpu = cpuMs.front();
    std::sort(ms.begin(), ms.end());
    std::sort(cpuMs.begin(), cpuMs.end());
    std::printf("serial send, 4100-byte data frame through a pty, progress per block: "
                "median %.2f ms over %d runs (min %.2f, max %.2f; target < 50 ms)\n",
                ms[ms.size() / 2], runs, ms.front(), ms.back());
    // At 115200 baud a byte takes 10 bits on the line.
    const double lineMs = bytes.size() * 10 * 1000.0 / 115200;
    std::printf("  the sender's own CPU time: first run %.2f ms, median %.2f ms = %.1f %% of the "
                "%.0f ms the frame takes on a 115200-baud line (target < 5 %%)\n",
                firstCpu, cpuMs[cpuMs.size() / 2], 100 * cpuMs[cpuMs.size() / 2] / lineMs, lineMs);
    ::close(slave);
    ::close(master);
    return 0;
}
