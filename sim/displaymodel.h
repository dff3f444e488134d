#pragma once
// One kind of display as the simulator runs it: fed the bytes that its
// firmware file (or data frame) carries, it tells what the eye sees at any
// moment and what matters about it.
#include "sim/scene.h"
#include "sim/simsettings.h"
#include "sim/simwarning.h"

#include <QString>

namespace led::sim {

class DisplayModel {
  public:
    virtual ~DisplayModel() = default;
    // The scene after seconds of running; a reused scene is overwritten whole.
    virtual void sceneAt(double seconds, Scene* scene) const = 0;
    // Seconds of one animation step ("step one frame"): a scroll step, a
    // sweep or a turn.
    virtual double stepSeconds() const = 0;
    // A line for the window's status: the figures that matter for the kind.
    virtual QString summary() const = 0;
    // What goes wrong at these settings; SimIssue::None when the board
    // works as meant.
    virtual SimWarning warning() const { return {}; }
};

} // namespace led::sim
