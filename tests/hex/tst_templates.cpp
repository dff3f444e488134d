// The committed firmware templates (hex/templates/kindN.hex, compiled in as
// resources) equal a fresh build of hex/firmware/kindN.asm (kinds 2 and 3
// with the shared strip_common.inc; kind 4, the receiving strip) with sdas8051 and sdld, packed by
// the same step as hex/firmware/pack.sh.
#include "hex/firmware/fwpack.h"
#include "hex/intelhex.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TstTemplates : public QObject {
    Q_OBJECT
  private slots:
    void freshBuildEqualsCommitted_data() {
        QTest::addColumn<int>("kind");
        for (int k = 0; k < led::kFirmwareKinds; ++k)
            QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(k))) << k;
    }
    void freshBuildEqualsCommitted() {
        QFETCH(int, kind);
        if (QStandardPaths::findExecutable(QStringLiteral("sdas8051")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("sdld")).isEmpty())
            QSKIP("sdas8051/sdld (package sdcc) are not installed");
        const QString src = QDir(QStringLiteral(LEDDOT_SOURCE_DIR))
                                .filePath(QStringLiteral("hex/firmware/kind%1.asm").arg(kind));
        QVERIFY2(QFile::exists(src), qPrintable(src));
        QTemporaryDir dir;
        QString err;
        const QString ihx = led::fw::assembleFirmware(src, dir.path(), &err);
        QVERIFY2(!ihx.isEmpty(), qPrintable(err));
        const QStringList fresh = led::fw::packTemplate(kind, ihx, &err);
        QVERIFY2(!fresh.isEmpty(), qPrintable(err));
        QCOMPARE(fresh, led::firmwareTemplate(led::firmwareKindAt(kind)));
    }
    void packRefusesCodeOutsideTheRecords() {
        QString err;
        // a byte at 0x0100 lies outside kind 0's records
        QVERIFY(led::fw::packTemplate(0, QStringLiteral(":01010000AA54\n:00000001FF\n"), &err)
                    .isEmpty());
        QVERIFY(err.contains(QStringLiteral("0100")));
        const QStringList ok =
            led::fw::packTemplate(0, QStringLiteral(":0200000080047A\n:00000001FF\n"), &err);
        QCOMPARE(ok.size(), 10); // regions filled with 0xFF
        QCOMPARE(ok[0], QStringLiteral(":0200000080047A"));
        for (const QString& l : ok)
            QVERIFY(led::hexLineValid(l));
    }
};

QTEST_GUILESS_MAIN(TstTemplates)
#include "tst_templates.moc"
