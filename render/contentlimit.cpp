#include "render/contentlimit.h"

#include <algorithm>

namespace led {

bool withinContentLimits(QSize size) {
    return size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide &&
           qint64(size.width()) * size.height() <= kMaxPicturePixels;
}

bool withinTextLimits(QSize size) {
    return size.height() <= kMaxPictureSide &&
           qint64(size.width()) * size.height() <= kMaxPicturePixels;
}

qint64 contentPeakBytes(QSize size) {
    const qint64 dots = qint64(std::max(0, size.width())) * std::max(0, size.height());
    // The image and its conversion for sampling, 4 bytes a dot each; the bit stream is one
    // 2-byte character a dot of the sampled rows, never more than the image.
    return dots * (4 + 4 + 2);
}

QString aboutBytesEnglish(qint64 bytes) {
    constexpr qint64 kMB = 1000 * 1000;
    if (bytes >= 10000 * kMB)
        return QStringLiteral("about %1 GB").arg((bytes + 500 * kMB) / (1000 * kMB));
    return QStringLiteral("about %1 MB").arg(std::max<qint64>(1, (bytes + kMB / 2) / kMB));
}

} // namespace led
