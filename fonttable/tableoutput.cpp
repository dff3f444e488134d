#include "fonttable/tableoutput.h"

#include "fonttable/charsets.h"
#include "render/fonts.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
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

int glyphBytes(const FontTable& t, qsizetype i) {
    const qsizetype end = i + 1 < t.offsets.size() ? t.offsets[i + 1] : t.bytes.size();
    return int(end - t.offsets[i]);
}

// The glyph's bytes as items, kBytesPerLine to a line.
QList<QStringList> glyphLines(const FontTable& t, qsizetype i, bool asmItems) {
    QList<QStringList> lines;
    const int n = glyphBytes(t, i);
    for (int k = 0; k < n; ++k) {
        if (k % kBytesPerLine == 0)
            lines << QStringList();
        lines.last() << hexByte(static_cast<unsigned char>(t.bytes[t.offsets[i] + k]), asmItems);
    }
    return lines;
}

// The glyph array of the C outputs.
QString cArray(const FontTable& t, const QString& storage) {
    QString s = QStringLiteral("%1unsigned char %2 %3[%4] = {")
                    .arg(storage, keyword(t), t.spec.arrayName)
                    .arg(t.bytes.size()) +
                kEol;
    for (qsizetype i = 0; i < t.chars.size(); ++i) {
        const QList<QStringList> lines = glyphLines(t, i, false);
        for (qsizetype l = 0; l < lines.size(); ++l) {
            s += lines[l].join(u',') + u',';
            if (l == 0)
                s += QStringLiteral(" /* %1 */").arg(glyphLabel(t.chars[i]));
            s += kEol;
        }
    }
    return s + QStringLiteral("};") + kEol;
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

QString fontTableSummary(const FontTable& t) {
    const FontTableSpec& s = t.spec;
    const QString cell = s.proportional
                             ? QStringLiteral("proportional, %1 high").arg(s.size)
                             : QStringLiteral("cell %1x%2").arg(s.cellWidth).arg(s.cellHeight);
    return QStringLiteral("%1, %2 dots, %3, %4 (%5), %6 first, %7: %8, %9")
        .arg(s.family)
        .arg(s.size)
        .arg(cell, scanOrderName(s.scan.order), scanOrderOption(s.scan.order),
             s.scan.lsbFirst ? QStringLiteral("LSB") : QStringLiteral("MSB"),
             s.scan.negative ? QStringLiteral("阳码") : QStringLiteral("阴码"))
        .arg(counted(t.chars.size(), QStringLiteral("glyph")),
             counted(t.bytes.size(), QStringLiteral("byte")));
}

QByteArray fontTableC51(const FontTable& t) {
    return (QStringLiteral("/* %1 */").arg(fontTableSummary(t)) + kEol + cArray(t, QString()))
        .toUtf8();
}

QByteArray fontTableAsm(const FontTable& t) {
    QString s =
        QStringLiteral("; %1").arg(fontTableSummary(t)) + kEol + t.spec.arrayName + u':' + kEol;
    for (qsizetype i = 0; i < t.chars.size(); ++i) {
        const QList<QStringList> lines = glyphLines(t, i, true);
        for (qsizetype l = 0; l < lines.size(); ++l) {
            s += QStringLiteral("        db ") + lines[l].join(u',');
            if (l == 0)
                s += QStringLiteral("    ; %1").arg(glyphLabel(t.chars[i]));
            s += kEol;
        }
    }
    return s.toUtf8();
}

QByteArray fontTableHeader(const FontTable& t) {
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
        widths << quint32(t.glyphs[i].width);
    }
    const bool wideKeys = *std::max_element(sortedKeys.begin(), sortedKeys.end()) > 0xffff;
    const bool wideOffsets = t.bytes.size() > 0xffff;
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
        s += QStringLiteral("#define %1_GLYPH_BYTES %2").arg(p).arg(glyphBytes(t, 0)) + kEol;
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
    s += kEol + cArray(t, QStringLiteral("static const ")) + kEol;
    s += QStringLiteral("#endif") + kEol;
    return s.toUtf8();
}

QByteArray fontTableBin(const FontTable& t) {
    return t.bytes;
}

QImage fontTableOverview(const FontTable& t) {
    const qsizetype n = t.chars.size();
    int maxW = 1, maxH = 1;
    for (const DotImage& g : t.glyphs) {
        maxW = std::max(maxW, g.width);
        maxH = std::max(maxH, g.height);
    }
    const int zoom = std::clamp(32 / std::max(maxW, maxH), 1, 4);
    QFont labelFont(defaultFontFamily());
    labelFont.setPixelSize(12);
    labelFont.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics fm(labelFont);
    const int labelWidth = fm.horizontalAdvance(QStringLiteral("字 U+0000"));
    const int pad = 4;
    const int tileW = std::max(maxW * zoom, labelWidth) + 2 * pad;
    const int tileH = maxH * zoom + fm.height() + 3 * pad;
    const int columns = int(std::min<qsizetype>(n, 16));
    const int rows = int((n + columns - 1) / columns);
    QImage image(columns * tileW + 1, rows * tileH + 1, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(labelFont);
    const QColor grid(200, 200, 200), unlit(235, 235, 235), lit(Qt::black);
    for (qsizetype i = 0; i < n; ++i) {
        const DotImage& g = t.glyphs[i];
        const int left = int(i % columns) * tileW, top = int(i / columns) * tileH;
        p.setPen(grid);
        p.drawRect(left, top, tileW, tileH);
        const int gx = left + (tileW - g.width * zoom) / 2, gy = top + pad;
        p.fillRect(gx, gy, g.width * zoom, g.height * zoom, unlit);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.at(x, y))
                    p.fillRect(gx + x * zoom, gy + y * zoom, zoom, zoom, lit);
        const int code = gb2312Code(t.chars[i]);
        const char32_t c = t.chars[i];
        const QString label =
            QString::fromUcs4(&c, 1) + u' ' +
            (code ? QString::number(code, 16).toUpper()
                  : QStringLiteral("U+") +
                        QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'));
        p.setPen(Qt::black);
        p.drawText(QRect(left, gy + g.height * zoom + pad, tileW, fm.height()), Qt::AlignHCenter,
                   label);
    }
    return image;
}

QByteArray fontTablePng(const FontTable& t) {
    const QImage image = fontTableOverview(t);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

QByteArray fontTableOutput(const FontTable& t, FontTableFormat format) {
    switch (format) {
    case FontTableFormat::C51:
        return fontTableC51(t);
    case FontTableFormat::Asm:
        return fontTableAsm(t);
    case FontTableFormat::Header:
        return fontTableHeader(t);
    case FontTableFormat::Bin:
        return fontTableBin(t);
    case FontTableFormat::Png:
        return fontTablePng(t);
    }
    return {};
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
