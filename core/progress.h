#pragma once
// How long work says how far it is: a caption and the fraction done (0 to 1, or just above 1
// when it is finishing). Work that has no caption of its own gives an empty one, and the one
// showing the progress keeps its own.
#include <QString>
#include <functional>

namespace led {

using ProgressFn = std::function<void(const QString& caption, double fraction)>;

} // namespace led
