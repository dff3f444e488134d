#include "fonttable/charsets.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

namespace led {

namespace {

// The assigned cells of GB2312's rows 1 to 9 (symbols), as ranges of the second byte.
struct Cells {
    int row; // first byte
    int from, to;
};
constexpr Cells kSymbolCells[] = {
    {0xa1, 0xa1, 0xfe}, {0xa2, 0xb1, 0xe2}, {0xa2, 0xe5, 0xee}, {0xa2, 0xf1, 0xfc},
    {0xa3, 0xa1, 0xfe}, {0xa4, 0xa1, 0xf3}, {0xa5, 0xa1, 0xf6}, {0xa6, 0xa1, 0xb8},
    {0xa6, 0xc1, 0xd8}, {0xa7, 0xa1, 0xc1}, {0xa7, 0xd1, 0xf1}, {0xa8, 0xa1, 0xba},
    {0xa8, 0xc5, 0xe9}, {0xa9, 0xa4, 0xef},
};
// Ideographs: level 1 in rows 16 to 55 (the last five cells of row 55 are empty), level 2 in
// rows 56 to 87.
constexpr int kLevel1First = 0xb0, kLevel1Last = 0xd7, kLevel2Last = 0xf7;
constexpr int kLevel1LastCell = 0xf9;

bool assigned(int code) {
    const int row = code >> 8, cell = code & 0xff;
    if (cell < 0xa1 || cell > 0xfe)
        return false;
    if (row >= kLevel1First && row <= kLevel2Last)
        return row != kLevel1Last || cell <= kLevel1LastCell;
    for (const Cells& c : kSymbolCells)
        if (c.row == row && cell >= c.from && cell <= c.to)
            return true;
    return false;
}

void appendRow(QList<char32_t>* out, int row, int from, int to) {
    // GB2312 is a part of GB18030 with the very same two-byte codes.
    QStringDecoder decode("GB18030");
    for (int cell = from; cell <= to; ++cell) {
        const char bytes[2] = {static_cast<char>(row), static_cast<char>(cell)};
        const QString s = decode(QByteArrayView(bytes, 2));
        const auto ucs = s.toUcs4();
        if (ucs.size() == 1)
            out->append(ucs.first());
    }
}

} // namespace

std::optional<QString> characterText(const QByteArray& bytes) {
    auto utf8 = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb("GB18030", QStringConverter::Flag::Stateless);
    text = gb(bytes);
    if (!gb.isValid() || gb.hasError())
        return std::nullopt;
    return text;
}

QList<char32_t> charactersOfText(const QString& text) {
    QList<char32_t> out;
    QSet<char32_t> seen;
    for (char32_t c : text.toUcs4()) {
        if (QChar::category(c) == QChar::Other_Control || c == 0xfeff || seen.contains(c))
            continue;
        seen.insert(c);
        out << c;
    }
    return out;
}

QList<char32_t> charactersOfSet(CharSet set) {
    QList<char32_t> out;
    switch (set) {
    case CharSet::Ascii:
        for (char32_t c = 0x20; c <= 0x7e; ++c)
            out << c;
        break;
    case CharSet::Gb2312:
        for (const Cells& c : kSymbolCells)
            appendRow(&out, c.row, c.from, c.to);
        [[fallthrough]];
    case CharSet::Gb2312L1:
        for (int row = kLevel1First; row <= (set == CharSet::Gb2312 ? kLevel2Last : kLevel1Last);
             ++row)
            appendRow(&out, row, 0xa1, row == kLevel1Last ? kLevel1LastCell : 0xfe);
        break;
    }
    return out;
}

int gb2312Code(char32_t c) {
    if (c < 0x80)
        return 0;
    QStringEncoder encode("GB18030");
    const QByteArray bytes = encode(QString::fromUcs4(&c, 1));
    if (encode.hasError() || bytes.size() != 2)
        return 0;
    const int code =
        (static_cast<unsigned char>(bytes[0]) << 8) | static_cast<unsigned char>(bytes[1]);
    return assigned(code) ? code : 0;
}

bool charSetFor(const QString& name, CharSet* set) {
    if (name == QLatin1String("ascii"))
        *set = CharSet::Ascii;
    else if (name == QLatin1String("gb2312-1"))
        *set = CharSet::Gb2312L1;
    else if (name == QLatin1String("gb2312"))
        *set = CharSet::Gb2312;
    else
        return false;
    return true;
}

} // namespace led
