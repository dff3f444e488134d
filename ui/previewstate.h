#pragma once
// What the preview box holds: the text label and the picture control over
// the backdrop. Positions and sizes in twips, as the window keeps them.
#include <QImage>
#include <QString>

namespace led {

struct PreviewState {
    int widthTw = 0, heightTw = 0; // the preview box and its backdrop

    // The text label: sized to its text, top-left at (labelLeftTw, labelTopTw).
    bool labelVisible = true;
    QString family;
    int pointSize = 12;
    int colour = 255;
    int labelLeftTw = 0, labelTopTw = 0;
    int labelWidthTw = 0, labelHeightTw = 0;
    QImage labelImage;

    // The picture control: the picture unscaled from the rectangle's corner, clipped to it.
    bool imageVisible = true;
    QImage picture;
    double imageLeftTw = 0, imageTopTw = 0, imageWidthTw = 0, imageHeightTw = 0;
};

} // namespace led
