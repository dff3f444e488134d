#include "render/capture.h"

namespace led {

SamplingParams samplingParams(const PreviewScene& scene, const CodeLayout& layout) {
    SamplingParams p;
    p.width = scene.box.width();
    p.height = scene.box.height();
    p.picture = scene.picture;
    p.pictureWidth = scene.pictureRect.width();
    p.wholeContent = layout.wholeContent;
    p.rowBytes = layout.rowBytes;
    p.rows = layout.rows;
    p.cols = layout.cols;
    return p;
}

void reportCaptureProgress(int width, bool picture, const ProgressFn& progress) {
    if (!progress)
        return;
    const QString text = picture ? QStringLiteral("正在分析图片，请稍候……")
                                 : QStringLiteral("正在分析文字，请稍候……");
    if (width <= 0) {
        // Nothing to divide by: an empty box starts at 0 and is done at once.
        progress(text, 0.0);
        progress(QStringLiteral("正在生成代码！请稍候……"), 1.0);
        return;
    }
    for (int x = 0; x <= width; x += 20)
        progress(text, double(x) / width);
    progress(QStringLiteral("正在生成代码！请稍候……"), double(width + 1) / width);
}

QString capture(const PreviewScene& scene, const CodeLayout& layout, const ProgressFn& progress,
                const QImage* composed) {
    const SamplingParams params = samplingParams(scene, layout);
    reportCaptureProgress(params.width, params.picture, progress);
    return sampleBits(composed ? *composed : composePreview(scene), params);
}

} // namespace led
