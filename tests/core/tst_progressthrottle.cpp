// The progress repaint throttle.
#include "core/progressthrottle.h"
#include <QtTest>

class TestProgressThrottle : public QObject {
    Q_OBJECT
  private slots:
    void dueOncePerInterval() {
        led::ProgressThrottle t(50);
        QVERIFY(t.due());
        QVERIFY(!t.due());
        QTest::qWait(60);
        QVERIFY(t.due());
        QVERIFY(!t.due());
        led::ProgressThrottle always(0);
        QVERIFY(always.due());
        QVERIFY(always.due());
    }
};

QTEST_GUILESS_MAIN(TestProgressThrottle)
#include "tst_progressthrottle.moc"
