// Code hex string, db text and C51 table.
#include "codegen/codetext.h"
#include <QtTest>

using namespace led;

namespace {
QString bitsOfHex(const QString& hex) {
    QString bits;
    for (QChar c : hex)
        bits += QStringLiteral("%1").arg(
            QString::number(c.digitValue() >= 0 ? c.digitValue() : c.unicode() - 'a' + 10, 2), 4,
            QChar('0'));
    return bits;
}
} // namespace

class TestCodeText : public QObject {
    Q_OBJECT
  private slots:
    void thirteenBytes() {
        const QString hex = QStringLiteral("00ff0aa00102030405060708") + QStringLiteral("10");
        const CodeOutput out = codeFromBits(bitsOfHex(hex));
        QCOMPARE(out.hex, hex);
        QCOMPARE(out.text, QStringLiteral("db 00h,0ffh,0ah,0a0h,01h,02h,03h,04h\r\n"
                                          "db 05h,06h,07h,08h,10h"));
    }

    void items_data() {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("text");
        QTest::newRow("0a") << "0a"
                            << "db 0ah";
        QTest::newRow("a0") << "a0"
                            << "db 0a0h";
        QTest::newRow("ff") << "ff"
                            << "db 0ffh";
        QTest::newRow("9f") << "9f"
                            << "db 9fh";
        QTest::newRow("eight items fill one line") << "0001020304050607"
                                                   << "db 00h,01h,02h,03h,04h,05h,06h,07h";
        QTest::newRow("nine items start a second line")
            << "000102030405060708"
            << "db 00h,01h,02h,03h,04h,05h,06h,07h\r\ndb 08h";
        QTest::newRow("empty") << ""
                               << "";
    }
    void items() {
        QFETCH(QString, hex);
        QFETCH(QString, text);
        QCOMPARE(dbTextFromHex(hex), text);
        QCOMPARE(hexFromBits(bitsOfHex(hex)), hex);
    }

    void largestGrid() {
        const CodeOutput out = codeFromBits(QString(4096, '1'));
        QCOMPARE(out.hex, QString(1024, 'f'));
        const QStringList lines = out.text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 64);
        for (const QString& l : lines)
            QCOMPARE(l, QStringLiteral("db 0ffh,0ffh,0ffh,0ffh,0ffh,0ffh,0ffh,0ffh"));
        QVERIFY(!out.text.endsWith('\n'));
    }

    void hexIsLowerCaseWithoutSeparators() {
        const CodeOutput out = codeFromBits(QStringLiteral("1010101111001101"));
        QCOMPARE(out.hex, QStringLiteral("abcd"));
    }

    void partialGroupGivesNoDigit() {
        QCOMPARE(hexFromBits(QStringLiteral("1111111")), QStringLiteral("f"));
    }

    void c51_data() {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("table");
        QTest::newRow("16 bytes") << "000102030405060708090a0b0c0d0e0f"
                                  << "unsigned char code tab[]={\r\n"
                                     "0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,\r\n"
                                     "0x08,0x09,0x0a,0x0b,0x0c,0x0d,0x0e,0x0f};  ";
        QTest::newRow("13 bytes") << "00ff0aa0010203040506070810"
                                  << "unsigned char code tab[]={\r\n"
                                     "0x00,0xff,0x0a,0xa0,0x01,0x02,0x03,0x04,\r\n"
                                     "0x05,0x06,0x07,0x08,0x10};  ";
        QTest::newRow("one byte") << "9f"
                                  << "unsigned char code tab[]={\r\n0x9f};  ";
    }
    void c51() {
        QFETCH(QString, hex);
        QFETCH(QString, table);
        QCOMPARE(c51FromCodeText(dbTextFromHex(hex)), table);
    }

    void c51OfSixtyFourBytes() {
        const QString table = c51FromCodeText(dbTextFromHex(QString(128, '0')));
        const QStringList lines = table.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 9);
        QVERIFY(lines.last().endsWith(QStringLiteral("0x00};  ")));
        for (int i = 1; i < 8; ++i)
            QVERIFY(lines[i].endsWith(','));
    }

    void c51OfATableLeavesItUnchanged() {
        const QString table = c51FromCodeText(dbTextFromHex(QStringLiteral("00ff")));
        QCOMPARE(c51FromCodeText(table), table);
    }

    void c51OfNothingLeavesTheBoxAlone() { QCOMPARE(c51FromCodeText(QString()), QString()); }
};

QTEST_APPLESS_MAIN(TestCodeText)
#include "tst_codetext.moc"
