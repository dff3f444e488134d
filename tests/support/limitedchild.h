#pragma once
// Runs a piece of a test in a forked child under the limits a full disk or a tight quota
// puts on a writer, and returns the text the child reports back.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace led::test {

// Forks, runs setup then work in the child and returns work's text; "child failed: ..." when
// the child could not report.
inline QString inChild(const std::function<QString()>& setup,
                       const std::function<QString()>& work) {
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("child failed: no pipe");
    const pid_t pid = ::fork();
    if (pid < 0)
        return QStringLiteral("child failed: no fork");
    if (pid == 0) {
        ::close(fds[0]);
        QString text = setup();
        if (text.isEmpty())
            text = work();
        const QByteArray bytes = text.toUtf8();
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fds[1], bytes.constData() + done, bytes.size() - done);
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray reply;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            reply.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status))
        return QStringLiteral("child failed: killed by signal %1").arg(WTERMSIG(status));
    return QString::fromUtf8(reply);
}

// work runs with files limited to limitBytes, SIGXFSZ ignored so a write past the limit
// fails with EFBIG instead of killing the process.
inline QString withFileSizeLimit(rlim_t limitBytes, const std::function<QString()>& work) {
    return inChild(
        [limitBytes] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{limitBytes, limitBytes};
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? QString()
                                                          : QStringLiteral("child failed: rlimit");
        },
        work);
}

// Whether this process may make a private mount namespace (root, and a kernel that allows
// it); tests that need one skip otherwise.
inline bool canMountTmpfs() {
    return ::geteuid() == 0;
}

// work runs with a tmpfs of sizeBytes mounted over dir in a private mount namespace, so
// nothing outside the child sees it. nullopt when the namespace cannot be made.
inline std::optional<QString> onSmallTmpfs(const QString& dir, qint64 sizeBytes,
                                           const std::function<QString()>& work) {
    const QString reply = inChild(
        [dir, sizeBytes] {
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return QStringLiteral("no namespace");
            const QByteArray options = "size=" + QByteArray::number(sizeBytes);
            if (::mount("tmpfs", dir.toLocal8Bit().constData(), "tmpfs", 0, options.constData()) !=
                0)
                return QStringLiteral("no namespace");
            return QString();
        },
        work);
    if (reply == QLatin1String("no namespace"))
        return std::nullopt;
    return reply;
}

} // namespace led::test
