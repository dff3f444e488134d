// Render, compose and sample 256 ideographs at 12 pt, whole content, row bytes then column
// bytes, as a layout button does; beside it the same sampling done with QImage::pixel.
#include "render/capture.h"
#include "render/fonts.h"
#include "render/textlabel.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace led;

namespace {

QString ideographs(int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(0x4E00 + (i * 37) % 0x5000);
    return text;
}

// The obvious way: one QImage::pixel call per dot.
QString naiveBits(const QImage& preview, const SamplingParams& p) {
    QString bits;
    const auto dot = [&](int x, int y) {
        const bool inside = x < p.width && y < p.height && preview.valid(x, y);
        return inside && qRed(preview.pixel(x, y)) > 128 ? QChar('1') : QChar('0');
    };
    if (!p.rowBytes) {
        for (int x = 0; x < sampledColumns(p); ++x)
            for (int y = 0; y < p.rows; ++y)
                bits += dot(x, y);
    } else {
        for (int b = 0; b < sampledBands(p); ++b)
            for (int y = 0; y < p.rows; ++y)
                for (int o = 0; o < 8; ++o)
                    bits += dot(8 * b + o, y);
    }
    return bits;
}

template <typename F> double medianMs(int runs, F&& f) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString family = defaultFontFamily();
    const QString text = ideographs(256);
    const int runs = 21;
    qsizetype sink = 0;

    const double window = medianMs(runs, [&] {
        const TextLabel label = renderLabel(text, family, 12, Qt::red);
        PreviewScene scene;
        scene.box = label.size;
        scene.label = label.image;
        for (bool rowBytes : {true, false})
            sink += capture(scene, CodeLayout{rowBytes, true, 16, 64}).size();
    });

    const TextLabel label = renderLabel(text, family, 12, Qt::red);
    PreviewScene scene;
    scene.box = label.size;
    scene.label = label.image;
    const QImage preview = composePreview(scene);
    const double render =
        medianMs(runs, [&] { sink += renderLabel(text, family, 12, Qt::red).size.width(); });
    const double fast = medianMs(runs, [&] {
        for (bool rowBytes : {true, false})
            sink += sampleBits(preview, samplingParams(scene, {rowBytes, true, 16, 64})).size();
    });
    const double naive = medianMs(runs, [&] {
        for (bool rowBytes : {true, false})
            sink += naiveBits(preview, samplingParams(scene, {rowBytes, true, 16, 64})).size();
    });

    std::printf("%s, 256 ideographs at 12 pt, label %dx%d dots, median of %d runs\n",
                qPrintable(family), label.size.width(), label.size.height(), runs);
    std::printf("render + compose + sample (row, then column bytes): %.2f ms (target < 30)\n",
                window);
    std::printf("  of which render alone: %.2f ms\n", render);
    std::printf("sampling only, scanLine: %.3f ms\n", fast);
    std::printf("sampling only, QImage::pixel per dot: %.3f ms\n", naive);
    return sink > 0 ? 0 : 1;
}
