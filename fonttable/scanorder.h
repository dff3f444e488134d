#pragma once
// How a glyph's dots are packed into bytes: the scan orders that boards use, the bit order
// inside a byte and the polarity. A glyph is held as one byte per dot, row by row.
#include <QByteArray>
#include <QString>
#include <optional>

namespace led {

enum class ScanOrder {
    Rows,        // 逐行式: bytes of 8 dots across, row after row
    Columns,     // 逐列式: bytes of 8 dots down, column after column
    RowBands,    // 列行式: bytes of 8 dots down, a band of 8 rows left to right, then the next
    ColumnBands, // 行列式: bytes of 8 dots across, a band of 8 columns top to bottom, then the next
};
inline constexpr int kScanOrders = 4;

struct ScanFormat {
    ScanOrder order = ScanOrder::Rows;
    bool lsbFirst = false; // the first dot of a byte in its least significant bit
    bool negative = false; // 阳码: lit dots are 0 (and so are the padding bits' flips)
    bool operator==(const ScanFormat&) const = default;
};

// A picture of dots: one byte per dot (0 or 1), row by row.
struct DotImage {
    int width = 0;
    int height = 0;
    QByteArray dots;
    bool at(int x, int y) const { return dots.at(y * width + x) != 0; }
    bool operator==(const DotImage&) const = default;
};

// Dots across are packed by rows: bytes of 8 dots across (逐行式, 行列式).
bool bytesAcross(ScanOrder order);
// The bytes of one glyph of width × height dots; a byte's dots beyond the glyph are unlit.
int glyphByteCount(int width, int height, ScanOrder order);

// Appends the glyph's bytes to out.
void encodeGlyph(const DotImage& glyph, const ScanFormat& f, QByteArray* out);
// The glyph that glyphByteCount(width, height, f.order) bytes at data describe.
DotImage decodeGlyph(const char* data, int width, int height, const ScanFormat& f);

// The makers' names: "逐行式" ..., and the command line's: "rows", "columns", "row-bands",
// "column-bands".
QString scanOrderName(ScanOrder order);
QString scanOrderOption(ScanOrder order);
std::optional<ScanOrder> scanOrderFor(const QString& name); // either name

// The bit order of a byte by any name makers give it: msb or lsb in any case, 顺向 or 逆向,
// 高位在前 or 低位在前. True when the first dot is in the least significant bit.
std::optional<bool> lsbFirstFor(const QString& name);
// The makers' name with its meaning: "顺向（高位在前）" or "逆向（低位在前）".
QString bitOrderName(bool lsbFirst);

} // namespace led
