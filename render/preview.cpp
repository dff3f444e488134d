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

QImage composePreview(const PreviewScene& scene) {
    const QSize size = scene.box.expandedTo(QSize(0, 0));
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
