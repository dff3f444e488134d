#pragma once
// Where glyphs that Qt fills from their outlines can put ink, worked out from the outlines
// alone, without filling them.
//
// Qt's raster engine fills a large glyph's outline without smoothing by setting exactly the
// pixels whose centres lie inside it. The outline lies within its control points, so no ink
// can fall outside the pixels whose centres lie within the control points' rectangle. A small
// tolerance covers the rounding of outline points to 1/64 of a dot where they are filled.
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QRectF>
#include <climits>
#include <optional>

namespace led {

// Pixel rows and columns relative to the pen position and the baseline: row 0 is the first
// row below the baseline, column 0 the first column right of the pen.
struct InkReach {
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    bool any() const { return bottom >= top; }
};

class OutlineReach {
  public:
    // Adds the glyphs of run, positioned relative to the pen position and the baseline.
    // Returns false when a glyph may have ink without an outline (a bitmap or colour glyph):
    // then the reach says nothing about it.
    bool add(const QGlyphRun& run);

    // The rows and columns that can hold ink of every glyph added.
    InkReach reach() const { return m_reach; }

    // The rectangle of the glyph's outline points at the origin; none when it has no outline.
    std::optional<QRectF> controlBox(const QRawFont& font, quint32 glyph);

  private:
    QList<QRawFont> m_fonts;
    QHash<quint64, std::optional<QRectF>> m_boxes; // by font index and glyph; none: no outline
    InkReach m_reach;
};

} // namespace led
