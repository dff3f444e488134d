#pragma once
// What the preview box holds: the text label and the picture over the backdrop, in dots.
#include "render/preview.h"
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QRgb>
#include <QSize>
#include <QString>

namespace led {

struct PreviewContent {
    QSize box; // the preview box and its backdrop

    // The text label: sized to its text, top-left at labelPos.
    bool labelVisible = true;
    QString family;
    int pointSize = 12;
    QRgb colour = 0xffff0000;
    QPoint labelPos;
    QSize labelSize;
    QImage labelImage;

    // The picture control: the picture unscaled from the rectangle's corner, clipped to it. It
    // scales by fractions of its size, so its rectangle is fractional.
    bool imageVisible = true;
    QImage picture;
    QRectF pictureRect;

    // The scene composed for the box: the label, or in picture mode the picture. At start-up
    // the empty picture control is also "visible" but draws nothing.
    PreviewScene scene() const;
    // The content's own size: the label's, or the picture's as drawn.
    QSize contentSize(bool pictureShown) const;
};

} // namespace led
