#pragma once
// Font choices for the text label. Sizes are in dots: one dot is one screen pixel.
#include <QFont>
#include <QString>

namespace led {

// The family used when the user has not picked one: "宋体" when installed, else the bitmap-strike
// CJK family that ships with the system, else the application font.
QString defaultFontFamily();

// Points are converted at 96 DPI whatever the screen, so 12 pt is always 16 dots.
int pixelSizeForPoints(int points);

// The font the label is drawn with: no smoothing, so every pixel is either ink or background and
// samples into clean dots.
QFont labelFont(const QString& family, int points);

} // namespace led
