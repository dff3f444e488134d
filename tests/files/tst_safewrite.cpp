// Every file writer against a full disk, a file-size limit, device nodes, FIFOs and folders.
#include "../support/limitedchild.h"
#include "files/patternfile.h"
#include "files/rawpath.h"
#include "files/safewrite.h"
#include "hex/hexfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QString reasonOf(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

const QByteArray kOldBytes = "\"0|db 00h|old||||||||0\"\r\n";

// One writer: writes about `size` bytes to path; empty text on success, else its message.
using Writer = std::function<QString(const QString& path, int size)>;

QString viaHelper(const QString& path, int size) {
    const led::WriteOutcome r = led::writeFileSafely(path, QByteArray(size, 'x'));
    return r.ok ? QString() : path + u": "_qs + r.reason;
}

// The same bytes given piece by piece, as a long output is written.
QString viaStream(const QString& path, int size) {
    led::SafeFileWriter writer(path);
    for (int done = 0; done < size; done += 1000)
        writer.write(QByteArray(std::min(1000, size - done), 'x'));
    const led::WriteOutcome r = writer.finish();
    return r.ok ? QString() : path + u": "_qs + r.reason;
}

QString viaPatternFile(const QString& path, int size) {
    led::PatternRecord record;
    record.preset = 0;
    record.codeText = u"db 00h"_qs;
    record.segmentTexts[0] = QString(size, u'a');
    // The file and the system's reason: the window words them around these.
    led::PatternIssue issue;
    return led::writePatternFile(path, record, &issue) ? QString()
                                                       : issue.path + u": "_qs + issue.systemSays;
}

QString viaHexFile(const QString& path, int size) {
    led::HexWriteIssue issue;
    return led::writeHexFile(path, QString(size, u'0'), &issue)
               ? QString()
               : issue.path + u": "_qs + issue.systemSays;
}

Writer writerNamed(const QString& name) {
    if (name == u"pattern")
        return viaPatternFile;
    if (name == u"hex")
        return viaHexFile;
    if (name == u"stream")
        return viaStream;
    return viaHelper;
}

// Runs in the child: the old file in place, then a write too large for the limit. Reports the
// writer's message and whether the old bytes survived.
QString tryToReplace(const QString& path, const Writer& write, int size, bool makeOld) {
    if (makeOld && !writeRaw(path, kOldBytes))
        return u"setup failed"_qs;
    const QString message = write(path, size);
    const bool kept = readAll(path) == kOldBytes;
    const int files = QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).size();
    return (kept ? u"kept "_qs : u"lost "_qs) + QString::number(files) + u"\n"_qs + message;
}

} // namespace

