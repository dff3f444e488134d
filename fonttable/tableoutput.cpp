#include "fonttable/tableoutput.h"

#include "fonttable/charsets.h"
#include "render/fonts.h"

#include "render/contentlimit.h"

#include <QFontMetrics>
#include <QIODevice>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <numeric>

namespace led {

namespace {

constexpr int kBytesPerLine = 16;
constexpr const char* kEol = "\r\n";

QString keyword(const FontTable& t) {
    return t.spec.sdccKeyword ? QStringLiteral("__code") : QStringLiteral("code");
}

QString hexByte(unsigned char b, bool asmItem) {
    const QString digits = QString::number(b, 16).rightJustified(2, QLatin1Char('0'));
    if (!asmItem)
        return QStringLiteral("0x") + digits;
    return (digits.at(0).isLetter() ? QStringLiteral("0") : QString()) + digits + u'h';
}

// Gives the writers each glyph and its bytes in turn: a built table's own, or a planned
// table's drawn one at a time and dropped after its turn.
class GlyphFeed {
  public:
    explicit GlyphFeed(const FontTable& t) : m_t(t) {
        if (!t.drawn())
            m_drawer = std::make_unique<GlyphDrawer>(t.spec);
    }

    const DotImage& glyph(qsizetype i) {
        if (!m_drawer)
            return m_t.glyphs[i];
        m_glyph = m_drawer->draw(m_t.chars[i]);
        return m_glyph;
    }

    QByteArrayView bytes(qsizetype i) {
        const qsizetype end = i + 1 < m_t.offsets.size() ? m_t.offsets[i + 1] : m_t.byteCount;
        if (!m_drawer)
            return QByteArrayView(m_t.bytes).sliced(m_t.offsets[i], end - m_t.offsets[i]);
        m_bytes.clear();
        encodeGlyph(glyph(i), m_t.spec.scan, &m_bytes);
        return m_bytes;
    }

  private:
    const FontTable& m_t;
    std::unique_ptr<GlyphDrawer> m_drawer;
    DotImage m_glyph;
    QByteArray m_bytes;
};

// Text handed on to the sink in pieces; after a refused piece nothing more is given.
class TextOut {
  public:
    explicit TextOut(const OutputSink& sink) : m_sink(sink) {}
    TextOut& operator<<(const QString& s) {
        m_ok = m_ok && m_sink(s.toUtf8());
        return *this;
    }
    bool ok() const { return m_ok; }

  private:
    const OutputSink& m_sink;
    bool m_ok = true;
};

// The glyph's bytes as items, kBytesPerLine to a line.
QList<QStringList> glyphLines(QByteArrayView bytes, bool asmItems) {
    QList<QStringList> lines;
    for (qsizetype k = 0; k < bytes.size(); ++k) {
        if (k % kBytesPerLine == 0)
            lines << QStringList();
        lines.last() << hexByte(static_cast<unsigned char>(bytes[k]), asmItems);
    }
    return lines;
}

// The glyph array of the C outputs, a glyph at a time.
bool cArray(const FontTable& t, const QString& storage, TextOut& out) {
    out << QStringLiteral("%1unsigned char %2 %3[%4] = {")
                   .arg(storage, keyword(t), t.spec.arrayName)
                   .arg(t.byteCount) +
               kEol;
    GlyphFeed feed(t);
    for (qsizetype i = 0; i < t.chars.size() && out.ok(); ++i) {
        const QList<QStringList> lines = glyphLines(feed.bytes(i), false);
        QString s;
        for (qsizetype l = 0; l < lines.size(); ++l) {
            s += lines[l].join(u',') + u',';
            if (l == 0)
                s += QStringLiteral(" /* %1 */").arg(glyphLabel(t.chars[i]));
            s += kEol;
        }
        out << s;
    }
    out << QStringLiteral("};") + kEol;
    return out.ok();
}

QString macroPrefix(const FontTable& t) {
    return t.spec.arrayName.toUpper();
}

template <class T> QString joinNumbers(const QList<T>& values, int perLine, bool hex) {
    QString s;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i % perLine == 0)
            s += QStringLiteral("    ");
        s += hex ? QStringLiteral("0x%1").arg(qulonglong(values[i]), 4, 16, QLatin1Char('0'))
                 : QString::number(values[i]);
        s += u',';
        s += (i % perLine == perLine - 1 || i + 1 == values.size()) ? QString::fromLatin1(kEol)
                                                                    : QStringLiteral(" ");
    }
    return s;
}

} // namespace

