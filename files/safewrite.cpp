#include "files/safewrite.h"
#include "files/rawpath.h"
#include "files/tempguard.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace led {

namespace {

// Pieces are gathered up to this size before they are written.
constexpr qsizetype kBufferBytes = 64 * 1024;

WriteOutcome failure(int error) {
    return {false, QString::fromLocal8Bit(std::strerror(error))};
}

// Paths that name the process's own streams or kernel objects are written into, never
// replaced, even when they lead to a regular file (a redirected "/dev/stdout").
bool isSystemPath(const QByteArray& path) {
    return path.startsWith("/dev/") || path.startsWith("/proc/");
}

// Every byte, retrying short writes; 0 or the errno of the failed write.
int writeAll(int fd, const char* data, qsizetype size) {
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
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

// fsync, where the file system has one.
int syncChecked(int fd) {
    return ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS ? errno : 0;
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

// A file without a name, for bytes that will be copied into an existing file: in the file's own
// folder where that may hold one, else in the temporary folder. It vanishes with the process,
// however that ends. -1 and errno when none can be made.
int makeUnnamed(const QByteArray& folder) {
    int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    const char* tmp = std::getenv("TMPDIR");
    const QByteArray tmpFolder = tmp && *tmp ? QByteArray(tmp) : QByteArray("/tmp");
    fd = ::open(tmpFolder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    // A file system without unnamed files: a named one, unlinked at once.
    QByteArray name = tmpFolder + "/leddot.XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0)
        ::unlink(name.constData());
    return fd;
}

// Copies size bytes of from, from its start, into the existing file path, which keeps its
// owner, group, mode, links and place. The room for a longer text is taken before any old byte
// is overwritten, so a full disk or a size limit still leaves the old bytes as they were.
int copyInPlace(int from, qint64 size, const QByteArray& path) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno;
    const auto fail = [fd](int error) {
        ::close(fd);
        return error;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(errno);
    if (size > st.st_size) {
        const int error = ::posix_fallocate(fd, 0, off_t(size));
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL)
            return fail(error);
    }
    QByteArray chunk(kBufferBytes, Qt::Uninitialized);
    for (qint64 done = 0; done < size;) {
        const ssize_t n = ::pread(from, chunk.data(),
                                  size_t(std::min<qint64>(kBufferBytes, size - done)), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : EIO);
        if (const int error = writeAll(fd, chunk.constData(), n))
            return fail(error);
        done += n;
    }
    if (::ftruncate(fd, off_t(size)) != 0)
        return fail(errno);
    if (const int error = syncChecked(fd))
        return fail(error);
    return closeChecked(fd);
}

} // namespace

SafeFileWriter::SafeFileWriter(const QString& name) {
    handleWriteSignals();
    if (name.isEmpty()) {
        fail(ENOENT);
        return;
    }
    const QByteArray given = bytesOfPath(name);
    // Checked on the name as given: "/dev/stdout" leads through links to whatever the shell
    // redirected it to, which must be written into, never replaced.
    const bool systemPath = isSystemPath(given);
    m_path = systemPath ? given : resolved(given);
    struct stat st {};
    if (::stat(m_path.constData(), &st) != 0) {
        if (errno != ENOENT)
            fail(errno);
        else
            startReplace(nullptr);
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        fail(EISDIR);
        return;
    }
    if (!S_ISREG(st.st_mode) || systemPath) {
        // As the shell's ">": a regular file named through /dev or /proc is emptied first.
        m_fd = ::open(m_path.constData(),
                      O_WRONLY | O_CLOEXEC | O_NOCTTY | (S_ISREG(st.st_mode) ? O_TRUNC : 0));
        if (m_fd < 0)
            fail(errno);
        else
            m_mode = Mode::Direct;
        return;
    }
    // A file the user may not write stays as it is, as with the shell's ">".
    if (::faccessat(AT_FDCWD, m_path.constData(), W_OK, AT_EACCESS) != 0) {
        fail(errno);
        return;
    }
    // A second name would be parted from the new file; it must stay one file.
    if (st.st_nlink > 1)
        startInPlace();
    else
        startReplace(&st);
}

SafeFileWriter::~SafeFileWriter() {
    if (m_mode != Mode::Done && m_mode != Mode::Failed)
        fail(ECANCELED);
}

// A new file beside the old one, for the bytes to be complete before they take its name. When
// there is an old file, the new one takes its owner, group and mode first; where that cannot be
// done, or the folder allows no new file, the bytes are written in place instead.
void SafeFileWriter::startReplace(const struct stat* old) {
    const QByteArray folder = folderOf(m_path);
    const QByteArray name = m_path.mid(m_path.lastIndexOf('/') + 1);
    // The name kept short enough for any file system.
    m_temp = folder + '/' + (name.size() <= 200 ? name : QByteArray("leddot")) + ".XXXXXX";
    m_fd = makeListedTemp(&m_temp, &m_slot);
    if (m_fd < 0) {
        if (old)
            startInPlace();
        else
            fail(errno);
        return;
    }
    m_mode = Mode::Replace;
    m_hasOld = old != nullptr;
    int error = 0;
    if (old) {
        if ((old->st_uid != ::geteuid() || old->st_gid != ::getegid()) &&
            ::fchown(m_fd, old->st_uid, old->st_gid) != 0)
            error = errno;
        else if (::fchmod(m_fd, old->st_mode & 07777) != 0)
            error = errno;
        if (error) {
            ::close(m_fd);
            removeListedTemp(m_slot, m_temp);
            m_fd = -1;
            startInPlace();
        }
        return;
    }
    // What open() would give a new file: 0666 less the umask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(m_fd, 0666 & ~mask) != 0)
        fail(errno);
}

void SafeFileWriter::startInPlace() {
    m_fd = makeUnnamed(folderOf(m_path));
    if (m_fd < 0)
        fail(errno);
    else
        m_mode = Mode::InPlace;
}

void SafeFileWriter::fail(int error) {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (m_mode == Mode::Replace)
        removeListedTemp(m_slot, m_temp);
    m_mode = Mode::Failed;
    m_buffer.clear();
    if (m_outcome.reason.isEmpty())
        m_outcome = failure(error);
}

bool SafeFileWriter::flush() {
    if (!ok())
        return false;
    if (const int error = writeAll(m_fd, m_buffer.constData(), m_buffer.size())) {
        fail(error);
        return false;
    }
    m_written += m_buffer.size();
    m_buffer.clear();
    return true;
}

bool SafeFileWriter::write(QByteArrayView bytes) {
    if (!ok() || m_mode == Mode::Done)
        return false;
    if (m_buffer.size() + bytes.size() > kBufferBytes && !flush())
        return false;
    if (bytes.size() < kBufferBytes) {
        m_buffer.append(bytes);
        return true;
    }
    // A large piece goes straight to the file, not copied first.
    if (const int error = writeAll(m_fd, bytes.data(), bytes.size())) {
        fail(error);
        return false;
    }
    m_written += bytes.size();
    return true;
}

WriteOutcome SafeFileWriter::finish() {
    if (m_mode == Mode::Done)
        return m_outcome;
    if (!flush())
        return m_outcome;
    const Mode mode = m_mode;
    if (mode == Mode::Direct) {
        const int error = closeChecked(m_fd);
        m_fd = -1;
        if (error) {
            fail(error);
            return m_outcome;
        }
    } else if (mode == Mode::InPlace) {
        const int error = copyInPlace(m_fd, m_written, m_path);
        if (error) {
            fail(error);
            return m_outcome;
        }
        ::close(m_fd);
        m_fd = -1;
    } else {
        if (const int error = syncChecked(m_fd)) {
            fail(error);
            return m_outcome;
        }
        const int error = closeChecked(m_fd);
        m_fd = -1;
        if (error) {
            fail(error);
            return m_outcome;
        }
        if (const int renameError = renameListedTemp(m_slot, m_temp, m_path)) {
            // A sticky folder lets only the owner replace a file: the old file is written in
            // place from the new one, which then goes.
            if (!m_hasOld || (renameError != EPERM && renameError != EACCES)) {
                fail(renameError);
                return m_outcome;
            }
            const int from = ::open(m_temp.constData(), O_RDONLY | O_CLOEXEC);
            const int error = from < 0 ? errno : copyInPlace(from, m_written, m_path);
            if (from >= 0)
                ::close(from);
            if (error) {
                fail(error);
                return m_outcome;
            }
            removeListedTemp(m_slot, m_temp);
        }
    }
    m_mode = Mode::Done;
    m_outcome = {true, QString()};
    return m_outcome;
}

WriteOutcome writeFileSafely(const QString& path, const QByteArray& bytes) {
    SafeFileWriter writer(path);
    writer.write(bytes);
    return writer.finish();
}

} // namespace led
