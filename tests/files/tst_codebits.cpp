#include "files/codebits.h"

#include <QtTest>

class TestCodeBits : public QObject {
    Q_OBJECT

  private slots:
    void bits_data() {
        QTest::addColumn<QString>("codeText");
        QTest::addColumn<QString>("bits");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("leading zero of letter items dropped")
            << u"db 0ffh,0a0h,9fh,0ah"_qs << u"11111111101000001001111100001010"_qs;
        QTest::newRow("line breaks between lines")
            << u"db 01h,02h\r\ndb 80h"_qs << u"000000010000001010000000"_qs;
        // Upper-case digits are skipped, so the following bits move forward.
        QTest::newRow("upper-case hex skipped") << u"db 3Ch,0FFh,81h"_qs
                                                << u"0011"
                                                   u"10000001"_qs;
        QTest::newRow("only the two characters before h count")
            << u"db 123h,xy45h"_qs << u"0010001101000101"_qs;
        QTest::newRow("digits after the last h kept") << u"db 12h,3"_qs << u"000100100011"_qs;
        QTest::newRow("comma inside db removed first") << u"d,b 12h"_qs << u"00010010"_qs;
    }

    void bits() {
        QFETCH(QString, codeText);
        QFETCH(QString, bits);
        QCOMPARE(led::bitsFromCodeText(codeText), bits);
    }
};

QTEST_GUILESS_MAIN(TestCodeBits)
#include "tst_codebits.moc"