QString counted(qint64 n, const QString& noun) {
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? noun : noun + u's');
}

namespace {

bool writeC51(const FontTable& t, TextOut& out) {
    out << QStringLiteral("/* %1 */").arg(fontTableSummary(t)) + kEol;
    return cArray(t, QString(), out);
}

bool writeAsm(const FontTable& t, TextOut& out) {
    out << QStringLiteral("; %1").arg(fontTableSummary(t)) + kEol + t.spec.arrayName + u':' + kEol;
    GlyphFeed feed(t);
    for (qsizetype i = 0; i < t.chars.size() && out.ok(); ++i) {
        const QList<QStringList> lines = glyphLines(feed.bytes(i), true);
        QString s;
        for (qsizetype l = 0; l < lines.size(); ++l) {
            s += QStringLiteral("        db ") + lines[l].join(u',');
            if (l == 0)
                s += QStringLiteral("    ; %1").arg(glyphLabel(t.chars[i]));
            s += kEol;
        }
        out << s;
    }
    return out.ok();
}

bool writeHeader(const FontTable& t, TextOut& out) {
    const qsizetype n = t.chars.size();
    // Keys as firmware compares them: EUC-CN when every character has a code there.
    QList<quint32> keys(n);
    bool euc = true;
    for (qsizetype i = 0; i < n && euc; ++i) {
        keys[i] = t.chars[i] < 0x80 ? t.chars[i] : quint32(gb2312Code(t.chars[i]));
        euc = keys[i] != 0;
    }
    if (!euc)
        for (qsizetype i = 0; i < n; ++i)
            keys[i] = t.chars[i];
    QList<qsizetype> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    QList<quint32> sortedKeys, offsets, widths;
    for (qsizetype i : order) {
        sortedKeys << keys[i];
        offsets << quint32(t.offsets[i]);
        widths << quint32(t.widths[i]);
    }
    const bool wideKeys = *std::max_element(sortedKeys.begin(), sortedKeys.end()) > 0xffff;
    const bool wideOffsets = t.byteCount > 0xffff;
    const QString p = macroPrefix(t);
    const QString kw = keyword(t);
    const QString guard = p + QStringLiteral("_FONT_H");
    QString s = QStringLiteral("/* %1 */").arg(fontTableSummary(t)) + kEol;
    s += QStringLiteral("#ifndef %1").arg(guard) + kEol;
    s += QStringLiteral("#define %1").arg(guard) + kEol + kEol;
    s += QStringLiteral("#define %1_COUNT %2").arg(p).arg(n) + kEol;
    s += QStringLiteral("#define %1_HEIGHT %2").arg(p).arg(t.spec.glyphHeight()) + kEol;
    if (t.spec.proportional) {
        s += QStringLiteral("#define %1_PROPORTIONAL 1").arg(p) + kEol;
    } else {
        s += QStringLiteral("#define %1_WIDTH %2").arg(p).arg(t.spec.cellWidth) + kEol;
        s += QStringLiteral("#define %1_GLYPH_BYTES %2")
                 .arg(p)
                 .arg(glyphByteCount(t.spec.cellWidth, t.spec.cellHeight, t.spec.scan.order)) +
             kEol;
    }
    s += QStringLiteral("#define %1_CODES_%2 1")
             .arg(p, euc ? QStringLiteral("GB2312") : QStringLiteral("UNICODE")) +
         kEol + kEol;
    s += QStringLiteral("/* The character codes (%1) in ascending order for a binary search; "
                        "the glyph of %2_codes[i] starts at %2[%2_offsets[i]]. */")
             .arg(euc ? QStringLiteral("EUC-CN: GB2312 two-byte codes, ASCII as itself")
                      : QStringLiteral("Unicode"),
                  t.spec.arrayName) +
         kEol;
    const QString keyType =
        wideKeys ? QStringLiteral("unsigned long") : QStringLiteral("unsigned int");
    const QString offsetType =
        wideOffsets ? QStringLiteral("unsigned long") : QStringLiteral("unsigned int");
    s += QStringLiteral("static const %1 %2 %3_codes[%4] = {")
             .arg(keyType, kw, t.spec.arrayName)
             .arg(n) +
         kEol + joinNumbers(sortedKeys, 8, true) + QStringLiteral("};") + kEol;
    s += QStringLiteral("static const %1 %2 %3_offsets[%4] = {")
             .arg(offsetType, kw, t.spec.arrayName)
             .arg(n) +
         kEol + joinNumbers(offsets, 8, false) + QStringLiteral("};") + kEol;
    if (t.spec.proportional) {
        s += QStringLiteral("/* The width in dots of the glyph of %1_codes[i]. */")
                 .arg(t.spec.arrayName) +
             kEol;
        s += QStringLiteral("static const unsigned char %1 %2_widths[%3] = {")
                 .arg(kw, t.spec.arrayName)
                 .arg(n) +
             kEol + joinNumbers(widths, 16, false) + QStringLiteral("};") + kEol;
    }
    out << s + kEol;
    cArray(t, QStringLiteral("static const "), out);
    out << QString::fromLatin1(kEol) + QStringLiteral("#endif") + kEol;
    return out.ok();
}

bool writeBin(const FontTable& t, const OutputSink& sink) {
    GlyphFeed feed(t);
    for (qsizetype i = 0; i < t.chars.size(); ++i)
        if (!sink(feed.bytes(i)))
            return false;
    return true;
}

// Where the overview puts things: a caption line with the settings, then the glyphs in tiles,
// each with its character and code below it. Known before any glyph is drawn.
struct OverviewLayout {
    int zoom = 1, pad = 4;
    int tileW = 0, tileH = 0, columns = 1, rows = 1, captionH = 0;
    QSize size;
};

QFont overviewFont() {
    QFont labelFont(defaultFontFamily());
    labelFont.setPixelSize(12);
    labelFont.setStyleStrategy(QFont::NoAntialias);
    return labelFont;
}

OverviewLayout overviewLayout(const FontTable& t, const QFontMetrics& fm) {
    OverviewLayout o;
    const qsizetype n = t.chars.size();
    int maxW = 1;
    for (int w : t.widths)
        maxW = std::max(maxW, w);
    const int maxH = std::max(1, t.spec.glyphHeight());
    o.zoom = std::clamp(32 / std::max(maxW, maxH), 1, 4);
    const int labelWidth = fm.horizontalAdvance(QStringLiteral("字 U+0000"));
    o.tileW = std::max(maxW * o.zoom, labelWidth) + 2 * o.pad;
    o.tileH = maxH * o.zoom + fm.height() + 3 * o.pad;
    o.columns = int(std::clamp<qsizetype>(n, 1, 16));
    const qint64 rows = (n + o.columns - 1) / o.columns;
    o.captionH = fm.height() + 2 * o.pad;
    const qint64 width = std::max<qint64>(qint64(o.columns) * o.tileW,
                                          fm.horizontalAdvance(fontTableSummary(t)) + 2 * o.pad) +
                         1;
    const qint64 height = o.captionH + rows * o.tileH + 1;
    o.rows = int(std::min<qint64>(rows, INT_MAX));
    o.size = QSize(int(std::min<qint64>(width, INT_MAX)), int(std::min<qint64>(height, INT_MAX)));
    return o;
}

// Hands what the PNG writer gives on to the sink, so that the encoded picture is not held.
class SinkDevice : public QIODevice {
  public:
    explicit SinkDevice(const OutputSink& sink) : m_sink(sink) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        return m_sink(QByteArrayView(data, size)) ? size : -1;
    }

