#include "render/labelcache.h"

namespace led {

QImage recoloured(const QImage& label, QRgb colour) {
    // The dots are colour 1 of the label's table: only the table changes.
    QImage image = label;
    image.setColor(1, colour | 0xff000000u);
    return image;
}

TextLabel LabelCache::render(const QString& text, const QString& family, int points,
                             const QColor& colour) {
    const QRgb rgb = colour.rgb();
    if (points == m_points && text == m_text && family == m_family) {
        if (rgb != m_colour && !m_label.image.isNull()) {
            m_label.image = recoloured(m_label.image, rgb);
            m_colour = rgb;
        }
        return m_label;
    }
    m_label = renderLabel(text, family, points, colour);
    m_text = text;
    m_family = family;
    m_points = points;
    m_colour = rgb;
    return m_label;
}

} // namespace led
