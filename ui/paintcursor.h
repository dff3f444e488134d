#pragma once
// The pointer over the grid while continuous painting is on: a pen in the painting colour, or
// an eraser when continuous painting clears cells.
#include <QCursor>

namespace led {

// brush is the continuous painting colour; the unlit colour means erasing.
QCursor paintCursor(int brush);

} // namespace led
