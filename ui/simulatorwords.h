#pragma once
// What goes wrong on a board at the simulator's settings, in the window's words.
#include "sim/simwarning.h"
#include <QString>

namespace led {

// Empty when the board works as meant.
QString simWarningText(const sim::SimWarning& w);

} // namespace led
