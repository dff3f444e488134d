#include "render/picturefit.h"
#include <QHash>
#include <algorithm>
#include <cmath>

namespace led {

QSize fitSize(QSize picture, int rows) {
    if (picture.isEmpty() || rows <= 0)
        return picture;
    const double scale = double(rows) / picture.height();
    return {std::max(1, int(std::lround(picture.width() * scale))),
            std::max(1, int(std::lround(picture.height() * scale)))};
}

namespace {

// The commonest colour of the border: what a logo stands on.
QRgb borderColour(const QImage& img) {
    QHash<QRgb, int> count;
    const int w = img.width(), h = img.height();
    // Raw premultiplied values, as the filter compares them.
    const auto add = [&](int x, int y) {
        ++count[reinterpret_cast<const QRgb*>(img.constScanLine(y))[x]];
    };
    for (int x = 0; x < w; ++x) {
        add(x, 0);
        add(x, h - 1);
    }
    for (int y = 1; y + 1 < h; ++y) {
        add(0, y);
        add(w - 1, y);
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most || (it.value() == most && it.key() < best)) {
            best = it.key();
            most = it.value();
        }
    return best;
}

int distance(QRgb a, QRgb b) {
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                     std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

QImage fitPicture(const QImage& picture, QSize size) {
    if (picture.isNull() || size.isEmpty())
        return {};
    const QImage src = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (size == src.size())
        return src;
    if (size.width() >= src.width() && size.height() >= src.height())
        return src.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const QRgb background = borderColour(src);
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    const double sx = double(src.width()) / size.width();
    const double sy = double(src.height()) / size.height();
    for (int y = 0; y < size.height(); ++y) {
        // The source pixels whose centres lie in this dot: every pixel belongs to one dot.
        const int y0 = std::min(src.height() - 1, int(std::ceil(y * sy - 0.5)));
        const int y1 = std::max(y0 + 1, std::min(src.height(), int(std::ceil((y + 1) * sy - 0.5))));
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int x0 = std::min(src.width() - 1, int(std::ceil(x * sx - 0.5)));
            const int x1 =
                std::max(x0 + 1, std::min(src.width(), int(std::ceil((x + 1) * sx - 0.5))));
            // The pixel farthest from the background; the area's first pixel when all are alike.
            QRgb chosen = reinterpret_cast<const QRgb*>(src.constScanLine(y0))[x0];
            int far = distance(chosen, background);
            for (int yy = y0; yy < y1; ++yy) {
                const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(yy));
                for (int xx = x0; xx < x1; ++xx) {
                    const int d = distance(in[xx], background);
                    if (d > far) {
                        far = d;
                        chosen = in[xx];
                    }
                }
            }
            line[x] = chosen;
        }
    }
    return out;
}

} // namespace led