  private:
    const OutputSink& m_sink;
};

} // namespace

QString fontTableSummary(const FontTable& t) {
    const FontTableSpec& s = t.spec;
    const QString cell = s.proportional
                             ? QStringLiteral("proportional, %1 high").arg(s.size)
                             : QStringLiteral("cell %1x%2").arg(s.cellWidth).arg(s.cellHeight);
    return QStringLiteral("%1, %2 dots, %3, %4 (%5), %6, %7: %8, %9")
        .arg(s.family)
        .arg(s.size)
        .arg(cell, scanOrderName(s.scan.order), scanOrderOption(s.scan.order),
             s.scan.lsbFirst ? QStringLiteral("逆向 (LSB first)")
                             : QStringLiteral("顺向 (MSB first)"),
             s.scan.negative ? QStringLiteral("阳码") : QStringLiteral("阴码"))
        .arg(counted(t.chars.size(), QStringLiteral("glyph")),
             counted(t.byteCount, QStringLiteral("byte")));
}

QByteArray fontTableC51(const FontTable& t) {
    return fontTableOutput(t, FontTableFormat::C51);
}

QByteArray fontTableAsm(const FontTable& t) {
    return fontTableOutput(t, FontTableFormat::Asm);
}

QByteArray fontTableHeader(const FontTable& t) {
    return fontTableOutput(t, FontTableFormat::Header);
}

QByteArray fontTableBin(const FontTable& t) {
    return fontTableOutput(t, FontTableFormat::Bin);
}

