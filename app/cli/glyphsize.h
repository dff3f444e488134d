#pragma once
// A glyph size as font --cell and identify --size take it: WxH (x, X or ×).
#include <QString>

namespace led::cli {

bool parseSize(const QString& text, int* w, int* h);

} // namespace led::cli
