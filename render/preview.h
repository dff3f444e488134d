#pragma once
// What the preview box shows, composed off-screen. The window paints exactly this image, and
// the sampling reads exactly this image. Positions and sizes are in dots (screen pixels).
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QRgb>
#include <QSize>

namespace led {

inline constexpr QRgb kBackdrop = 0xff404040; // RGB(64, 64, 64): red 64 samples as unlit

struct PreviewScene {
    QSize box;            // the preview box
    bool picture = false; // true: the picture control is shown instead of the text label
    QImage label;         // the text label (may be null for an empty text)
    QPoint labelPos;      // label's top-left in the box; negative after moving it out
    QImage image;         // the opened picture (may be null)
    QRectF pictureRect;   // picture control; scaling makes it fractional
};

// True when both scenes compose the same image: the same box, choice and places, and the
// very same label and picture data (compared by identity, not pixel by pixel).
bool sameScene(const PreviewScene& a, const PreviewScene& b);

// The picture control's rectangle in whole pixels, as it is drawn.
QRect pictureRectPixels(const QRectF& rect);

// box.width() x box.height(): the backdrop, then the label or the picture drawn unscaled
// from the picture rectangle's top-left and clipped to it, all clipped to the box. RGB32, but
// for a 1-bit label as renderLabel makes it: then 1-bit too, colour 0 the backdrop and
// colour 1 the label's.
QImage composePreview(const PreviewScene& scene);

} // namespace led
