#include "render/preview.h"

#include <QPainter>
#include <cmath>

namespace led {

bool sameScene(const PreviewScene& a, const PreviewScene& b) {
    return a.box == b.box && a.picture == b.picture && a.labelPos == b.labelPos &&
           a.pictureRect == b.pictureRect && a.label.cacheKey() == b.label.cacheKey() &&
           a.image.cacheKey() == b.image.cacheKey();
}

QRect pictureRectPixels(const QRectF& rect) {
    const auto px = [](double v) { return static_cast<int>(std::lround(v)); };
    return {px(rect.left()), px(rect.top()), std::max(0, px(rect.width())),
            std::max(0, px(rect.height()))};
}

namespace {

// A 1-bit label (colour 0 transparent, colour 1 opaque) over the backdrop is a 1-bit image too:
// colour 0 the backdrop, colour 1 the label's. Bit by bit, so the label is never converted as
// a whole.
QImage composeMonoLabel(QSize size, const QImage& label, QPoint pos) {
    QImage out(size, QImage::Format_Mono);
    if (out.isNull())
        return out;
    out.setColorTable({kBackdrop, label.color(1)});
    out.fill(0);
    const int x0 = std::max(0, pos.x()), x1 = std::min(size.width(), pos.x() + label.width());
    const int y0 = std::max(0, pos.y()), y1 = std::min(size.height(), pos.y() + label.height());
    for (int y = y0; y < y1; ++y) {
        const uchar* in = label.constScanLine(y - pos.y());
        uchar* o = out.scanLine(y);
        for (int x = x0; x < x1; ++x) {
            const int lx = x - pos.x();
            if (in[lx >> 3] & (0x80u >> (lx & 7)))
                o[x >> 3] |= static_cast<uchar>(0x80u >> (x & 7));
        }
    }
    return out;
}

bool monoLabel(const QImage& label) {
    return label.format() == QImage::Format_Mono && label.colorCount() == 2 &&
           label.color(0) == 0u && qAlpha(label.color(1)) == 255;
}

} // namespace

QImage composePreview(const PreviewScene& scene) {
    const QSize size = scene.box.expandedTo(QSize(0, 0));
    if (!scene.picture && monoLabel(scene.label))
        return composeMonoLabel(size, scene.label, scene.labelPos);
    QImage out(size, QImage::Format_RGB32);
    if (out.isNull())
        return out;
    out.fill(kBackdrop);
    QPainter painter(&out);
    if (!scene.picture) {
        if (!scene.label.isNull())
            painter.drawImage(scene.labelPos, scene.label);
    } else if (!scene.image.isNull()) {
        const QRect rect = pictureRectPixels(scene.pictureRect);
        if (!rect.isEmpty()) {
            painter.setClipRect(rect);
            painter.drawImage(rect.topLeft(), scene.image);
        }
    }
    return out;
}

} // namespace led
