#pragma once
// How much content is rendered or decoded at most: a text label and a picture are held to the
// same limits, checked from their size before any pixel is made.
#include "render/picture.h"
#include <QSize>

namespace led {

// Whether content of this many dots is within kMaxPictureSide and kMaxPicturePixels.
bool withinContentLimits(QSize size);
// The same for a text label, which is drawn in pieces: only its height is held to
// kMaxPictureSide, so a long line of 20,000 characters (320,000 dots at 12 pt) is drawn.
bool withinTextLimits(QSize size);

// Bytes the content takes at the peak of its sampling: the image at 32 bits a dot, the
// preview box composed from it and the stream of sampled dots. About 400 MB at the limit.
qint64 contentPeakBytes(QSize size);

// "about N MB" (or GB) for a count of bytes, in English.
QString aboutBytesEnglish(qint64 bytes);

} // namespace led
