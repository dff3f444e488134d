#pragma once
// What goes wrong on a board at the simulator's settings, in the window's words.
#include "sim/scene.h"
#include "sim/simwarning.h"
#include <QString>

namespace led {

// Empty when the board works as meant.
QString simWarningText(const sim::SimWarning& w);

// The name written beside a fixed part of the simulator's picture: "磁铁", "观看者".
QString scenePartName(sim::Scene::Part part);

} // namespace led
