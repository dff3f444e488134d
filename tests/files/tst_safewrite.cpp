// Every file writer against a full disk, a file-size limit, device nodes, FIFOs and folders.
#include "../support/limitedchild.h"
#include "files/patternfile.h"
#include "files/safewrite.h"
#include "hex/hexfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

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

QString viaPatternFile(const QString& path, int size) {
    led::PatternRecord record;
    record.sizeindex = 0;
    record.codeText = u"db 00h"_qs;
    record.segtext[0] = QString(size, u'a');
    QString error;
    return led::writePatternFile(path, record, &error) ? QString() : error;
}

QString viaHexFile(const QString& path, int size) {
    QString error;
    return led::writeHexFile(path, QString(size, u'0'), &error) ? QString() : error;
}

Writer writerNamed(const QString& name) {
    if (name == u"pattern")
        return viaPatternFile;
    if (name == u"hex")
        return viaHexFile;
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
        for (const char* name : {"helper", "pattern", "hex"})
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
        for (const char* name : {"helper", "pattern", "hex"})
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

QTEST_GUILESS_MAIN(TestSafeWrite)
#include "tst_safewrite.moc"
