// Intel HEX writer: worked examples, checksums, the fixed
// template records, refusals and file writing.
#include "hex/hexfile.h"
#include "hex/intelhex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

using namespace led;

namespace {
QStringList lines(const QString& text) {
    return text.split(QStringLiteral("\r\n"));
}
} // namespace

class TstIntelHex : public QObject {
    Q_OBJECT
  private slots:
    void checksum() {
        QCOMPARE(hexChecksum(QByteArray::fromHex("02024E000014")), QStringLiteral("9A"));
        QCOMPARE(hexChecksum(QByteArray::fromHex("00000001")), QStringLiteral("FF"));
        QCOMPARE(hexChecksum(QByteArray::fromHex("0100000000")), QStringLiteral("FF"));
        QCOMPARE(hexChecksum(QByteArray::fromHex("01000000FF")), QStringLiteral("00"));
        QCOMPARE(hexChecksum(QByteArray()), QStringLiteral("00"));
        QVERIFY(hexLineValid(QStringLiteral(":02024E0000149A")));
        QVERIFY(!hexLineValid(QStringLiteral(":02024E0000149B")));
        QVERIFY(!hexLineValid(QStringLiteral(":02024E00001")));
    }

    // The one record writer, for the firmware files and the packed templates alike.
    void recordLines_data() {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("line");
        QTest::newRow("length record") << 0x024E << 0 << "0014"
                                       << ":02024E0000149A";
        QTest::newRow("end record") << 0 << 1 << ""
                                    << ":00000001FF";
        QTest::newRow("lower-case data kept") << 0x0290 << 0 << "ab0c"
                                              << ":02029000ab0cB5";
        QTest::newRow("upper-case data") << 0x0003 << 0 << "C200"
                                         << ":02000300C20039";
        QTest::newRow("top address") << 0xFFF0 << 0 << "FF"
                                     << ":01FFF000FF11";
    }
    void recordLines() {
        QFETCH(int, address);
        QFETCH(int, type);
        QFETCH(QString, data);
        QFETCH(QString, line);
        QCOMPARE(hexRecordLine(address, type, data), line);
        QVERIFY(hexLineValid(line));
    }

