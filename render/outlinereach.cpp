#include "render/outlinereach.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace led {

namespace {

// Outline points are filled at 1/64 of a dot and round either way by where they land: four such
// steps of room keep the reach safe, and it still matches the ink on every glyph tried.
constexpr double kTolerance = 1.0 / 16;

} // namespace

std::optional<QRectF> OutlineReach::controlBox(const QRawFont& font, quint32 glyph) {
    qsizetype index = m_fonts.indexOf(font);
    if (index < 0) {
        index = m_fonts.size();
        m_fonts << font;
    }
    const quint64 key = (static_cast<quint64>(index) << 32) | glyph;
    const auto known = m_boxes.constFind(key);
    if (known != m_boxes.cend())
        return *known;
    const QPainterPath path = font.pathForGlyph(glyph);
    std::optional<QRectF> box;
    if (!path.isEmpty())
        box = path.controlPointRect();
    m_boxes.insert(key, box);
    return box;
}

bool OutlineReach::add(const QGlyphRun& run) {
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const std::optional<QRectF> box = controlBox(font, glyphs[i]);
        if (!box) {
            // No outline: a blank glyph has no ink either; any other is drawn another way.
            if (!font.boundingRect(glyphs[i]).isEmpty())
                return false;
            continue;
        }
        const QRectF at = box->translated(positions[i]);
        // A pixel is ink when its centre, half a dot in from its corner, is inside.
        m_reach.left = std::min(m_reach.left, int(std::ceil(at.left() - kTolerance - 0.5)));
        m_reach.right = std::max(m_reach.right, int(std::floor(at.right() + kTolerance - 0.5)));
        m_reach.top = std::min(m_reach.top, int(std::ceil(at.top() - kTolerance - 0.5)));
        m_reach.bottom = std::max(m_reach.bottom, int(std::floor(at.bottom() + kTolerance - 0.5)));
    }
    return true;
}

} // namespace led
