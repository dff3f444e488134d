#pragma once
// When firmware kind 1 latches its slots, for sensor edges that come once a
// turn from time 0 on, whatever the speed. Within the working range each
// turn is cut into 128 slots of the last turn's length; outside it the
// firmware does what its code does: below the range Timer 0 overflows, the
// measured turn comes out short and the 128 slots crowd into part of the
// turn, the last slot staying lit until the next edge; above it the slots
// and the work after them outlast the turn, the firmware goes on without
// waiting for the edge and the picture drifts, and where a slot time is
// shorter than shifting a slot out, the slots follow at the shifting pace.
#include <QList>
#include <QtGlobal>

namespace led::sim {

class DiscTiming {
  public:
    static constexpr int kSlots = 128;
    // Microseconds (machine cycles at 12 MHz) of the firmware's steps.
    static constexpr double kEdgeToTimerRead = 11.0;  // sensor edge to the turn's timer read
    static constexpr double kTimerReadToSlot0 = 23.0; // timer read to slot 0's latch
    static constexpr double kTimer2Start = 22.0;      // timer read to Timer 2's start
    static constexpr double kShiftSlot = 307.0;       // a latch to the next when the timer is ahead
    static constexpr double kShiftSlot1 = 313.0;      // slot 0 to slot 1 (the bank switch first)
    static constexpr double kHalfTurn = 8.0; // before slot 64: arm B back at the first column
    static constexpr double kOverflowToLatch = 3.0; // Timer 2's overflow to the latch it frees
    static constexpr double kLastToWait = 307.0;    // slot 127 to waiting for the sensor
    static constexpr double kWaitToTimerRead = 2.0; // when the edge has come already

    // turnUs: the sensor's turn; columns: the content columns P the firmware found.
    DiscTiming(double turnUs, int columns);

    struct Latch {
        double us = 0;
        int turn = 0; // the firmware's turn (0: the one after the first edge)
        int slot = 0;
    };
    // The latches within [fromUs, toUs), and the one before fromUs that still
    // shows there; each slot shows until the next latch.
    QList<Latch> latchesBetween(double fromUs, double toUs) const;

  private:
    struct Turn {
        int index = 0;
        double timerRead = 0; // the firmware reads Timer 0 and starts the turn
        int period = 256;     // Timer 2's period, us
        bool waited = true;   // it began at a sensor edge, not behind one
    };
    // The slot latch times of a turn, its last one, and the turn after it.
    void latches(const Turn& t, QList<double>* out) const;
    double lastLatch(const Turn& t) const;
    Turn next(const Turn& t, double lastLatch) const;
    // Shifting a slot takes longer where an arm's next address meets the end of the data.
    double extra(int turn, int slot) const;
    double m_turnUs;
    int m_columns = 8;
};

} // namespace led::sim
