#include "fonttable/fonttable.h"

#include "fonttable/charsets.h"
#include "render/fonts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace led {

namespace {

constexpr int kDotsPerMeter96 = 3780;
// Listed in a message before "…".
constexpr int kMissingShown = 20;

QFont tableFont(const FontTableSpec& spec) {
    QFont font(spec.family);
    font.setPixelSize(spec.size);
    // No smoothing, so FreeType takes a face's bitmap strikes; no fallback to other faces, so
    // a character the face lacks is found out instead of drawn in another face.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    font.setKerning(false);
    return font;
}

} // namespace

class GlyphDrawer::Painter {
  public:
    explicit Painter(const FontTableSpec& spec)
        : m_spec(spec), m_font(tableFont(spec)), m_metrics(m_font) {}

    // The glyph's width in dots, known without drawing it.
    int width(char32_t c) const {
        return m_spec.proportional ? std::max(1, advance(c)) : m_spec.cellWidth;
    }

    DotImage render(char32_t c) {
        const QString s = QString::fromUcs4(&c, 1);
        const int advance = this->advance(c);
        const int n = m_spec.size;
        const int width = this->width(c);
        const int height = m_spec.glyphHeight();
        const int x =
            m_spec.proportional ? 0 : static_cast<int>(std::floor((width - advance) / 2.0));
        const int emTop = static_cast<int>(std::floor((height - n) / 2.0));
        const int baseline = emTop + static_cast<int>(std::lround(0.88 * n));

        if (m_image.width() != width || m_image.height() != height) {
            m_image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
            m_image.setDotsPerMeterX(kDotsPerMeter96);
            m_image.setDotsPerMeterY(kDotsPerMeter96);
        }
        m_image.fill(Qt::transparent);
        {
            QPainter p(&m_image);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            p.setFont(m_font);
            p.setPen(Qt::black);
            p.drawText(QPoint(x, baseline), s);
        }
        DotImage glyph{width, height, QByteArray(qsizetype(width) * height, 0)};
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
            for (int xx = 0; xx < width; ++xx)
                glyph.dots[y * width + xx] = qAlpha(row[xx]) >= 128 ? 1 : 0;
        }
        return glyph;
    }

    bool has(char32_t c) const { return m_metrics.inFontUcs4(c); }

  private:
    int advance(char32_t c) const { return m_metrics.horizontalAdvance(QString::fromUcs4(&c, 1)); }

    FontTableSpec m_spec;
    QFont m_font;
    QFontMetrics m_metrics;
    QImage m_image;
};

GlyphDrawer::GlyphDrawer(const FontTableSpec& spec) : m_painter(std::make_unique<Painter>(spec)) {}

GlyphDrawer::~GlyphDrawer() = default;

DotImage GlyphDrawer::draw(char32_t c) {
    return m_painter->render(c);
}

QString glyphLabel(char32_t c) {
    const int code = gb2312Code(c);
    const QString ch = QString::fromUcs4(&c, 1);
    const auto hex = [](uint v) {
        return QString::number(v, 16).toUpper().rightJustified(4, QLatin1Char('0'));
    };
    if (code)
        return QStringLiteral("%1 GB2312 %2").arg(ch, hex(uint(code)));
    return QStringLiteral("%1 U+%2").arg(ch, hex(uint(c)));
}

QString glyphLabels(const QList<char32_t>& chars) {
    QStringList shown;
    for (qsizetype i = 0; i < chars.size() && i < kMissingShown; ++i)
        shown << glyphLabel(chars[i]);
    QString text = shown.join(QStringLiteral(", "));
    if (chars.size() > kMissingShown)
        text += QStringLiteral(" …");
    return text;
}

QList<DotImage> renderGlyphs(const QList<char32_t>& chars, const FontTableSpec& spec) {
    QList<DotImage> glyphs;
    glyphs.reserve(chars.size());
    GlyphDrawer::Painter painter(spec);
    for (char32_t c : chars)
        glyphs << painter.render(c);
    return glyphs;
}

FontTableResult planFontTable(const QList<char32_t>& chars, const FontTableSpec& spec) {
    FontTableResult r;
    if (chars.isEmpty()) {
        r.error = FontTableError::NoCharacters;
        return r;
    }
    if (spec.size < FontTableSpec::kMinSize || spec.size > FontTableSpec::kMaxSize) {
        r.error = FontTableError::SizeOutOfRange;
        return r;
    }
    if (!spec.proportional &&
        (spec.cellWidth < 1 || spec.cellHeight < 1 || spec.cellWidth > FontTableSpec::kMaxCell ||
         spec.cellHeight > FontTableSpec::kMaxCell)) {
        r.error = FontTableError::CellOutOfRange;
        return r;
    }
    // Any of the family's names will do, English or localised.
    FontTableSpec resolved = spec;
    resolved.family = installedFamily(spec.family);
    if (resolved.family.isEmpty()) {
        r.error = FontTableError::FaceNotInstalled;
        return r;
    }
    const GlyphDrawer::Painter painter(resolved);
    for (char32_t c : chars)
        if (!painter.has(c))
            r.missing << c;
    if (!r.missing.isEmpty()) {
        r.error = FontTableError::MissingCharacters;
        return r;
    }
    FontTable& t = r.table;
    t.spec = resolved;
    t.chars = chars;
    t.widths.reserve(chars.size());
    t.offsets.reserve(chars.size());
    for (char32_t c : chars) {
        t.widths << painter.width(c);
        t.offsets << int(t.byteCount);
        t.byteCount += glyphByteCount(t.widths.last(), resolved.glyphHeight(), resolved.scan.order);
    }
    return r;
}

FontTableResult buildFontTable(const QList<char32_t>& chars, const FontTableSpec& spec) {
    FontTableResult r = planFontTable(chars, spec);
    if (!r.ok())
        return r;
    FontTable& t = r.table;
    GlyphDrawer::Painter painter(t.spec);
    t.glyphs.reserve(chars.size());
    t.bytes.reserve(t.byteCount);
    for (char32_t c : chars) {
        t.glyphs << painter.render(c);
        encodeGlyph(t.glyphs.last(), t.spec.scan, &t.bytes);
    }
    return r;
}

} // namespace led
