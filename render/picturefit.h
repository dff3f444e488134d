#pragma once
// "适应点阵": a picture scaled once, keeping its aspect, so that it fills the grid in one step
// instead of many clicks of "小".
#include <QImage>
#include <QSize>

namespace led {

// The size a picture of size picture takes on a grid of rows: the grid's height, whatever the
// layout, so that the window and the command line fit it alike and the sampled area is the
// grid's. Never below 1 x 1.
QSize fitSize(QSize picture, int rows);

// The picture at size. Reducing, each dot takes the pixel of its area that stands out most
// from the picture's background (the colour of most of its border), so that a line one pixel
// wide still gives a line of dots where averaging would fade it below any threshold.
// Enlarging is smooth. ARGB32_Premultiplied, transparency kept.
QImage fitPicture(const QImage& picture, QSize size);

} // namespace led
