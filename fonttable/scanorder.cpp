#include "fonttable/scanorder.h"

#include <array>

namespace led {

namespace {

constexpr std::array<const char*, kScanOrders> kNames = {"逐行式", "逐列式", "列行式", "行列式"};
constexpr std::array<const char*, kScanOrders> kOptions = {"rows", "columns", "row-bands",
                                                           "column-bands"};

int bands(int dots) {
    return (dots + 7) / 8;
}

// Calls visit(byteIndex, firstX, firstY, dx, dy) for every byte of the glyph, in order; the
// byte's 8 dots start at (firstX, firstY) and step by (dx, dy).
template <class Visit> void forEachByte(int width, int height, ScanOrder order, Visit visit) {
    int n = 0;
    switch (order) {
    case ScanOrder::Rows:
        for (int y = 0; y < height; ++y)
            for (int b = 0; b < bands(width); ++b)
                visit(n++, 8 * b, y, 1, 0);
        break;
    case ScanOrder::Columns:
        for (int x = 0; x < width; ++x)
            for (int b = 0; b < bands(height); ++b)
                visit(n++, x, 8 * b, 0, 1);
        break;
    case ScanOrder::RowBands:
        for (int b = 0; b < bands(height); ++b)
            for (int x = 0; x < width; ++x)
                visit(n++, x, 8 * b, 0, 1);
        break;
    case ScanOrder::ColumnBands:
        for (int b = 0; b < bands(width); ++b)
            for (int y = 0; y < height; ++y)
                visit(n++, 8 * b, y, 1, 0);
        break;
    }
}

} // namespace

bool bytesAcross(ScanOrder order) {
    return order == ScanOrder::Rows || order == ScanOrder::ColumnBands;
}

int glyphByteCount(int width, int height, ScanOrder order) {
    return bytesAcross(order) ? height * bands(width) : width * bands(height);
}

void encodeGlyph(const DotImage& glyph, const ScanFormat& f, QByteArray* out) {
    const qsizetype start = out->size();
    out->resize(start + glyphByteCount(glyph.width, glyph.height, f.order));
    char* bytes = out->data() + start;
    const char* dots = glyph.dots.constData();
    const int w = glyph.width, h = glyph.height;
    forEachByte(w, h, f.order, [&](int n, int x, int y, int dx, int dy) {
        unsigned value = 0;
        for (int k = 0; k < 8; ++k, x += dx, y += dy)
            if (x < w && y < h && dots[y * w + x])
                value |= f.lsbFirst ? 1u << k : 0x80u >> k;
        bytes[n] = static_cast<char>(f.negative ? ~value : value);
    });
}

DotImage decodeGlyph(const char* data, int width, int height, const ScanFormat& f) {
    DotImage glyph{width, height, QByteArray(qsizetype(width) * height, 0)};
    char* dots = glyph.dots.data();
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    forEachByte(width, height, f.order, [&](int n, int x, int y, int dx, int dy) {
        const unsigned value = f.negative ? ~bytes[n] & 0xffu : bytes[n];
        for (int k = 0; k < 8; ++k, x += dx, y += dy)
            if (x < width && y < height)
                dots[y * width + x] = (value & (f.lsbFirst ? 1u << k : 0x80u >> k)) ? 1 : 0;
    });
    return glyph;
}

QString scanOrderName(ScanOrder order) {
    return QString::fromUtf8(kNames[static_cast<int>(order)]);
}

QString scanOrderOption(ScanOrder order) {
    return QString::fromLatin1(kOptions[static_cast<int>(order)]);
}

std::optional<ScanOrder> scanOrderFor(const QString& name) {
    for (int k = 0; k < kScanOrders; ++k)
        if (name == QString::fromUtf8(kNames[k]) || name == QLatin1String(kOptions[k]))
            return static_cast<ScanOrder>(k);
    return std::nullopt;
}

std::optional<bool> lsbFirstFor(const QString& name) {
    const QString n = name.trimmed();
    if (n.compare(QLatin1String("msb"), Qt::CaseInsensitive) == 0 || n == QStringLiteral("顺向") ||
        n == QStringLiteral("高位在前"))
        return false;
    if (n.compare(QLatin1String("lsb"), Qt::CaseInsensitive) == 0 || n == QStringLiteral("逆向") ||
        n == QStringLiteral("低位在前"))
        return true;
    return std::nullopt;
}

QString bitOrderName(bool lsbFirst) {
    return lsbFirst ? QStringLiteral("逆向（低位在前）") : QStringLiteral("顺向（高位在前）");
}

} // namespace led
