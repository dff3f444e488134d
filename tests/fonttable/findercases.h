#pragma once
// Tables of known layout for the layout finder: glyphs of random texts and cut-up random
// pictures, packed in a given scan order, bit order and polarity. Shared by the finder's test
// and its benchmark; the same seed gives the same tables.
#include "fonttable/charsets.h"
#include "fonttable/fonttable.h"
#include "fonttable/layoutfinder.h"
#include "render/fonts.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

namespace led::findercases {

struct Case {
    QByteArray table;
    Reading truth;
    bool picture = false;
};

inline QList<DotImage> textGlyphs(QRandomGenerator& rng, int size) {
    static const QList<char32_t> ideographs = charactersOfSet(CharSet::Gb2312L1);
    QString text;
    const int length = 4 + rng.bounded(20);
    for (int i = 0; i < length; ++i) {
        if (rng.bounded(10) < 7)
            text += QString::fromUcs4(&ideographs[rng.bounded(ideographs.size())], 1);
        else
            text += QChar(u'!' + rng.bounded(94));
    }
    FontTableSpec spec;
    spec.family = defaultFontFamily();
    spec.size = std::max(size, FontTableSpec::kMinSize);
    spec.cellWidth = spec.cellHeight = size;
    return renderGlyphs(charactersOfText(text), spec);
}

// A picture of a few cells side by side, as a logo or a sign is drawn: a word, with frames,
// rings, lines and arcs about it.
inline QList<DotImage> pictureGlyphs(QRandomGenerator& rng, int size) {
    static const QList<char32_t> ideographs = charactersOfSet(CharSet::Gb2312L1);
    const int cells = 2 + rng.bounded(6);
    QImage image(size * cells, size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont font(defaultFontFamily());
    font.setPixelSize(std::max(8, size * (5 + rng.bounded(4)) / 8));
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(Qt::white);
    QString word;
    for (int i = 0; i < cells; ++i)
        word += rng.bounded(2) ? QString::fromUcs4(&ideographs[rng.bounded(ideographs.size())], 1)
                               : QString(QChar(u'A' + rng.bounded(26)));
    p.drawText(rng.bounded(std::max(1, size / 2)), size - 1 - rng.bounded(std::max(1, size / 4)),
               word);
    const int shapes = 1 + rng.bounded(3);
    const auto at = [&](int span) { return rng.bounded(std::max(1, span)); };
    for (int i = 0; i < shapes; ++i) {
        p.setPen(QPen(Qt::white, 1 + at(size / 8)));
        p.setBrush(Qt::NoBrush);
        const int x = at(image.width()), y = at(size);
        const int w = 2 + at(image.width() - x), h = 2 + at(size - y);
        switch (rng.bounded(4)) {
        case 0:
            p.drawLine(x, y, at(image.width()), y);
            break;
        case 1:
            p.drawRect(0, 0, image.width() - 1, size - 1);
            break;
        case 2:
            p.drawEllipse(x, y, w, h);
            break;
        default:
            p.drawArc(x, y, w, h, 16 * at(360), 16 * (90 + at(180)));
            break;
        }
    }
    p.end();
    QList<DotImage> glyphs;
    for (int c = 0; c < cells; ++c) {
        DotImage g{size, size, QByteArray(size * size, 0)};
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                g.dots[y * size + x] = qRed(image.pixel(c * size + x, y)) > 128 ? 1 : 0;
        glyphs << g;
    }
    return glyphs;
}

// count contents for each size, each packed under every scan order, bit order and polarity.
inline QList<Case> makeCases(int count, const QList<int>& sizes, quint32 seed = 26) {
    QRandomGenerator rng(seed);
    QList<Case> cases;
    for (int size : sizes)
        for (int n = 0; n < count; ++n) {
            const bool picture = n % 2 == 1;
            const QList<DotImage> glyphs =
                picture ? pictureGlyphs(rng, size) : textGlyphs(rng, size);
            for (int k = 0; k < kScanOrders; ++k)
                for (bool lsb : {false, true})
                    for (bool negative : {false, true}) {
                        Case c;
                        c.picture = picture;
                        c.truth.scan = {static_cast<ScanOrder>(k), lsb, negative};
                        c.truth.width = c.truth.height = size;
                        for (const DotImage& g : glyphs)
                            encodeGlyph(g, c.truth.scan, &c.table);
                        cases << c;
                    }
        }
    return cases;
}

// Whether a reading gives the table's true dots: the same glyphs side by side, lit where lit.
// Readings that give the same dots cannot be told apart (at 8 x 8, 逐行式 and 行列式 are the
// same bytes), so any of them is right.
inline bool readsTrue(const Case& c, const Reading& r) {
    return readingStrip(c.table, c.truth) == readingStrip(c.table, r);
}

// The rank (0 first) of the first true reading among the finder's, or -1.
inline int trueRank(const Case& c, int keep = 3) {
    const QList<Reading> readings = findLayouts(c.table, {}, keep);
    for (int i = 0; i < readings.size(); ++i)
        if (readsTrue(c, readings[i]))
            return i;
    return -1;
}

} // namespace led::findercases