QSize fontTableOverviewSize(const FontTable& t) {
    const QFont font = overviewFont();
    return overviewLayout(t, QFontMetrics(font)).size;
}

qint64 fontTableOverviewBytes(QSize size) {
    // The picture at 32 bits a dot; its PNG goes out as it is encoded.
    return qint64(std::max(0, size.width())) * std::max(0, size.height()) * 4;
}

bool checkOutputLimits(FontTableResult* r, FontTableFormat format) {
    if (!r->ok() || format != FontTableFormat::Png)
        return r->ok();
    const QSize size = fontTableOverviewSize(r->table);
    if (withinContentLimits(size))
        return true;
    r->error = FontTableError::OverviewTooLarge;
    r->overview = size;
    return false;
}

QImage fontTableOverview(const FontTable& t) {
    const QFont labelFont = overviewFont();
    const QFontMetrics fm(labelFont);
    const OverviewLayout o = overviewLayout(t, fm);
    if (!withinContentLimits(o.size))
        return {};
    QImage image(o.size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(labelFont);
    // The settings, so that a picture passed on says what table it shows.
    p.setPen(Qt::black);
    p.drawText(QRect(o.pad, o.pad, o.size.width() - 2 * o.pad, fm.height()), Qt::AlignLeft,
               fontTableSummary(t));
    const QColor grid(200, 200, 200), unlit(235, 235, 235), lit(Qt::black);
    GlyphFeed feed(t);
    for (qsizetype i = 0; i < t.chars.size(); ++i) {
        const DotImage& g = feed.glyph(i);
        const int left = int(i % o.columns) * o.tileW,
                  top = o.captionH + int(i / o.columns) * o.tileH;
        p.setPen(grid);
        p.drawRect(left, top, o.tileW, o.tileH);
        const int gx = left + (o.tileW - g.width * o.zoom) / 2, gy = top + o.pad;
        p.fillRect(gx, gy, g.width * o.zoom, g.height * o.zoom, unlit);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.at(x, y))
                    p.fillRect(gx + x * o.zoom, gy + y * o.zoom, o.zoom, o.zoom, lit);
        const int code = gb2312Code(t.chars[i]);
        const char32_t c = t.chars[i];
        const QString label =
            QString::fromUcs4(&c, 1) + u' ' +
            (code ? QString::number(code, 16).toUpper()
                  : QStringLiteral("U+") +
                        QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'));
        p.setPen(Qt::black);
        p.drawText(QRect(left, gy + g.height * o.zoom + o.pad, o.tileW, fm.height()),
                   Qt::AlignHCenter, label);
    }
    return image;
}

QByteArray fontTablePng(const FontTable& t) {
    return fontTableOutput(t, FontTableFormat::Png);
}

bool writeFontTable(const FontTable& t, FontTableFormat format, const OutputSink& sink) {
    TextOut out(sink);
    switch (format) {
    case FontTableFormat::C51:
        return writeC51(t, out);
    case FontTableFormat::Asm:
        return writeAsm(t, out);
    case FontTableFormat::Header:
        return writeHeader(t, out);
    case FontTableFormat::Bin:
        return writeBin(t, sink);
    case FontTableFormat::Png: {
        const QImage image = fontTableOverview(t);
        if (image.isNull())
            return false;
        SinkDevice device(sink);
        return QImageWriter(&device, "png").write(image);
    }
    }
    return false;
}

QByteArray fontTableOutput(const FontTable& t, FontTableFormat format) {
    QByteArray bytes;
    const bool ok = writeFontTable(t, format, [&bytes](QByteArrayView piece) {
        bytes.append(piece);
        return true;
    });
    return ok ? bytes : QByteArray();
}

bool fontTableFormatFor(const QString& name, FontTableFormat* format) {
    for (FontTableFormat f : {FontTableFormat::C51, FontTableFormat::Asm, FontTableFormat::Header,
                              FontTableFormat::Bin, FontTableFormat::Png})
        if (name == fontTableFormatOption(f)) {
            *format = f;
            return true;
        }
    return false;
}

QString fontTableFormatOption(FontTableFormat format) {
    switch (format) {
    case FontTableFormat::C51:
        return QStringLiteral("c51");
    case FontTableFormat::Asm:
        return QStringLiteral("asm");
    case FontTableFormat::Header:
        return QStringLiteral("header");
    case FontTableFormat::Bin:
        return QStringLiteral("bin");
    case FontTableFormat::Png:
        return QStringLiteral("png");
    }
    return {};
}

} // namespace led
