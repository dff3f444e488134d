#include "files/codebits.h"
#include "files/patternfile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using led::PatternRecord;

namespace {

// What a failed read or write reports, for a failing check to show.
QString said(const led::PatternIssue& issue) {
    return QStringLiteral("error %1, figure %2, %3: %4")
        .arg(int(issue.error))
        .arg(issue.figure)
        .arg(issue.path, issue.systemSays);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray gb18030(const QString& text) {
    return QStringEncoder("GB18030").encode(text);
}

// The db lines of the given bytes, as the grid's code text has them.
QString codeTextOf(const QByteArray& bytes) {
    QString text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        text += i % 8 == 0 ? (i ? QStringLiteral("\r\ndb ") : QStringLiteral("db ")) : u","_qs;
        const QString pair = QString::number(quint8(bytes[i]), 16).rightJustified(2, u'0');
        text += (pair[0] >= u'a' ? u"0"_qs : QString()) + pair + u'h';
    }
    return text;
}

QString bitsOf(const QByteArray& bytes) {
    QString bits;
    for (const char b : bytes)
        bits += QString::number(quint8(b), 2).rightJustified(8, u'0');
    return bits;
}

PatternRecord exampleRecord() {
    PatternRecord r;
    r.preset = 0;
    r.codeText = u"db 00h,18h,3ch,7eh,7eh,3ch,18h,00h"_qs;
    r.segmentTexts[0] = u"ABC"_qs;
    r.layout = 0;
    return r;
}

const QByteArray kExampleBytes = "\"0|db 00h,18h,3ch,7eh,7eh,3ch,18h,00h|ABC||||||||0\"\r\n";

// A record that is valid apart from the given field texts.
QByteArray recordBytes(const QString& field0, const QString& field10, int fieldCount = 11) {
    QStringList fields{field0, u"db 18h"_qs};
    while (fields.size() < fieldCount - 1)
        fields << QString();
    if (fieldCount >= 11)
        fields << field10;
    return gb18030(u"\""_qs + fields.join(u'|') + u"\"\r\n"_qs);
}

} // namespace

