#pragma once
// Renders text labels, keeping the last one: a new colour for the same text, family and size
// only recolours its dots, so a colour change costs the same whatever the length of the text.
#include "render/textlabel.h"

namespace led {

class LabelCache {
  public:
    // What renderLabel gives for the same arguments.
    TextLabel render(const QString& text, const QString& family, int points, const QColor& colour);

  private:
    QString m_text, m_family;
    int m_points = -1;
    TextLabel m_label; // the last label, in m_colour
    QRgb m_colour = 0;
};

// The label's dots (a renderLabel image) in another colour.
QImage recoloured(const QImage& label, QRgb colour);

} // namespace led
