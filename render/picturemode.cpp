#include "render/picturemode.h"

#include <QList>
#include <algorithm>

namespace led {

namespace {

constexpr QRgb kLit = 0xffff0000; // pen red
constexpr QRgb kDark = 0xff000000;

bool transparent(QRgb p) {
    return qAlpha(p) < 128;
}

} // namespace

int brightness(QRgb rgb) {
    return (299 * qRed(rgb) + 587 * qGreen(rgb) + 114 * qBlue(rgb) + 500) / 1000;
}

QImage applyPictureMode(const QImage& picture, const PictureMode& mode) {
    if (mode.kind == PictureModeKind::AsIs || picture.isNull())
        return picture;
    // Straight (not premultiplied) colours, so a half-transparent pixel keeps its brightness.
    const QImage src = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
    const int w = src.width(), h = src.height();

    if (mode.kind == PictureModeKind::Threshold) {
        for (int y = 0; y < h; ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < w; ++x)
                o[x] = transparent(in[x]) ? 0 : brightness(in[x]) > mode.threshold ? kLit : kDark;
        }
        return out;
    }

    // Floyd-Steinberg: each pixel's rounding error goes 7/16 right, 3/16 down-left, 5/16 down
    // and 1/16 down-right. Transparent pixels neither take nor pass on any error.
    QList<int> cur(w + 2, 0), next(w + 2, 0); // brightness x 16, with a margin on both sides
    for (int y = 0; y < h; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        std::fill(next.begin(), next.end(), 0);
        for (int x = 0; x < w; ++x) {
            if (transparent(in[x])) {
                o[x] = 0;
                continue;
            }
            const int value = std::clamp(brightness(in[x]) * 16 + cur[x + 1], 0, 255 * 16);
            const bool lit = value > 127 * 16 + 8; // above the middle of 0..255
            o[x] = lit ? kLit : kDark;
            const int err = value - (lit ? 255 * 16 : 0);
            cur[x + 2] += err * 7 / 16;
            next[x] += err * 3 / 16;
            next[x + 1] += err * 5 / 16;
            next[x + 2] += err / 16;
        }
        std::swap(cur, next);
    }
    return out;
}

std::optional<PictureMode> parsePictureMode(const QString& text) {
    if (text == QLatin1String("asis"))
        return PictureMode{};
    if (text == QLatin1String("dither"))
        return PictureMode{PictureModeKind::Dither, 128};
    if (text == QLatin1String("threshold"))
        return PictureMode{PictureModeKind::Threshold, 128};
    if (text.startsWith(QLatin1String("threshold="))) {
        bool ok = false;
        const int n = text.mid(10).toInt(&ok);
        if (ok && n >= 0 && n <= 255 && !text.mid(10).startsWith(QLatin1Char('+')))
            return PictureMode{PictureModeKind::Threshold, n};
    }
    return std::nullopt;
}

} // namespace led
