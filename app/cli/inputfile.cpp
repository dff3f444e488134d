#include "app/cli/inputfile.h"
#include "files/rawpath.h"
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace led::cli {

namespace {
bool closedStream[3] = {false, false, false};
} // namespace

void reserveClosedStandardStreams() {
    for (int fd = 0; fd < 3; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        closedStream[fd] = true;
        // open() takes the lowest free number, which is this one.
        const int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
}

bool standardInputClosed() {
    return closedStream[0];
}

bool standardOutputClosed() {
    return closedStream[1];
}

QString inputName(const QString& path) {
    return path == QLatin1String("-") ? QStringLiteral("standard input") : readablePath(path);
}

bool readInput(const QString& path, qint64 limit, const QString& what, QByteArray* bytes,
               QString* error, const QString& verb) {
    const QString name = inputName(path);
    const auto cannot = [&](const QString& reason) {
        *error = QStringLiteral("cannot %1 %2 %3: %4").arg(verb, what, name, reason);
        return false;
    };
    const auto tooLarge = [&](const QString& size) {
        *error =
            QStringLiteral("%1 %2 is %3; the limit is %4 bytes").arg(what, name, size).arg(limit);
        return false;
    };
    QFile f;
    if (path == QLatin1String("-")) {
        if (standardInputClosed())
            return cannot(QStringLiteral("standard input is closed"));
        if (!f.open(stdin, QIODevice::ReadOnly))
            return cannot(f.errorString());
    } else {
        // By the name's own bytes, which need not be UTF-8.
        const int fd = ::open(bytesOfPath(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return cannot(QString::fromLocal8Bit(std::strerror(errno)));
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            return cannot(QStringLiteral("it is a folder"));
        }
        if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return cannot(f.errorString());
        }
        if (S_ISREG(st.st_mode) && st.st_size > limit)
            return tooLarge(QStringLiteral("%1 bytes").arg(st.st_size));
    }
    // Pipes and devices tell no size: read one byte past the limit at most.
    bytes->clear();
    while (bytes->size() <= limit) {
        const QByteArray chunk = f.read(limit + 1 - bytes->size());
        if (chunk.isEmpty())
            break;
        *bytes += chunk;
    }
    if (f.error() != QFileDevice::NoError)
        return cannot(f.errorString());
    if (bytes->size() > limit)
        return tooLarge(QStringLiteral("more than %1 bytes").arg(limit));
    return true;
}

} // namespace led::cli
