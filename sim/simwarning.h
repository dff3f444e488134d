#pragma once
// What goes wrong on a board at the simulator's settings: a code with its figures. The
// simulator window words it in Chinese (ui/simulatorwords.*), the command line in English
// (app/cli/simulatorwords.*).

namespace led::sim {

enum class SimIssue {
    None,            // the board works as meant
    CylinderTooFast, // kind 0 above its range: edges are lost, a window every few turns
    DiscTooSlow,     // kind 1 below its range: Timer 0 overflows
    DiscTooFast,     // kind 1 above its range: slot 0 comes later turn by turn
    StickBeyondHand, // the waving stick swept faster than a hand can
};

struct SimWarning {
    SimIssue issue = SimIssue::None;
    int rpm = 0;            // the turns a minute set
    int lowestRpm = 0;      // the firmware's working range (kind 1)
    int highestRpm = 0;     // its top (kind 0: about)
    double readyMs = 0;     // kind 0: the shortest turn it follows edge by edge
    double turnMs = 0;      // kind 0: one turn at rpm
    int turnsPerWindow = 0; // kind 0: a window is drawn once in this many turns
    double sweeps = 0;      // the stick's sweeps a second
};

} // namespace led::sim
