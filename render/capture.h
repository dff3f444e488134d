#pragma once
// One run of a layout button: compose the preview, report progress as the capture goes, and
// sample it into the bit stream. Sizes are in dots.
#include "core/progress.h"
#include "render/preview.h"
#include "render/sampling.h"

#include <QString>
#include <functional>

namespace led {

struct CodeLayout {
    bool rowBytes = false;     // the layout: false column bytes, true row bytes
    bool wholeContent = false; // the span: false one frame, true whole content
    int rows = 16;
    int cols = 64;
};

// The sampling parameters that a scene and a layout give.
SamplingParams samplingParams(const PreviewScene& scene, const CodeLayout& layout);

// The progress calls of a capture over a preview width dots wide: one every 20 dots from 0 up to
// and including width, with "正在分析文字，请稍候……" or "正在分析图片，请稍候……" and the fraction
// done, then "正在生成代码！请稍候……" with a fraction just above 1 so the bar shows full.
void reportCaptureProgress(int width, bool picture, const ProgressFn& progress);

// Reports progress through progress (may be empty) and samples the scene into the bit stream.
// composed is the scene's image (or its top rows, down to the grid's) when it is at hand.
QString capture(const PreviewScene& scene, const CodeLayout& layout,
                const ProgressFn& progress = {}, const QImage* composed = nullptr);

} // namespace led
