#include "files/safewrite.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace led {

namespace {

WriteOutcome failure(int error) {
    return {false, QString::fromLocal8Bit(std::strerror(error))};
}

// Paths that name the process's own streams or kernel objects are written into, never
// replaced, even when they lead to a regular file (a redirected "/dev/stdout").
bool isSystemPath(const QString& path) {
    return path.startsWith(QLatin1String("/dev/")) || path.startsWith(QLatin1String("/proc/"));
}

// Every byte, retrying short writes; 0 or the errno of the failed write. Qt's own write loop
// reports a short write that ends in an error without the system's reason.
int writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += n;
    }
    return 0;
}

WriteOutcome writeDirectly(const QByteArray& encodedPath, const QByteArray& bytes, bool truncate) {
    const int fd =
        ::open(encodedPath.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | (truncate ? O_TRUNC : 0));
    if (fd < 0)
        return failure(errno);
    if (const int error = writeAll(fd, bytes)) {
        ::close(fd);
        return failure(error);
    }
    if (::close(fd) != 0 && errno != EINTR)
        return failure(errno);
    return {true, QString()};
}

WriteOutcome replaceRegularFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered, and written through its descriptor: every failure is seen here, with its
    // reason, and none can hide in a buffer that commit() would report as written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, file.errorString()};
    if (const int error = file.handle() < 0 ? EBADF : writeAll(file.handle(), bytes)) {
        file.cancelWriting();
        return failure(error);
    }
    if (!file.flush() || !file.commit())
        return {false, file.errorString()};
    return {true, QString()};
}

} // namespace

WriteOutcome writeFileSafely(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty())
        return failure(ENOENT);
    const QByteArray encodedPath = QFile::encodeName(path);
    struct stat st {};
    if (::stat(encodedPath.constData(), &st) != 0) {
        if (errno != ENOENT)
            return failure(errno);
        return replaceRegularFile(path, bytes);
    }
    if (S_ISDIR(st.st_mode))
        return failure(EISDIR);
    if (!S_ISREG(st.st_mode))
        return writeDirectly(encodedPath, bytes, false);
    if (isSystemPath(path))
        return writeDirectly(encodedPath, bytes, true);
    return replaceRegularFile(path, bytes);
}

} // namespace led
