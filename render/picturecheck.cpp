#include "render/picturecheck.h"

#include <algorithm>
#include <cstdint>

namespace led {

namespace {

struct Bytes {
    const QByteArray& data;
    qint64 size() const { return data.size(); }
    unsigned at(qint64 i) const { return i < size() ? quint8(data[qsizetype(i)]) : 0; }
    quint32 le16(qint64 i) const { return at(i) | at(i + 1) << 8; }
    quint32 le32(qint64 i) const { return le16(i) | le16(i + 2) << 16; }
    quint32 be16(qint64 i) const { return at(i) << 8 | at(i + 1); }
};

// Run-length coded rows must give every pixel a value: the decoder leaves a pixel that no run
// reaches (a row ended early, a jump, the end mark before the last row) as the memory held
// it, so such a picture would show leftover bytes as dots.
bool rleCodesEveryPixel(const Bytes& b, qint64 i, qint64 width, qint64 height, bool fourBit) {
    qint64 x = 0, y = 0;
    while (i + 1 < b.size()) {
        if (y >= height)
            return true; // the decoder stops after the last row
        const unsigned count = b.at(i), value = b.at(i + 1);
        i += 2;
        if (count != 0) { // a run of count pixels; runs stop at the row's end
            x = std::min(width, x + count);
            continue;
        }
        if (value == 0) { // end of row
            if (x < width)
                return false;
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            return y >= height || (y == height - 1 && x >= width);
        } else if (value == 2) { // jump: skips pixels unless it goes nowhere
            if (b.at(i) != 0 || b.at(i + 1) != 0)
                return false;
            i += 2;
        } else { // value pixels as they are, padded to whole 16-bit words
            const qint64 n = fourBit ? (value + 1) / 2 : value;
            i += n + (n & 1);
            x = std::min(width, x + qint64(value));
        }
    }
    return y >= height;
}

bool bmpIsWhole(const Bytes& b) {
    if (b.size() < 26 || b.at(0) != 'B' || b.at(1) != 'M')
        return false;
    const qint64 offset = b.le32(10);
    const quint32 infoSize = b.le32(14);
    qint64 width, height;
    quint32 bits, compression = 0;
    if (infoSize == 12) {
        width = b.le16(18);
        height = b.le16(20);
        bits = b.le16(24);
    } else {
        if (b.size() < 34)
            return false;
        width = qint32(b.le32(18));
        height = qint32(b.le32(22));
        bits = b.le16(28);
        compression = b.le32(30);
    }
    if (width <= 0 || height == 0 || offset > b.size())
        return false;
    if (height < 0)
        height = -height;
    switch (compression) {
    case 0: // rows as they are
    case 3: // with bit masks
    case 6: {
        const qint64 stride = (width * bits + 31) / 32 * 4;
        return offset + stride * height <= b.size();
    }
    case 1:
        return rleCodesEveryPixel(b, offset, width, height, false);
    case 2:
        return rleCodesEveryPixel(b, offset, width, height, true);
    default:
        return true; // the decoder refuses what it cannot read
    }
}

bool jpegIsWhole(const Bytes& b) {
    if (b.at(0) != 0xff || b.at(1) != 0xd8)
        return false;
    qint64 i = 2;
    while (i + 1 < b.size()) {
        if (b.at(i) != 0xff)
            return false;
        const unsigned marker = b.at(i + 1);
        if (marker == 0xff) {
            ++i; // fill byte
            continue;
        }
        if (marker == 0xd9)
            return true; // end of image
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            i += 2;
            continue;
        }
        const qint64 length = b.be16(i + 2);
        if (length < 2 || i + 2 + length > b.size())
            return false;
        i += 2 + length;
        if (marker != 0xda)
            continue;
        // Coded data follows a scan header up to the next marker; 0xff 0x00 is a data byte
        // and restart marks belong to the data.
        for (;; ++i) {
            if (i + 1 >= b.size())
                return false;
            if (b.at(i) != 0xff)
                continue;
            const unsigned next = b.at(i + 1);
            if (next != 0x00 && next != 0xff && !(next >= 0xd0 && next <= 0xd7))
                break;
            if (next != 0xff)
                ++i;
        }
    }
    return false;
}

// Data sub-blocks up to their empty terminator; the position after it, or -1.
qint64 skipSubBlocks(const Bytes& b, qint64 i) {
    while (i < b.size()) {
        const unsigned n = b.at(i++);
        if (n == 0)
            return i;
        i += n;
    }
    return -1;
}

bool gifIsWhole(const Bytes& b) {
    if (b.size() < 13 || !b.data.startsWith("GIF8"))
        return false;
    const unsigned flags = b.at(10);
    qint64 i = 13 + ((flags & 0x80) ? 3 << ((flags & 7) + 1) : 0);
    while (i >= 0 && i < b.size()) {
        const unsigned block = b.at(i);
        if (block == 0x3b)
            return false; // a trailer before any picture
        if (block == 0x21) {
            i = skipSubBlocks(b, i + 2);
        } else if (block == 0x2c) {
            if (i + 10 > b.size())
                return false;
            const unsigned local = b.at(i + 9);
            i += 10 + ((local & 0x80) ? 3 << ((local & 7) + 1) : 0);
            // The code size byte, then the coded first frame.
            return i < b.size() && skipSubBlocks(b, i + 1) >= 0;
        } else {
            return false;
        }
    }
    return false;
}

} // namespace

bool pictureIsWhole(const QByteArray& bytes, const QByteArray& format) {
    const Bytes b{bytes};
    if (format == "bmp")
        return bmpIsWhole(b);
    if (format == "jpeg" || format == "jpg")
        return jpegIsWhole(b);
    if (format == "gif")
        return gifIsWhole(b);
    if (format == "png") {
        // A PNG ends with its IEND chunk: the type and 4 bytes of checksum.
        const qsizetype end = bytes.lastIndexOf("IEND");
        return end >= 0 && bytes.size() >= end + 8;
    }
    return false;
}

} // namespace led