    void templatesHaveTheFixedRecords_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QString>("codeLast");
        QTest::addColumn<int>("codeFrom");
        QTest::addColumn<int>("codeTo");
        QTest::addColumn<int>("codeRecords");
        QTest::addColumn<QString>("trailer");
        QTest::newRow("kind 0") << 0 << 10
                                << QStringList{":0200000080047A",
                                               ":10000300C200329002F4C200EA93F41155FC1AEADA"}
                                << ":0500730092F0E5F0220F" << 0x0003 << 0x0077 << 8
                                << ":100200000440026C0000000000000000000000003C";
        QTest::newRow("kind 1") << 1 << 16
                                << QStringList{":0200000080047A",
                                               ":10000300C20032D2AFD2A8D2889003008582518534"}
                                << ":0600D300503552F58322B6" << 0x0003 << 0x00D8 << 14
                                << ":040200000440026C48";
        QTest::newRow("kind 2") << 2 << 38
                                << QStringList{":02000000801F5F", ":03000B00D2A0324E",
                                               ":10001B00C2B785368D32740078A0F20408B800FAA6"}
                                << ":0502450040027B0022D5" << 0x001B << 0x0249 << 36 << QString();
        QTest::newRow("kind 3") << 3 << 38
                                << QStringList{":02000000801F5F", ":03000B00D2A0324E",
                                               ":10001B00C2B785368D327A0090024E740093F53A52"}
                                << ":030245007B002219" << 0x001B << 0x0247 << 36 << QString();
    }
    void templatesHaveTheFixedRecords() {
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(QStringList, first);
        QFETCH(QString, codeLast);
        QFETCH(int, codeFrom);
        QFETCH(int, codeTo);
        QFETCH(int, codeRecords);
        QFETCH(QString, trailer);
        const QStringList t = firmwareTemplate(firmwareKindAt(kind));
        QCOMPARE(t.size(), count);
        for (int i = 0; i < first.size(); ++i)
            QCOMPARE(t[i], first[i]);
        int prevEnd = -1;
        int inCode = 0;
        int lastCodeIndex = -1;
        for (int i = 0; i < t.size(); ++i) {
            const QString& line = t[i];
            QVERIFY2(hexLineValid(line), qPrintable(line));
            const QByteArray b = QByteArray::fromHex(line.mid(1).toLatin1());
            QCOMPARE(int(quint8(b[3])), 0); // data records only
            const int addr = (quint8(b[1]) << 8) | quint8(b[2]);
            const int end = addr + quint8(b[0]) - 1;
            QVERIFY2(addr > prevEnd, qPrintable(line)); // rising, no overlap
            QVERIFY(end < 0x0270);
            prevEnd = end;
            if (addr >= codeFrom && end <= codeTo) {
                ++inCode;
                lastCodeIndex = i;
            }
        }
        QCOMPARE(inCode, codeRecords);
        QCOMPARE(t[lastCodeIndex], codeLast);
        QCOMPARE(prevEnd >= codeTo, true);
        if (!trailer.isEmpty())
            QCOMPARE(t.last(), trailer);
        else
            QCOMPARE(t.last(), codeLast);
        QVERIFY(firmwareTemplate(firmwareKindAt(kFirmwareKinds)).isEmpty());
        QVERIFY(firmwareTemplate(firmwareKindAt(-1)).isEmpty());
    }

    void workedExampleKind2() {
        const HexBuild b = buildFirmwareHex(FirmwareKind::NarrowStrip, QStringLiteral("00ff0aa0"));
        QVERIFY(b.ok);
        QVERIFY(b.error == HexBuildError::None);
        QStringList expected = firmwareTemplate(FirmwareKind::NarrowStrip);
        expected << ":02024E0000149A"
                 << ":1002800000ff0aa0000000000000000000000000C5"
                 << ":00000001FF";
        QCOMPARE(b.text, expected.join(QStringLiteral("\r\n")));
        QVERIFY(!b.text.endsWith(QStringLiteral("\r\n")));
    }

    void sixteenAndSeventeenBytes() {
        const HexBuild b16 = buildFirmwareHex(FirmwareKind::CrossedCylinder, QString(32, QLatin1Char('0')));
        QVERIFY(b16.ok);
        QStringList l = lines(b16.text);
        QCOMPARE(l.size(), 10 + 2 + 1);
        QCOMPARE(l[10], QStringLiteral(":10028000000000000000000000000000000000006E"));
        QCOMPARE(l[11], QStringLiteral(":10029000000000000000000000000000000000005E"));
        QCOMPARE(l.last(), QStringLiteral(":00000001FF"));

        const QString hex17 = QStringLiteral("000102030405060708090a0b0c0d0e0f") + "ab";
        const HexBuild b17 = buildFirmwareHex(FirmwareKind::PanelStrip, hex17);
        QVERIFY(b17.ok);
        l = lines(b17.text);
        QCOMPARE(l.size(), 38 + 1 + 2 + 1);
        QCOMPARE(l[38], QStringLiteral(":02024E000021") +
                            hexChecksum(QByteArray::fromHex("02024E000021")));
        QCOMPARE(l[39].left(41), QStringLiteral(":10028000000102030405060708090a0b0c0d0e0f"));
        QCOMPARE(l[40],
                 QStringLiteral(":10029000ab000000000000000000000000000000") +
                     hexChecksum(QByteArray::fromHex("10029000ab000000000000000000000000000000")));
        QCOMPARE(l[40].mid(9, 2), QStringLiteral("ab")); // data digits as given
    }

    void emptyString() {
        for (int kind = 0; kind < 4; ++kind) {
            const HexBuild b = buildFirmwareHex(firmwareKindAt(kind), QString());
            QVERIFY(b.ok);
            const QStringList l = lines(b.text);
            const int t = firmwareTemplate(firmwareKindAt(kind)).size();
            if (kind >= 2) {
                QCOMPARE(l[t], QStringLiteral(":02024E0000109E"));
                QCOMPARE(l[t + 1], QStringLiteral(":10028000000000000000000000000000000000006E"));
                QCOMPARE(l.size(), t + 3);
            } else {
                QCOMPARE(l[t], QStringLiteral(":10028000000000000000000000000000000000006E"));
                QCOMPARE(l.size(), t + 2);
            }
        }
    }

    void startsAndEveryChecksum() {
        QString hex;
        for (int i = 0; i < 300; ++i)
            hex += QStringLiteral("%1").arg((i * 37) & 0xFF, 2, 16, QLatin1Char('0'));
        for (int kind = 0; kind < 4; ++kind) {
            const HexBuild b = buildFirmwareHex(firmwareKindAt(kind), hex);
            QVERIFY(b.ok);
            const QStringList l = lines(b.text);
            if (kind < 2) {
                QCOMPARE(l[0], QStringLiteral(":0200000080047A"));
            } else {
                QCOMPARE(l[0], QStringLiteral(":02000000801F5F"));
                QCOMPARE(l[1], QStringLiteral(":03000B00D2A0324E"));
                QVERIFY(!b.text.contains(QStringLiteral(":0200000080047A")));
                QVERIFY(b.text.contains(QStringLiteral(":02024E00013C")));
            }
            for (const QString& line : l)
                QVERIFY2(hexLineValid(line), qPrintable(line));
            QCOMPARE(l.last(), QStringLiteral(":00000001FF"));
            // 300 bytes: 19 data records from 0x0280, the last with 12 bytes and 4 zeros
            int data = 0;
            for (const QString& line : l)
                if (line.startsWith(QStringLiteral(":10")) &&
                    line.mid(3, 4) >= QStringLiteral("0280"))
                    ++data;
            QCOMPARE(data, 19);
            QVERIFY(b.text.contains(QStringLiteral(":10039000")));
        }
    }

    // Kind 4: its code from 0x0000, the data bytes at 0x07FE, the data from 0x0800.
    void receivingKindLayout() {
        const QStringList t = firmwareTemplate(FirmwareKind::ReceivingStrip);
        QVERIFY(!t.isEmpty());
        QVERIFY(t.first().startsWith(QStringLiteral(":10000000")));
        const HexBuild b = buildFirmwareHex(FirmwareKind::ReceivingStrip, QStringLiteral("00ff0aa0"));
        QVERIFY(b.ok);
        const QStringList l = lines(b.text);
        QCOMPARE(l.size(), t.size() + 3);
        QCOMPARE(l[t.size()], QStringLiteral(":0207FE000004F5"));
        QCOMPARE(l[t.size() + 1], QStringLiteral(":1008000000ff0aa00000000000000000000000003F"));
        for (const QString& line : l)
            QVERIFY2(hexLineValid(line), qPrintable(line));
        // every code record lies below the length word
        for (const QString& line : t)
            QVERIFY(line.mid(3, 4).toInt(nullptr, 16) + line.mid(1, 2).toInt(nullptr, 16) <=
                    0x07FE);
        QCOMPARE(firmwareLayout(FirmwareKind::ReceivingStrip).maxDataBytes(), (0xFFF0 - 0x0800) / 16 * 16 + 15);
        QVERIFY(!buildFirmwareHex(FirmwareKind::ReceivingStrip, QString(2 * 64000, QLatin1Char('1'))).ok);
    }

    void upperCaseExceptData() {
        const HexBuild b = buildFirmwareHex(FirmwareKind::NarrowStrip, QStringLiteral("abcdef"));
        const QStringList l = lines(b.text);
        const QString rec = l[l.size() - 2];
        QCOMPARE(rec.left(9), QStringLiteral(":10028000"));
        QCOMPARE(rec.mid(9, 6), QStringLiteral("abcdef"));
        QCOMPARE(rec.right(2), rec.right(2).toUpper());
    }

    void limit() {
        // 4,056 records hold at most 64,895 bytes (a multiple of 16 gets a zero record).
        QCOMPARE(kHexMaxDataRecords, 4056);
        QCOMPARE(kHexMaxDataBytes, 64895);
        const HexBuild ok = buildFirmwareHex(FirmwareKind::NarrowStrip, QString(2 * 64895, QLatin1Char('1')));
        QVERIFY(ok.ok);
        const QStringList l = lines(ok.text);
        QCOMPARE(l[l.size() - 2].left(9), QStringLiteral(":10FFF000"));
        for (int n : {64896, 70000}) {
            const HexBuild b = buildFirmwareHex(FirmwareKind::NarrowStrip, QString(2 * n, QLatin1Char('1')));
            QVERIFY(!b.ok);
            QVERIFY(b.text.isEmpty());
            QVERIFY(b.error == HexBuildError::TooLong);
            QCOMPARE(b.dataBytes, n);
            QCOMPARE(b.maxDataBytes, 64895);
            QCOMPARE(b.dataAddress, 0x0280);
        }
        const HexBuild unknown = buildFirmwareHex(firmwareKindAt(7), QString());
        QVERIFY(!unknown.ok);
        QVERIFY(unknown.error == HexBuildError::NoTemplate);
        QCOMPARE(unknown.kind, 7);
    }

    void writesFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.hex"));
        const HexBuild b = buildFirmwareHex(FirmwareKind::FlatDisc, QStringLiteral("00ff"));
        HexWriteIssue err{HexWriteError::CannotWrite, path, QStringLiteral("x")};
        QVERIFY(writeHexFile(path, b.text, &err));
        QVERIFY(err.error == HexWriteError::None);
        QVERIFY(err.systemSays.isEmpty());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        QCOMPARE(all, b.text.toLatin1() + "\r\n");
        QVERIFY(all.endsWith(":00000001FF\r\n"));
        // replaces an existing file
        QVERIFY(writeHexFile(path, QStringLiteral(":00000001FF"), &err));
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray(":00000001FF\r\n"));
    }

    void writeFailureKeepsOldFile() {
        QTemporaryDir dir;
        // A path in a missing folder.
        const QString bad = dir.filePath(QStringLiteral("no/such/folder/x.hex"));
        HexWriteIssue err;
        QVERIFY(!writeHexFile(bad, QStringLiteral(":00000001FF"), &err));
        QCOMPARE(err.path, bad);
        QVERIFY(err.error == HexWriteError::CannotWrite);
        QVERIFY(!err.systemSays.isEmpty());
        // An existing file in a folder that cannot be written to stays intact.
        const QString sub = dir.filePath(QStringLiteral("ro"));
        QVERIFY(QDir().mkpath(sub));
        const QString path = sub + QStringLiteral("/old.hex");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const bool canStillWrite = QFileInfo(sub).isWritable() || ::geteuid() == 0;
        if (!canStillWrite) {
            QVERIFY(!writeHexFile(path, QStringLiteral(":00000001FF"), &err));
            QCOMPARE(err.path, path);
            QVERIFY(err.error == HexWriteError::CannotWrite);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("old"));
        }
        QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner);
        // A directory in place of the file: refused, the directory stays.
        const QString dirPath = dir.filePath(QStringLiteral("isdir.hex"));
        QVERIFY(QDir().mkpath(dirPath));
        QVERIFY(!writeHexFile(dirPath, QStringLiteral(":00000001FF"), &err));
        QCOMPARE(err.path, dirPath);
        QVERIFY(err.error == HexWriteError::CannotWrite);
        QVERIFY(QFileInfo(dirPath).isDir());
        QVERIFY(!writeHexFile(QString(), QStringLiteral(":00000001FF"), &err));
        QVERIFY(err.error == HexWriteError::NoName);
    }
};

QTEST_GUILESS_MAIN(TstIntelHex)
#include "tst_intelhex.moc"
