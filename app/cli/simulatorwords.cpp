#include "app/cli/simulatorwords.h"
#include "app/cli/plural.h"

namespace led::cli {

QString simWarningText(const sim::SimWarning& w) {
    using sim::SimIssue;
    switch (w.issue) {
    case SimIssue::None:
        break;
    case SimIssue::CylinderTooFast:
        return QStringLiteral("%1 turns a minute is above the firmware's working range (at most "
                              "about %2, a turn of at least %3 ms): the sensor edge comes before "
                              "the window is drawn and is lost, so a window is drawn every %4 "
                              "only, wraps past a turn and flickers")
            .arg(w.rpm)
            .arg(w.highestRpm)
            .arg(w.readyMs, 0, 'f', 2)
            .arg(counted(w.turnsPerWindow, QStringLiteral("turn")));
    case SimIssue::DiscTooSlow:
    case SimIssue::DiscTooFast:
        return QStringLiteral("%1 turns a minute is outside the firmware's working range (%2 to "
                              "%3): %4")
            .arg(w.rpm)
            .arg(w.lowestRpm)
            .arg(w.highestRpm)
            .arg(w.issue == SimIssue::DiscTooSlow
                     ? QStringLiteral("Timer 0 overflows, the 128 slots crowd into part of the "
                                      "turn and the last one stays lit for the rest")
                     : QStringLiteral("the last slot leaves no time to prepare the next turn, "
                                      "slot 0 comes later turn by turn and the picture drifts"));
    case SimIssue::StickBeyondHand:
        return QStringLiteral("%1 sweeps a second is beyond a hand (2 to 8 are usual); shown only "
                              "to see what each sweep draws")
            .arg(w.sweeps, 0, 'f', 0);
    }
    return QString();
}

} // namespace led::cli