class TestPatternFile : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // A fresh folder for every case, so leftovers of one cannot hide faults of another.
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
    }

    void exampleRecordIsWrittenByteForByte() {
        const QString path = filePath(u"example.led"_qs);
        led::PatternIssue issue;
        QVERIFY2(led::writePatternFile(path, exampleRecord(), &issue), qPrintable(said(issue)));
        QCOMPARE(readAll(path), kExampleBytes);
        QCOMPARE(led::encodePattern(exampleRecord()), kExampleBytes);

        const led::PatternRead read = led::readPatternFile(path);
        QVERIFY(read.ok);
        QCOMPARE(read.record, exampleRecord());
        QCOMPARE(read.rawText, QString::fromLatin1(kExampleBytes));
        QCOMPARE(led::bitsFromCodeText(read.record.codeText),
                 bitsOf(QByteArray::fromHex("00183c7e7e3c1800")));
    }

    void gbkCharactersKeepTheirGbkBytes() {
        PatternRecord r = exampleRecord();
        r.segmentTexts[0] = u"点阵"_qs;
        const QByteArray bytes = led::encodePattern(r);
        QVERIFY(bytes.contains(QByteArray::fromHex("7cb5e3d5f37c"))); // |点阵|
    }

    void roundTrip_data() {
        QTest::addColumn<PatternRecord>("record");

        QTest::newRow("8x8 column bytes") << exampleRecord();

        PatternRecord rows;
        rows.preset = 11;
        rows.layout = 1;
        QByteArray grid(512, '\0');
        for (int i = 0; i < grid.size(); ++i)
            grid[i] = char(i * 37);
        rows.codeText = codeTextOf(grid);
        rows.segmentTexts = {u"第一行\r\n第二行"_qs, u"line 1\r\nline 2\r\n"_qs,
                             u"  空格　全角  "_qs,   QString(),
                             u"LED点阵屏"_qs,        u"\r\n"_qs,
                             u"h,db 0ffh"_qs,        u"最后\r\n"_qs};
        QTest::newRow("32x128 row bytes, multi-line segments") << rows;

        PatternRecord wide = exampleRecord();
        wide.preset = 5;
        wide.segmentTexts = {u"€ 欧元"_qs,   u"😀🎉"_qs,  u"𠀀𪚥"_qs, u"한국어"_qs,
                             u"Ελληνικά"_qs, u"éàü"_qs, u"·—“”"_qs, u"\u20AC\u00A0"_qs};
        QTest::newRow("characters outside GBK") << wide;

        PatternRecord other = exampleRecord();
        other.layout = 2;
        QTest::newRow("a layout value from another tool") << other;
    }

    void roundTrip() {
        QFETCH(PatternRecord, record);
        const QString path = filePath(u"round.led"_qs);

        // A longer file at the path first: saving must replace it, not leave a tail behind.
        PatternRecord older = record;
        older.segmentTexts[7] = QString(5000, u'旧');
        QVERIFY(led::writePatternFile(path, older, nullptr));

        led::PatternIssue issue{led::PatternError::CannotSave, 1, u"stale"_qs, u"stale"_qs};
        QVERIFY2(led::writePatternFile(path, record, &issue), qPrintable(said(issue)));
        QCOMPARE(issue, led::PatternIssue());

        const QByteArray bytes = readAll(path);
        QCOMPARE(bytes, led::encodePattern(record));
        QVERIFY2(!bytes.contains('?'), "a character was replaced by '?'");
        QVERIFY(bytes.endsWith("\"\r\n"));

        const led::PatternRead read = led::readPatternFile(path);
        QVERIFY2(read.ok, qPrintable(said(read.issue)));
        QCOMPARE(read.issue, led::PatternIssue());
        QCOMPARE(read.record, record);
        QCOMPARE(read.rawText, led::patternRecordText(record));
    }

    void codeTextBitsSurviveRowLayout() {
        PatternRecord r;
        r.preset = 11;
        r.layout = 1;
        const QByteArray grid = QByteArray::fromHex("00ff0aa09f01807f").repeated(64);
        r.codeText = codeTextOf(grid);
        const QString path = filePath(u"bits.led"_qs);
        QVERIFY(led::writePatternFile(path, r, nullptr));
        const led::PatternRead read = led::readPatternFile(path);
        QVERIFY(read.ok);
        QCOMPARE(read.record.layout, 1);
        QCOMPARE(led::bitsFromCodeText(read.record.codeText), bitsOf(grid));
    }

    void acceptedEdges_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("layout");
        QTest::newRow("largest preset 11") << recordBytes(u"11"_qs, u"0"_qs) << 11 << 0;
        QTest::newRow("field 10 with text after the number")
            << recordBytes(u"3"_qs, u"1 trailing"_qs) << 3 << 1;
        QTest::newRow("no line end after the record")
            << QByteArray("\"2|db 18h|||||||||1\"") << 2 << 1;
        QTest::newRow("no closing quote") << QByteArray("\"4|db 18h|||||||||0") << 4 << 0;
        // Another tool's layout value is kept; the editor reads it as row bytes.
        QTest::newRow("field 10 = 2") << recordBytes(u"0"_qs, u"2"_qs) << 0 << 2;
        QTest::newRow("field 10 = -1") << recordBytes(u"0"_qs, u"-1"_qs) << 0 << -1;
    }

    void acceptedEdges() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, preset);
        QFETCH(int, layout);
        const QString path = filePath(u"edge.led"_qs);
        QVERIFY(writeRaw(path, bytes));
        const led::PatternRead read = led::readPatternFile(path);
        QVERIFY2(read.ok, qPrintable(said(read.issue)));
        QCOMPARE(read.record.preset, preset);
        QCOMPARE(read.record.layout, layout);
        QCOMPARE(read.record.codeText, u"db 18h"_qs);
    }

    void rejectedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("no leading quote") << kExampleBytes.mid(1);
        QTest::newRow("space before the quote") << " " + kExampleBytes;
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("10 fields") << recordBytes(u"0"_qs, QString(), 10);
        QTest::newRow("field 0 = 12") << recordBytes(u"12"_qs, u"0"_qs);
        QTest::newRow("field 0 = -1") << recordBytes(u"-1"_qs, u"0"_qs);
        QTest::newRow("field 0 = x") << recordBytes(u"x"_qs, u"0"_qs);
        QTest::newRow("field 0 empty") << recordBytes(QString(), u"0"_qs);
        QTest::newRow("field 0 = 1x") << recordBytes(u"1x"_qs, u"0"_qs);
        QTest::newRow("field 0 huge") << recordBytes(u"99999999999999999999"_qs, u"0"_qs);
        QTest::newRow("field 10 = x") << recordBytes(u"0"_qs, u"x"_qs);
        QTest::newRow("field 10 empty") << recordBytes(u"0"_qs, QString());
        QTest::newRow("field 10 = -") << recordBytes(u"0"_qs, u"-"_qs);
    }

    void rejectedFiles() {
        QFETCH(QByteArray, bytes);
        const QString path = filePath(u"bad.led"_qs);
        QVERIFY(writeRaw(path, bytes));
        const led::PatternRead read = led::readPatternFile(path);
        QVERIFY(!read.ok);
        QCOMPARE(read.issue.error, led::PatternError::Malformed);
        // The window shows the text in the code box.
        QVERIFY(read.textRead);
        const QString text = QStringDecoder("GB18030").decode(bytes);
        QCOMPARE(read.rawText, text);
        QCOMPARE(read.record, PatternRecord());
    }

    void fileLongerThan65400BytesIsReadWhole() {
        PatternRecord r = exampleRecord();
        r.segmentTexts[7] = QString(40000, u'字') + u"😀尾"_qs; // about 80 KB in GB18030
        r.layout = 1;
        const QString path = filePath(u"long.led"_qs);
        QVERIFY(led::writePatternFile(path, r, nullptr));
        QVERIFY(QFileInfo(path).size() > 65400);
        const led::PatternRead read = led::readPatternFile(path);
        QVERIFY2(read.ok, qPrintable(said(read.issue)));
        QCOMPARE(read.record, r);
    }

    void sizeLimit_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("exactly 4 MiB") << led::kMaxPatternFileBytes << true;
        QTest::newRow("one byte over") << led::kMaxPatternFileBytes + 1 << false;
    }

    void sizeLimit() {
        QFETCH(qint64, size);
        QFETCH(bool, accepted);
        // A valid record padded to the size through segment 8.
        const QByteArray head = "\"0|db 00h||||||||";
        const QByteArray tail = "|0\"\r\n";
        const QByteArray bytes = head + QByteArray(size - head.size() - tail.size(), 'a') + tail;
        QCOMPARE(bytes.size(), size);
        const QString path = filePath(u"big.led"_qs);
        QVERIFY(writeRaw(path, bytes));

        const led::PatternRead read = led::readPatternFile(path);
        QCOMPARE(read.ok, accepted);
        if (accepted) {
            QCOMPARE(read.record.segmentTexts[7].size(), size - head.size() - tail.size());
        } else {
            // The size, not the damaged-file refusal.
            QCOMPARE(read.issue.error, led::PatternError::TooLarge);
            QCOMPARE(read.issue.figure, size);
            QVERIFY(!read.textRead);
            QVERIFY(read.rawText.isEmpty());
        }
    }

    void invalidBytesAreRefusedWithTheirOffset_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("offset");
        const QByteArray head = "\"0|db 00h|";
        const QByteArray tail = "||||||||0\"\r\n";
        QTest::newRow("byte FF") << head + "ab\xff" + tail << int(head.size()) + 2;
        QTest::newRow("lead byte then space") << head + "\xb0 " + tail << int(head.size());
        QTest::newRow("lead byte, bad trail 7F") << head + "\xb0\x7f" + tail << int(head.size());
        QTest::newRow("four bytes, bad third")
            << head + "\x81\x30\x20\x30" + tail << int(head.size());
        QTest::newRow("four bytes, unassigned 85")
            << head + "\x85\x30\x81\x30" + tail << int(head.size());
        QTest::newRow("four bytes past E3 32 9A 35")
            << head + "\xe3\x32\x9a\x36" + tail << int(head.size());
        QTest::newRow("cut at the end") << head + tail + "\xd6" << int((head + tail).size());
        QTest::newRow("after a good character")
            << head + "\xd6\xd0\xff" + tail << int(head.size()) + 2;
    }

    void invalidBytesAreRefusedWithTheirOffset() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, offset);
        const QString path = filePath(u"bad.led"_qs);
        QVERIFY(writeRaw(path, bytes));
        const led::PatternRead read = led::readPatternFile(path);
        QVERIFY(!read.ok);
        QCOMPARE(read.issue.error, led::PatternError::NotText);
        QCOMPARE(read.issue.figure, qint64(offset));
        // Nothing to show in the code box: it would be saved back as other bytes.
        QVERIFY(!read.textRead);
        QVERIFY(read.rawText.isEmpty());
    }

    void bytesSurviveARoundTrip_data() {
        QTest::addColumn<QByteArray>("segmentBytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0x80 is the euro sign") << QByteArray("5\x80") << u"5€"_qs;
        QTest::newRow("0x80 after a GBK character") << QByteArray("\xd6\xd0\x80") << u"中€"_qs;
        QTest::newRow("0x80 as a trail byte") << QByteArray("\x81\x80") << QString();
        QTest::newRow("four-byte character") << QByteArray("\x94\x39\xfc\x36") << u"😀"_qs;
        QTest::newRow("four-byte BMP character")
            << QByteArray("\x81\x30\x81\x30") << QString(QChar(0x80));
        QTest::newRow("U+FFFD itself") << QByteArray("\x84\x31\xa4\x37") << u"\ufffd"_qs;
    }

    void bytesSurviveARoundTrip() {
        QFETCH(QByteArray, segmentBytes);
        QFETCH(QString, text);
        const QByteArray bytes = "\"0|db 00h|" + segmentBytes + "||||||||0\"\r\n";
        const QString path = filePath(u"keep.led"_qs);
        QVERIFY(writeRaw(path, bytes));
        const led::PatternRead read = led::readPatternFile(path);
        QVERIFY2(read.ok, qPrintable(said(read.issue)));
        if (!text.isEmpty())
            QCOMPARE(read.record.segmentTexts[0], text);
        QVERIFY(!read.record.segmentTexts[0].contains(QChar(0xfffd)) || text == u"\ufffd"_qs);
        const QString copy = filePath(u"copy.led"_qs);
        QVERIFY(led::writePatternFile(copy, read.record, nullptr));
        QCOMPARE(readAll(copy), bytes);
    }

    void writingTooLargeIsRefused() {
        PatternRecord r = exampleRecord();
        r.segmentTexts[1] = QString(int(led::kMaxPatternFileBytes), u'a');
        const QString path = filePath(u"toolarge.led"_qs);
        led::PatternIssue issue;
        QVERIFY(!led::writePatternFile(path, r, &issue));
        QCOMPARE(issue.error, led::PatternError::RecordTooLong);
        QVERIFY(!QFile::exists(path));
    }

    void unstorableSegmentIsRefused_data() {
        QTest::addColumn<int>("segment");
        QTest::addColumn<QString>("text");
        QTest::newRow("bar in segment 3") << 2 << u"a|b"_qs;
        QTest::newRow("quote in segment 8") << 7 << u"say \"hi\""_qs;
        QTest::newRow("bar in segment 1") << 0 << u"|"_qs;
    }

    void unstorableSegmentIsRefused() {
        QFETCH(int, segment);
        QFETCH(QString, text);
        PatternRecord r = exampleRecord();
        r.segmentTexts[segment] = text;
        const std::optional<led::PatternIssue> found = led::unstorableSegment(r);
        QVERIFY(found);
        QCOMPARE(found->error, led::PatternError::SegmentSplits);
        QCOMPARE(found->figure, qint64(segment + 1));

        const QString fresh = filePath(u"fresh.led"_qs);
        led::PatternIssue issue;
        QVERIFY(!led::writePatternFile(fresh, r, &issue));
        QCOMPARE(issue.error, found->error);
        QCOMPARE(issue.figure, found->figure);
        QVERIFY(!QFile::exists(fresh));

        const QString existing = filePath(u"existing.led"_qs);
        QVERIFY(led::writePatternFile(existing, exampleRecord(), nullptr));
        QVERIFY(!led::writePatternFile(existing, r, nullptr));
        QCOMPARE(readAll(existing), kExampleBytes);
        QCOMPARE(QDir(tmp->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void storableRecordHasNoMessage() {
        PatternRecord r = exampleRecord();
        r.segmentTexts[4] = u"“引号”　｜全角"_qs; // full-width look-alikes are fine
        QVERIFY(!led::unstorableSegment(r));
        QVERIFY(!led::unstorableRecord(r));
    }

    void invalidRecordIsRefused_data() {
        QTest::addColumn<PatternRecord>("record");
        QTest::addColumn<led::PatternIssue>("found");
        PatternRecord r = exampleRecord();
        r.segmentTexts[5] = QString(QChar(0xD800)) + u"a"_qs;
        QTest::newRow("lone surrogate")
            << r << led::PatternIssue{led::PatternError::SegmentUnencodable, 6};
        r = exampleRecord();
        r.codeText += u"|"_qs;
        QTest::newRow("bar in code text")
            << r << led::PatternIssue{led::PatternError::CodeUnstorable};
        r = exampleRecord();
        r.preset = 12;
        QTest::newRow("preset 12") << r << led::PatternIssue{led::PatternError::PresetInvalid};
    }

    void invalidRecordIsRefused() {
        QFETCH(PatternRecord, record);
        QFETCH(led::PatternIssue, found);
        QCOMPARE(led::unstorableRecord(record), std::optional(found));
        const QString path = filePath(u"invalid.led"_qs);
        led::PatternIssue issue;
        QVERIFY(!led::writePatternFile(path, record, &issue));
        found.path = path;
        QCOMPARE(issue, found);
        QVERIFY(!QFile::exists(path));
    }

    void failedSaveKeepsOldFile_data() {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("parent is a regular file") << false;
        QTest::newRow("read-only folder") << true;
    }

    void failedSaveKeepsOldFile() {
        QFETCH(bool, readOnlyFolder);
        QString path;
        QString oldFile;
        if (readOnlyFolder) {
            const QString sub = filePath(u"locked"_qs);
            QVERIFY(QDir().mkpath(sub));
            oldFile = path = sub + u"/old.led"_qs;
            QVERIFY(writeRaw(path, kExampleBytes));
            QVERIFY(QFile::setPermissions(sub, QFile::ReadOwner | QFile::ExeOwner |
                                                   QFile::ReadGroup | QFile::ExeGroup |
                                                   QFile::ReadOther | QFile::ExeOther));
            const auto restore = qScopeGuard([&] {
                QFile::setPermissions(sub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            });
            // Root ignores folder permissions.
            QFile probe(sub + u"/probe"_qs);
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("folder permissions do not stop writes for this user");
            }
            checkFailedSave(path, oldFile);
        } else {
            const QString blocker = filePath(u"blocker"_qs);
            QVERIFY(writeRaw(blocker, kExampleBytes));
            oldFile = blocker;
            path = blocker + u"/new.led"_qs;
            checkFailedSave(path, oldFile);
        }
    }

    void missingFileCannotBeOpened() {
        const QString path = filePath(u"missing.led"_qs);
        const led::PatternRead read = led::readPatternFile(path);
        QVERIFY(!read.ok);
        QVERIFY(!read.textRead);
        QCOMPARE(read.issue.error, led::PatternError::CannotOpen);
        QCOMPARE(read.issue.path, path);
        QVERIFY(!read.issue.systemSays.isEmpty());
    }

  private:
    void checkFailedSave(const QString& path, const QString& oldFile) {
        PatternRecord r = exampleRecord();
        r.segmentTexts[0] = u"新内容"_qs;
        led::PatternIssue issue;
        QVERIFY(!led::writePatternFile(path, r, &issue));
        QCOMPARE(issue.error, led::PatternError::CannotSave);
        QCOMPARE(issue.path, path);
        QVERIFY(!issue.systemSays.isEmpty());
        QCOMPARE(readAll(oldFile), kExampleBytes);
    }

    QString filePath(const QString& name) const { return tmp->filePath(name); }

    std::unique_ptr<QTemporaryDir> tmp;
};

QTEST_GUILESS_MAIN(TestPatternFile)
#include "tst_patternfile.moc"
