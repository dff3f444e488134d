// The window's program keeps freed image memory while the user works, so that the next
// image does not fault in every page again, and gives it back after a pause in the input.
#include "ui/workingmemory.h"
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace led;

namespace {

constexpr qsizetype kBlock = 96 * 1024 * 1024; // a label of 24 M dots, as at 51 pt

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// An image's worth of memory, written all through as a label is.
void useBlock() {
    std::unique_ptr<char[]> block(new char[kBlock]);
    for (qsizetype i = 0; i < kBlock; i += 4096)
        block[i] = 1;
    QVERIFY(block[kBlock - 4096] == 1);
}

void typeKey() {
    QObject target;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&target, &press);
}

} // namespace

class WorkingMemoryTest : public QObject {
    Q_OBJECT

  private slots:
    void freedImagesAreUsedAgainWithoutPageFaults() {
        WorkingMemory memory(*QCoreApplication::instance(), 60000);
        if (!memory.active())
            QSKIP("the C library has no such setting here");
        typeKey();
        useBlock();
        const long before = minorFaults();
        useBlock();
        const long pages = kBlock / 4096;
        QVERIFY2(minorFaults() - before < pages / 10,
                 qPrintable(QStringLiteral("%1 page faults for %2 pages")
                                .arg(minorFaults() - before)
                                .arg(pages)));
    }

    void memoryIsGivenBackAfterAPause() {
        WorkingMemory memory(*QCoreApplication::instance(), 200);
        if (!memory.active())
            QSKIP("the C library has no such setting here");
        WorkingMemory::release();
        const qint64 base = residentBytes();
        QVERIFY(base > 0);
        typeKey();
        useBlock();
        // Kept while the user works...
        QVERIFY(residentBytes() - base > kBlock / 2);
        // ...and given back when the input pauses.
        QTRY_VERIFY_WITH_TIMEOUT(residentBytes() - base < kBlock / 4, 10000);
    }
};

QTEST_GUILESS_MAIN(WorkingMemoryTest)
#include "tst_workingmemory.moc"
