#pragma once
// Sampling the preview into the bit stream of a code layout. Sizes are in dots; one dot is one
// screen pixel, so a byte of 8 dots is 8 pixels.
#include <QImage>
#include <QString>

namespace led {

struct SamplingParams {
    int width = 0;             // preview box width
    int height = 0;            // preview box height
    bool picture = false;      // content is a picture, not text
    double pictureWidth = 0.0; // picture control's width (fractional after scaling)
    bool wholeContent = false; // false: cut to one frame of cols dots
    bool rowBytes = false;     // false: 8 vertically adjacent dots per byte
    int rows = 16;             // frame rows: 8, 16 or 32
    int cols = 64;             // frame columns: 8 to 128
};

// The content width in bytes of 8 dots after the frame cut and the picture-width rule.
double contentBytes(const SamplingParams& p);

// Number of dot columns (column bytes) or 8-dot bands (row bytes) that are sampled: the last
// one lies at the content's right edge, so there is always one more than the width holds.
int sampledColumns(const SamplingParams& p);
int sampledBands(const SamplingParams& p);

// The bit stream of '0' and '1', first bit of each byte most significant. A dot is 1 when the
// red of preview's pixel is above 128 and it lies inside width x height; pixels outside the
// preview image count as black. preview is read as opaque RGB; a 1-bit one through its two
// colours, never converted.
QString sampleBits(const QImage& preview, const SamplingParams& p);

} // namespace led
