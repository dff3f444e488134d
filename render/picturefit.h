#pragma once
// "适应点阵": a picture scaled once, keeping its aspect, so that it fills the grid in one step
// instead of many clicks of "小".
#include <QImage>
#include <QSize>

namespace led {

// The size a picture of size picture takes on a grid of rows x cols: the grid's height for a
// layout that samples the whole content (it scrolls, so any width will do); for a single
// frame, the largest size that shows all of it inside the frame. Never below 1 x 1.
QSize fitSize(QSize picture, int rows, int cols, bool wholeContent);

// The picture at size. Reducing, each dot takes the pixel of its area that stands out most
// from the picture's background (the colour of most of its border), so that a line one pixel
// wide still gives a line of dots where averaging would fade it below any threshold.
// Enlarging is smooth. ARGB32_Premultiplied, transparency kept.
QImage fitPicture(const QImage& picture, QSize size);

} // namespace led
