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
    // An empty box has nothing to divide by: it is done as soon as it starts.
    const auto fraction = [width](int x) { return width > 0 ? double(x) / width : 1.0; };
    const QString text = picture ? QStringLiteral("正在分析图片，请稍候……")
                                 : QStringLiteral("正在分析文字，请稍候……");
    const int end = std::max(0, width);
    for (int x = 0; x <= end; x += 20)
        progress(text, width > 0 ? fraction(x) : 0.0);
    progress(QStringLiteral("正在生成代码！请稍候……"), fraction(end + 1));
}

QString capture(const PreviewScene& scene, const CodeLayout& layout, const ProgressFn& progress) {
    const SamplingParams params = samplingParams(scene, layout);
    const QImage preview = composePreview(scene);
    reportCaptureProgress(params.width, params.picture, progress);
    return sampleBits(preview, params);
}

} // namespace led
