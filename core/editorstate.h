#pragma once
// The one editor state record of the main window.
#include "core/painting.h"
#include "core/presets.h"
#include <QString>
#include <array>

namespace led {

inline const QString kUntitled = QStringLiteral("未命名");

struct EditorState {
    int sizeindex = kStartPreset;
    std::array<int, 24> sizes = kSizes;
    int rows = 0, cols = 0;
    int layout = 0;   // 0 column bytes, otherwise row bytes
    int span = 0;     // 0 one frame, 1 whole content
    int sizeview = 0; // 0 content size, 1 dot-matrix size
    int picmode = 0;  // 0 text, 1 picture
    int colours = 1;
    PaintState paint;
    std::array<QString, 10> segtext;
    int segment = 0;
    QString filename = kUntitled;
    int red = 0, green = 0, blue = 0;
    int tickcount = 0;
};

} // namespace led
