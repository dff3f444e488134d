#include "sim/disctiming.h"

#include <QHash>
#include <cmath>

namespace led::sim {

DiscTiming::DiscTiming(double turnUs, int columns)
    : m_turnUs(turnUs), m_columns(qMax(1, columns)) {}

double DiscTiming::extra(int turn, int slot) const {
    // After a column the arm compares its address's low byte with the end's
    // (3 cycles more when equal) and, at the end itself, starts again (2 more).
    const int end = 0x0280 + 2 * m_columns;
    auto after = [&](int column) {
        const int next = 0x0280 + 2 * column + 2;
        if ((next & 0xFF) != (end & 0xFF))
            return 0.0;
        return next == end ? 5.0 : 3.0;
    };
    const int a = (turn + slot) % m_columns;
    const int b = (turn + (slot + kSlots / 2) % kSlots) % m_columns;
    return after(a) + after(b);
}

void DiscTiming::latches(const Turn& t, QList<double>* out) const {
    out->clear();
    const double t2 = t.timerRead + kTimer2Start;
    double latch = t.timerRead + kTimerReadToSlot0;
    out->append(latch);
    for (int k = 1; k < kSlots; ++k) {
        // shifted out, the firmware waits for Timer 2's next overflow after
        // it cleared the flag, which may have come while it shifted
        const double ready =
            latch + (k == 1 ? kShiftSlot1 : kShiftSlot) + (k == 64 ? kHalfTurn : 0);
        const double cleared = latch - 1.0;
        const double j = std::floor((cleared - t2) / t.period) + 1.0;
        const double overflow = t2 + j * t.period;
        latch = std::max(ready, overflow + kOverflowToLatch);
        out->append(latch);
    }
}

DiscTiming::Turn DiscTiming::next(const Turn& t, double lastLatch) const {
    Turn n;
    n.index = t.index + 1;
    const double waiting = lastLatch + kLastToWait + extra(t.index + 1, 0);
    // edges at whole turns; the flag is armed just after the timer read
    const double armed = t.timerRead + 9.0;
    const double edgeAfterArmed = std::floor(armed / m_turnUs) * m_turnUs + m_turnUs;
    n.waited = edgeAfterArmed > waiting;
    n.timerRead = n.waited ? edgeAfterArmed + kEdgeToTimerRead : waiting + kWaitToTimerRead;
    // Timer 0 counts the turn in 16 bits; the slot time is a 128th, and a
    // reload whose low byte would be 0 comes out 256 us longer.
    const qint64 measured = qint64(std::llround(n.timerRead - t.timerRead)) % 65536;
    const int slot = int(measured / kSlots);
    n.period = (slot & 0xFF) ? slot : slot + 256;
    return n;
}

double DiscTiming::lastLatch(const Turn& t) const {
    // Every slot waits for the timer, or none does: no need to go slot by slot.
    if (t.period >= kShiftSlot1 + kHalfTurn)
        return t.timerRead + kTimer2Start + (kSlots - 1) * t.period + kOverflowToLatch;
    QList<double> times;
    latches(t, &times);
    return times.last();
}

QList<DiscTiming::Latch> DiscTiming::latchesBetween(double fromUs, double toUs) const {
    QList<Latch> out;
    // The first edge finds Timer 0 never started: a slot time of 0.
    Turn t{0, kEdgeToTimerRead, 256};
    QList<double> times;
    Latch before{-1.0, 0, 0}; // the last latch before fromUs: it still shows there
    // A turn's course depends only on its slot time and on where the arms
    // are in the content, as long as every turn begins at an edge, or every
    // turn outlasts the sensor's; once that state comes round again the
    // turns repeat, and whole rounds are skipped on the way to fromUs.
    struct Seen {
        int index;
        double timerRead;
    };
    QHash<qint64, Seen> seen;
    bool jumped = false;
    int sameSince = 0; // turns from here on all began the same way
    while (t.timerRead < toUs) {
        const double last = lastLatch(t);
        const Turn n = next(t, last);
        if (n.timerRead + kTimerReadToSlot0 <= fromUs) {
            if (last < fromUs)
                before = {last, t.index, kSlots - 1};
            const bool steady = n.waited ? t.waited : n.timerRead - t.timerRead > m_turnUs;
            if (!steady || n.waited != t.waited)
                sameSince = n.index;
            if (!jumped && seen.size() < 100000) {
                const qint64 key = (qint64(n.period) << 32) | (qint64(n.index % m_columns) << 1) |
                                   (n.waited ? 1 : 0);
                const auto it = seen.constFind(key);
                if (it != seen.cend() && it->index >= sameSince) {
                    const int turns = n.index - it->index;
                    const double span = n.timerRead - it->timerRead;
                    const double rounds = std::floor((fromUs - n.timerRead) / span) - 2.0;
                    if (rounds > 0) {
                        Turn ahead = n;
                        ahead.index += int(rounds) * turns;
                        ahead.timerRead += rounds * span;
                        jumped = true;
                        before = {-1.0, 0, 0};
                        t = ahead;
                        continue;
                    }
                }
                seen.insert(key, {n.index, n.timerRead});
            }
            t = n;
            continue;
        }
        latches(t, &times);
        // The latch line is high from reset, so the first slot 0 latches nothing.
        for (int k = t.index == 0 ? 1 : 0; k < kSlots; ++k) {
            if (times[k] < fromUs)
                before = {times[k], t.index, k};
            else if (times[k] < toUs)
                out.append({times[k], t.index, k});
        }
        t = n;
    }
    if (before.us >= 0)
        out.prepend(before);
    return out;
}

} // namespace led::sim
