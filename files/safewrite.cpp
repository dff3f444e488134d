#include "files/safewrite.h"
#include "files/rawpath.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace led {

namespace {

WriteOutcome failure(int error) {
    return {false, QString::fromLocal8Bit(std::strerror(error))};
}

const WriteOutcome kDone{true, QString()};

// Paths that name the process's own streams or kernel objects are written into, never
// replaced, even when they lead to a regular file (a redirected "/dev/stdout").
bool isSystemPath(const QByteArray& path) {
    return path.startsWith("/dev/") || path.startsWith("/proc/");
}

// Every byte from offset 0 on, retrying short writes; 0 or the errno of the failed write.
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

// close() whose failure counts: a file system may report a lost write only here.
int closeChecked(int fd) {
    return ::close(fd) != 0 && errno != EINTR ? errno : 0;
}

WriteOutcome writeDirectly(const QByteArray& path, const QByteArray& bytes, bool truncate) {
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | (truncate ? O_TRUNC : 0));
    if (fd < 0)
        return failure(errno);
    if (const int error = writeAll(fd, bytes)) {
        ::close(fd);
        return failure(error);
    }
    if (const int error = closeChecked(fd))
        return failure(error);
    return kDone;
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// The file a name leads to, through any symbolic links: the link stays, its target is written.
QByteArray resolved(const QByteArray& path) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* real = ::realpath(path.constData(), nullptr);
    if (!real)
        return path;
    const QByteArray r(real);
    std::free(real);
    return r;
}

// A new file beside path, for the bytes to be complete before they take its name; -1 and errno
// when the folder allows none.
int makeBeside(const QByteArray& path, QByteArray* temp) {
    const QByteArray folder = folderOf(path);
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    // The name kept short enough for any file system.
    *temp = folder + '/' + (name.size() <= 200 ? name : QByteArray("leddot")) + ".XXXXXX";
    return ::mkostemp(temp->data(), O_CLOEXEC);
}

enum class Replace { Done, Failed, NotAsItWas };

// Writes a complete new file and gives it path's name. When old is given, the new file takes
// its owner, group and mode first; NotAsItWas, with nothing changed, when that cannot be done
// or the folder does not let the new file take the name.
Replace replaceWhole(const QByteArray& path, const QByteArray& bytes, const struct stat* old,
                     WriteOutcome* outcome) {
    QByteArray temp;
    const int fd = makeBeside(path, &temp);
    if (fd < 0) {
        *outcome = failure(errno);
        return old ? Replace::NotAsItWas : Replace::Failed;
    }
    const auto giveUp = [&](Replace how, int error) {
        ::close(fd);
        ::unlink(temp.constData());
        *outcome = failure(error);
        return how;
    };
    if (old) {
        if ((old->st_uid != ::geteuid() || old->st_gid != ::getegid()) &&
            ::fchown(fd, old->st_uid, old->st_gid) != 0)
            return giveUp(Replace::NotAsItWas, errno);
        if (::fchmod(fd, old->st_mode & 07777) != 0)
            return giveUp(Replace::NotAsItWas, errno);
    } else {
        // What open() would give a new file: 0666 less the umask.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0666 & ~mask) != 0)
            return giveUp(Replace::Failed, errno);
    }
    if (const int error = writeAll(fd, bytes))
        return giveUp(Replace::Failed, error);
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return giveUp(Replace::Failed, errno);
    if (const int error = closeChecked(fd)) {
        ::unlink(temp.constData());
        *outcome = failure(error);
        return Replace::Failed;
    }
    if (::rename(temp.constData(), path.constData()) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        *outcome = failure(error);
        // A sticky folder lets only the owner replace a file.
        return old && (error == EPERM || error == EACCES) ? Replace::NotAsItWas : Replace::Failed;
    }
    *outcome = kDone;
    return Replace::Done;
}

// Writes into the existing file, which keeps its owner, group, mode, links and place. The room
// for a longer text is taken before any old byte is overwritten, so a full disk or a size limit
// still leaves the old bytes as they were.
WriteOutcome writeInPlace(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failure(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return failure(error);
    }
    const auto fail = [fd](int error) {
        ::close(fd);
        return failure(error);
    };
    if (bytes.size() > st.st_size) {
        const int error = ::posix_fallocate(fd, 0, off_t(bytes.size()));
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL)
            return fail(error);
    }
    if (const int error = writeAll(fd, bytes))
        return fail(error);
    if (::ftruncate(fd, off_t(bytes.size())) != 0)
        return fail(errno);
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return fail(errno);
    if (const int error = closeChecked(fd))
        return failure(error);
    return kDone;
}

} // namespace

WriteOutcome writeFileSafely(const QString& name, const QByteArray& bytes) {
    if (name.isEmpty())
        return failure(ENOENT);
    const QByteArray given = bytesOfPath(name);
    // Checked on the name as given: "/dev/stdout" leads through links to whatever the shell
    // redirected it to, which must be written into, never replaced.
    const bool systemPath = isSystemPath(given);
    const QByteArray path = systemPath ? given : resolved(given);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        if (errno != ENOENT)
            return failure(errno);
        WriteOutcome outcome;
        replaceWhole(path, bytes, nullptr, &outcome);
        return outcome;
    }
    if (S_ISDIR(st.st_mode))
        return failure(EISDIR);
    if (!S_ISREG(st.st_mode))
        return writeDirectly(path, bytes, false);
    if (systemPath)
        return writeDirectly(path, bytes, true);
    // A file the user may not write stays as it is, as with the shell's ">".
    if (::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0)
        return failure(errno);
    // A second name would be parted from the new file; it must stay one file.
    if (st.st_nlink > 1)
        return writeInPlace(path, bytes);
    WriteOutcome outcome;
    if (replaceWhole(path, bytes, &st, &outcome) == Replace::NotAsItWas)
        return writeInPlace(path, bytes);
    return outcome;
}

} // namespace led
