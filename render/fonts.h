#pragma once
// Font choices for the text label. Sizes are in dots: one dot is one screen pixel.
#include <QFont>
#include <QString>
#include <QStringList>

namespace led {

// The installed family that name stands for, as the system's font list names it, or an empty
// text when none does. Any of a family's names will do (fontconfig lists a family under its
// localised name, so under zh_CN "WenQuanYi Zen Hei Sharp" is listed as "文泉驿点阵正黑"), in
// any letter case, with or without a " [foundry]" suffix.
QString installedFamily(const QString& name);

// The family used when the user has not picked one: "宋体" when installed, else the bitmap-strike
// CJK family that ships with the system, else the application font. Named as the font list
// names it, so it is the same family, and gives the same dots, in every locale.
QString defaultFontFamily();

// The installed families for a font list: each once, without foundry suffixes, in the
// system's order.
QStringList fontListFamilies();

// Points are converted at 96 DPI whatever the screen, so 12 pt is always 16 dots.
int pixelSizeForPoints(int points);

// The font the label is drawn with: no smoothing, so every pixel is either ink or background and
// samples into clean dots.
QFont labelFont(const QString& family, int points);

} // namespace led
