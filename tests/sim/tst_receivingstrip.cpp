// The receiving strip's model (firmware kind 4): how it takes frames and what
// its tape shows. The firmware itself is held to the same in
// tests/sim/tst_sim_receiving.
#include "sim/receivingstrip.h"
#include "sim/simulation.h"

#include <QtTest>

using led::sim::ReceivingStrip;

namespace {
QByteArray frame(int segment, const QByteArray& data) {
    return QByteArray::fromHex("3333") + char(segment) + '\r' + data;
}
} // namespace

class TstReceivingStrip : public QObject {
    Q_OBJECT
  private slots:
    void takesFrames_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("segment");
        QTest::addColumn<QByteArray>("stored");
        const QByteArray d(20, '\x5a');
        const QByteArray padded = d + QByteArray(12, '\0');
        QTest::newRow("data frame") << frame(2, d) << 2 << padded;
        QTest::newRow("noise first")
            << QByteArray::fromHex("0033413333093333050a0d") + frame(5, d) << 5 << padded;
        QTest::newRow("long sync") << QByteArray::fromHex("33") + frame(1, d) << 1 << padded;
        QTest::newRow("segment above 8") << frame(9, d) << 0 << QByteArray();
        QTest::newRow("no confirm byte")
            << QByteArray::fromHex("3333030a") + d << 3 << QByteArray();
        QTest::newRow("header cut off") << QByteArray::fromHex("333304") << 4 << QByteArray();
        QTest::newRow("past the room")
            << frame(7, QByteArray(4000, '\x01')) << 7 << QByteArray(3584, '\x01');
        QTest::newRow("empty data") << frame(6, {}) << 6 << QByteArray();
    }
    void takesFrames() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, segment);
        QFETCH(QByteArray, stored);
        ReceivingStrip strip(1, 0);
        strip.receive(bytes);
        QCOMPARE(strip.segment(segment), stored);
        if (!stored.isEmpty())
            QCOMPARE(strip.firstSegment(), segment);
    }

    // Segments in order from the one received last, each after a blank window; erase: dark.
    void tapeAndErase() {
        ReceivingStrip strip(0, 0); // 8-column window
        QByteArray a(16, '\0'), b(32, '\0');
        a[0] = char(0x80); // row 0, leftmost column
        b[16 + 3] = 0x01;  // band 1, row 3, rightmost column
        strip.receive(frame(4, a));
        strip.receive(frame(1, b));
        QCOMPARE(strip.tapeColumns(), 8 + 16 + 8 + 8);
        led::sim::LedFrame f;
        strip.frameAt(8 + 15 - 7, &f); // segment 2's last column at the window's right edge
        QVERIFY(f.at(3, 7));
        QCOMPARE(f.lit.count(true), 1);
        strip.frameAt(8 + 16 + 8, &f); // then segment 5 after its blank window
        QVERIFY(f.at(0, 0));
        QCOMPARE(f.lit.count(true), 1);
        strip.receive(QByteArray::fromHex("3333080d"));
        QCOMPARE(strip.tapeColumns(), 0);
        strip.frameAt(3, &f);
        QVERIFY(!f.lit.contains(true));
    }

    // The simulator kind plays the data frame a send would write.
    void simulationKind() {
        led::sim::SimSettings s;
        s.kind = led::sim::DisplayKind::Receiving;
        s.widthJumper = 1;
        s.segment = 3;
        const led::sim::Simulation sim(QStringLiteral("ff").repeated(16), s);
        QVERIFY(sim.valid());
        QCOMPARE(sim.receiving()->segment(3), QByteArray(16, '\xff'));
        QCOMPARE(led::sim::kindCaption(s.kind), QStringLiteral("串口接收条形屏（固件 4）"));
        QCOMPARE(led::sim::layoutButtonForKind(s.kind), led::LayoutButton::Strip);
        QVERIFY(sim.summary().contains(QStringLiteral("第 4 段")));
        QCOMPARE(sim.sceneAt(0).frame.columns, 16);
    }
};

QTEST_GUILESS_MAIN(TstReceivingStrip)
#include "tst_receivingstrip.moc"
