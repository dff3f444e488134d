#pragma once
// What the user has chosen in the editor: the grid's size and layout, the content and its
// segments, the colours and the painting.
#include "core/codelayouts.h"
#include "core/painting.h"
#include "core/presets.h"
#include <QString>
#include <array>

namespace led {

inline const QString kUntitled = QStringLiteral("未命名");
inline constexpr int kSegments = 8;

struct EditorState {
    int preset = kStartPreset;
    int rows = 0, cols = 0; // the preset's
    ByteOrientation orientation = ByteOrientation::Columns;
    Extent extent = Extent::Frame;
    bool gridSizeView = false;           // the preview box takes the grid's size, not the content's
    bool pictureShown = false;           // the content is the opened picture, not the text
    int colours = 1;                     // colour mode: 1, 2 or 3 colours
    std::array<int, 3> colourSwitches{}; // red, green, blue: 1 on, 0 off
    PaintState paint;
    std::array<QString, kSegments> segmentTexts; // CR LF line breaks
    int segment = 0;                             // the segment shown, 0 to 7
    QString filename = kUntitled;
};

} // namespace led
