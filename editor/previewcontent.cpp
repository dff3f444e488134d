#include "editor/previewcontent.h"

namespace led {

PreviewScene PreviewContent::scene() const {
    PreviewScene s;
    s.box = box;
    s.picture = !labelVisible;
    s.label = labelImage;
    s.labelPos = labelPos;
    s.image = picture;
    s.pictureRect = pictureRect;
    return s;
}

QSize PreviewContent::contentSize(bool pictureShown) const {
    // In picture mode the opened picture, so that every column and row of it is sampled
    // instead of what fits the label of an unrelated text.
    if (pictureShown && !picture.isNull())
        return pictureRectPixels(QRectF(QPointF(0, 0), pictureRect.size())).size();
    return labelSize;
}

} // namespace led