class TestSafeWrite : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> tmp;

  private slots:
    void init() { tmp = std::make_unique<QTemporaryDir>(); }

    void writers_data() {
        QTest::addColumn<QString>("writer");
        for (const char* name : {"helper", "stream", "pattern", "hex"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void writers() {
        QFETCH(QString, writer);
        const Writer write = writerNamed(writer);
        const QString path = tmp->filePath(u"old.file"_qs);

        // A full write still replaces the file.
        QCOMPARE(write(path, 100), QString());
        QVERIFY(readAll(path).size() >= 100);

        // Past the process's file-size limit: refused, old bytes kept, no stray file left.
        QVERIFY(writeRaw(path, kOldBytes));
        const QString limited = led::test::withFileSizeLimit(
            4096, [&] { return tryToReplace(path, write, 20000, false); });
        QVERIFY2(limited.startsWith(u"kept 1\n"_qs), qPrintable(limited));
        QVERIFY2(limited.contains(path), qPrintable(limited));
        QVERIFY2(limited.contains(reasonOf(EFBIG)), qPrintable(limited));
        QCOMPARE(readAll(path), kOldBytes);

        // On a full file system.
        if (!led::test::canMountTmpfs())
            QSKIP("a private tmpfs needs root");
        const QString mountPoint = tmp->filePath(u"small"_qs);
        QVERIFY(QDir().mkpath(mountPoint));
        const QString onTmpfs = mountPoint + u"/old.file"_qs;
        const auto full = led::test::onSmallTmpfs(
            mountPoint, 64 * 1024, [&] { return tryToReplace(onTmpfs, write, 200000, true); });
        if (!full)
            QSKIP("no private mount namespace here");
        QVERIFY2(full->startsWith(u"kept 1\n"_qs), qPrintable(*full));
        QVERIFY2(full->contains(onTmpfs), qPrintable(*full));
        QVERIFY2(full->contains(reasonOf(ENOSPC)), qPrintable(*full));
    }

    void devicesAreWrittenNotReplaced_data() {
        QTest::addColumn<QString>("writer");
        for (const char* name : {"helper", "stream", "pattern", "hex"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void devicesAreWrittenNotReplaced() {
        QFETCH(QString, writer);
        const Writer write = writerNamed(writer);
        struct stat before {};
        QCOMPARE(::stat("/dev/null", &before), 0);
        QCOMPARE(write(u"/dev/null"_qs, 100), QString());
        struct stat after {};
        QCOMPARE(::stat("/dev/null", &after), 0);
        QVERIFY(S_ISCHR(after.st_mode));
        QCOMPARE(after.st_ino, before.st_ino);

        if (QFileInfo::exists(u"/dev/full"_qs)) {
            const QString message = write(u"/dev/full"_qs, 100);
            QVERIFY2(message.contains(u"/dev/full"_qs), qPrintable(message));
            QVERIFY2(message.contains(reasonOf(ENOSPC)), qPrintable(message));
            QVERIFY(QFileInfo(u"/dev/full"_qs).exists());
        }
    }

    void fifoGetsTheBytes() {
        const QString fifo = tmp->filePath(u"pipe"_qs);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QByteArray bytes(100000, 'z'); // more than a pipe holds at once
        QByteArray received;
        QThread* reader = QThread::create([&] { received = readAll(fifo); });
        reader->start();
        const led::WriteOutcome r = led::writeFileSafely(fifo, bytes);
        QVERIFY(reader->wait(30000));
        delete reader;
        QVERIFY2(r.ok, qPrintable(r.reason));
        QCOMPARE(received, bytes);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }

    void folderIsRefused() {
        const QString folder = tmp->filePath(u"folder"_qs);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeRaw(folder + u"/inside"_qs, kOldBytes));
        const led::WriteOutcome r = led::writeFileSafely(folder, "x");
        QVERIFY(!r.ok);
        QCOMPARE(r.reason, reasonOf(EISDIR));
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(readAll(folder + u"/inside"_qs), kOldBytes);
    }

    // A writer given up before finish() (an error in the middle of a long output) leaves the
    // old file as it was and nothing beside it, whether it replaces the file or writes in place.
    void givenUpWriterLeavesTheOldFile_data() {
        QTest::addColumn<bool>("linked");
        QTest::newRow("replaced") << false;
        QTest::newRow("in place") << true;
    }
    void givenUpWriterLeavesTheOldFile() {
        QFETCH(bool, linked);
        const QString path = tmp->filePath(u"old.c"_qs);
        QVERIFY(writeRaw(path, kOldBytes));
        if (linked)
            QCOMPARE(::link(QFile::encodeName(path).constData(),
                            QFile::encodeName(tmp->filePath(u"second"_qs)).constData()),
                     0);
        const int files = QDir(tmp->path()).entryList(QDir::Files | QDir::Hidden).size();
        {
            led::SafeFileWriter writer(path);
            QVERIFY(writer.ok());
            QVERIFY(writer.write(QByteArray(200000, 'n')));
        }
        QCOMPARE(readAll(path), kOldBytes);
        QCOMPARE(QDir(tmp->path()).entryList(QDir::Files | QDir::Hidden).size(), files);
    }

    void symlinkedFileIsReplacedBehindTheLink() {
        const QString target = tmp->filePath(u"target"_qs);
        const QString link = tmp->filePath(u"link"_qs);
        QVERIFY(writeRaw(target, kOldBytes));
        QVERIFY(QFile::link(target, link));
        QVERIFY(led::writeFileSafely(link, "new").ok);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readAll(target), QByteArray("new"));
    }
};

namespace {

constexpr uid_t kNobody = 65534;

struct FileState {
    bool exists = false;
    ino_t inode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t mode = 0;
    nlink_t links = 0;
};

FileState stateOf(const QString& path) {
    struct stat st {};
    FileState f;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return f;
    return {true, st.st_ino, st.st_uid, st.st_gid, mode_t(st.st_mode & 07777), st.st_nlink};
}

// writeFileSafely run by user nobody in a child; "" when it wrote, else its reason.
QString writeAsNobody(const QString& path, const QByteArray& bytes) {
    return led::test::inChild(
        [] {
            return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0
                       ? QString()
                       : QStringLiteral("child failed: setuid");
        },
        [&] {
            const led::WriteOutcome r = led::writeFileSafely(path, bytes);
            return r.ok ? QString() : r.reason;
        });
}

bool setOwner(const QString& path, uid_t uid, gid_t gid, mode_t mode) {
    const QByteArray p = QFile::encodeName(path);
    return ::chown(p.constData(), uid, gid) == 0 && ::chmod(p.constData(), mode) == 0;
}

} // namespace

// Which way each kind of file is written, and that it keeps its owner, group, mode and links.
class TestSafeWriteKeeps : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> tmp;
    QString folder;

  private slots:
    void init() {
        tmp = std::make_unique<QTemporaryDir>();
        folder = tmp->filePath(u"f"_qs);
        QVERIFY(QDir().mkpath(folder));
        // Others may pass through to the folder of each case.
        QVERIFY(::chmod(QFile::encodeName(tmp->path()).constData(), 0755) == 0);
    }

    void keeps_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("asNobody");
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<QString>("failure"); // empty: written
        QTest::newRow("own file, one name") << "own" << false << false << "";
        QTest::newRow("root writes a user's file") << "user's" << false << false << "";
        QTest::newRow("two names") << "linked" << false << true << "";
        QTest::newRow("folder lets no file be made") << "closed folder" << true << true << "";
        QTest::newRow("another owner in a sticky folder") << "sticky" << true << true << "";
        QTest::newRow("own file of a group not the user's") << "group" << true << true << "";
        QTest::newRow("file the user may not write")
            << "read-only" << true << true << reasonOf(EACCES);
        QTest::newRow("new file where none may be made")
            << "no new" << true << true << reasonOf(EACCES);
    }
    void keeps() {
        QFETCH(QString, setup);
        QFETCH(bool, asNobody);
        QFETCH(bool, inPlace);
        QFETCH(QString, failure);
        if (asNobody && ::geteuid() != 0)
            QSKIP("switching to another user needs root");
        const QString path = folder + u"/data.bin"_qs;
        const QString second = folder + u"/second name"_qs;
        if (setup != u"no new")
            QVERIFY(writeRaw(path, kOldBytes));
        const QByteArray f = QFile::encodeName(folder);
        if (setup == u"own") {
            QVERIFY(setOwner(path, ::geteuid(), ::getegid(), 0640));
        } else if (setup == u"user's") {
            if (::geteuid() != 0)
                QSKIP("needs root");
            QVERIFY(setOwner(path, kNobody, kNobody, 0604));
        } else if (setup == u"linked") {
            QCOMPARE(
                ::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()),
                0);
        } else if (setup == u"closed folder") {
            QVERIFY(setOwner(path, kNobody, kNobody, 0640));
            QCOMPARE(::chmod(f.constData(), 0755), 0);
        } else if (setup == u"sticky") {
            QVERIFY(setOwner(path, 0, 0, 0666));
            QCOMPARE(::chmod(f.constData(), 01777), 0);
        } else if (setup == u"group") {
            QVERIFY(setOwner(path, kNobody, 0, 0664));
            QCOMPARE(::chmod(f.constData(), 0777), 0);
        } else if (setup == u"read-only") {
            QVERIFY(setOwner(path, kNobody, kNobody, 0444));
            QCOMPARE(::chmod(f.constData(), 0777), 0);
        } else if (setup == u"no new") {
            QCOMPARE(::chmod(f.constData(), 0755), 0);
        }
        const FileState before = stateOf(path);
        const QByteArray bytes = "new bytes, longer than the old ones\r\n";
        QString result;
        if (asNobody) {
            result = writeAsNobody(path, bytes);
        } else {
            const led::WriteOutcome r = led::writeFileSafely(path, bytes);
            result = r.ok ? QString() : r.reason;
        }
        QCOMPARE(result, failure);
        const FileState after = stateOf(path);
        if (!failure.isEmpty()) {
            QCOMPARE(after.exists, before.exists);
            if (before.exists)
                QCOMPARE(readAll(path), kOldBytes);
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(),
                     before.exists ? 1 : 0);
            return;
        }
        QCOMPARE(readAll(path), bytes);
        QCOMPARE(after.inode == before.inode, inPlace);
        QCOMPARE(after.uid, before.uid);
        QCOMPARE(after.gid, before.gid);
        QCOMPARE(after.mode, before.mode);
        QCOMPARE(after.links, before.links);
        if (setup == u"linked")
            QCOMPARE(readAll(second), bytes);
        // No file left beside it.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(),
                 setup == u"linked" ? 2 : 1);
    }

    // In place, the room is taken first: a write past the size limit leaves the old bytes.
    void inPlaceFailureKeepsTheOldBytes() {
        const QString path = folder + u"/data.bin"_qs;
        QVERIFY(writeRaw(path, kOldBytes));
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(folder + u"/second"_qs).constData()),
                 0);
        const QString reply = led::test::withFileSizeLimit(4096, [&] {
            const led::WriteOutcome r = led::writeFileSafely(path, QByteArray(20000, 'x'));
            return r.ok ? u"written"_qs : r.reason;
        });
        QCOMPARE(reply, reasonOf(EFBIG));
        QCOMPARE(readAll(path), kOldBytes);
        QCOMPARE(stateOf(path).links, nlink_t(2));
        // A shorter text in place leaves no old tail.
        QVERIFY(led::writeFileSafely(path, "ab").ok);
        QCOMPARE(readAll(folder + u"/second"_qs), QByteArray("ab"));
    }

    // A stream of the process named through /proc leads to a regular file: it is written into,
    // as the shell's redirection left it, never replaced by a new file.
    void processStreamIsWrittenInto() {
        const QString path = folder + u"/redirected"_qs;
        QVERIFY(writeRaw(path, kOldBytes));
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
        QVERIFY(fd >= 0);
        const FileState before = stateOf(path);
        const led::WriteOutcome r =
            led::writeFileSafely(QStringLiteral("/proc/self/fd/%1").arg(fd), "new");
        ::close(fd);
        QVERIFY2(r.ok, qPrintable(r.reason));
        QCOMPARE(readAll(path), QByteArray("new"));
        QCOMPARE(stateOf(path).inode, before.inode);
    }

    // A name that is not UTF-8 is written under its own bytes.
    void nameThatIsNotUtf8() {
        const QByteArray raw = QFile::encodeName(folder) + "/\xb2\xe2\xca\xd4.hex";
        const QString name = led::pathFromBytes(raw);
        QCOMPARE(led::bytesOfPath(name), raw);
        QVERIFY(led::readablePath(name).endsWith(u"/\\xb2\\xe2\\xca\\xd4.hex"_qs));
        for (const QByteArray& bytes : {QByteArray("gbk"), QByteArray("written again")}) {
            QVERIFY(led::writeFileSafely(name, bytes).ok);
            QFile f;
            const int fd = ::open(raw.constData(), O_RDONLY);
            QVERIFY(fd >= 0 && f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
            QCOMPARE(f.readAll(), bytes);
        }
        // Nothing else beside it: the folder holds that one name (QDir cannot list it).
        QStringList names;
        if (DIR* d = ::opendir(QFile::encodeName(folder).constData())) {
            while (const dirent* e = ::readdir(d))
                if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                    names << led::readablePath(led::pathFromBytes(e->d_name));
            ::closedir(d);
        }
        QCOMPARE(names, QStringList{u"\\xb2\\xe2\\xca\\xd4.hex"_qs});
        QCOMPARE(::unlink(raw.constData()), 0); // QTemporaryDir cannot name it
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestSafeWrite first;
    TestSafeWriteKeeps second;
    return QTest::qExec(&first, argc, argv) | QTest::qExec(&second, argc, argv);
}
#include "tst_safewrite.moc"
