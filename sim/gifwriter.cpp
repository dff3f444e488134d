/*
 * Encodes equally sized frames into an animated GIF held in memory. begin() opens a giflib handle
 * whose output callback appends to m_bytes, then writes the header, palette and loop block;
 * addFrame() turns an image into palette indices line by line; finish() closes the handle and
 * returns the bytes. They have to run in that order: without an open handle addFrame() returns
 * false and finish() an empty array.
 */
#include "sim/gifwriter.h"

#include <gif_lib.h>

namespace led::sim {

namespace {

// giflib takes any count other than length as a failed write.
int appendBytes(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// Palette index of a pixel: 16 levels of red by 16 levels of grey (green and
// blue, equal in every colour painted).
inline GifPixelType indexOf(QRgb c) {
    // Grey (48, 48, 48) gives 3 * 16 + 3 = 51, pure red 15 * 16 + 0 = 240; blue is not looked at.
    return GifPixelType((qRed(c) >> 4) * 16 + (qGreen(c) >> 4));
}

} // namespace

GifWriter::~GifWriter() {
    if (m_gif) {
        int err = 0;
        // Closing still writes through appendBytes; m_bytes is alive here because members go only
        // after the destructor's body.
        EGifCloseFile(m_gif, &err);
    }
}

bool GifWriter::fail(const char* what, int code) {
    m_error = QStringLiteral("%1: %2").arg(QLatin1String(what),
                                           QString::fromLocal8Bit(GifErrorString(code)));
    return false;
}

bool GifWriter::begin(const QSize& size, int delayCentiseconds) {
    m_bytes.clear();
    m_size = size;
    m_delay = delayCentiseconds;
    m_line.resize(size.width());
    int err = 0;
    m_gif = EGifOpen(&m_bytes, appendBytes, &err);
    if (!m_gif)
        return fail("cannot start the GIF", err);
    // The extension blocks need GIF89a, and the screen descriptor call writes the version stamp,
    // so the version is set first.
    EGifSetGifVersion(m_gif, true);
    GifColorType colours[256];
    for (int r = 0; r < 16; ++r)
        for (int g = 0; g < 16; ++g) {
            GifColorType& c = colours[r * 16 + g];
            // A factor of 17 spreads levels 0 to 15 over the full range: 15 * 17 = 255.
            c.Red = GifByteType(r * 17);
            c.Green = c.Blue = GifByteType(g * 17);
        }
    ColorMapObject* map = GifMakeMapObject(256, colours);
    const int ok = EGifPutScreenDesc(m_gif, size.width(), size.height(), 8, 0, map);
    // giflib keeps its own copy of the map, so ours is freed whether or not the call worked.
    GifFreeMapObject(map);
    if (ok != GIF_OK)
        return fail("cannot write the GIF header", m_gif->Error);
    // Loop forever (the application extension every viewer knows).
    static const char loop[3] = {1, 0, 0};
    if (EGifPutExtensionLeader(m_gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(m_gif, 11, "NETSCAPE2.0") != GIF_OK ||
        EGifPutExtensionBlock(m_gif, 3, loop) != GIF_OK || EGifPutExtensionTrailer(m_gif) != GIF_OK)
        return fail("cannot write the GIF loop block", m_gif->Error);
    return true;
}

bool GifWriter::addFrame(const QImage& frame) {
    if (!m_gif)
        return false;
    // A frame of another size is cropped or padded to m_size, so the loops below can't read past a
    // scan line.
    const QImage img = frame.size() == m_size && frame.format() == QImage::Format_RGB32
                           ? frame
                           : frame.convertToFormat(QImage::Format_RGB32).copy(QRect({}, m_size));
    GraphicsControlBlock gcb;
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.UserInputFlag = false;
    gcb.DelayTime = m_delay;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    if (EGifPutExtension(m_gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) != GIF_OK ||
        EGifPutImageDesc(m_gif, 0, 0, m_size.width(), m_size.height(), false, nullptr) != GIF_OK)
        return fail("cannot write a GIF frame", m_gif->Error);
    auto* line = reinterpret_cast<GifPixelType*>(m_line.data());
    for (int y = 0; y < m_size.height(); ++y) {
        const auto* px = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < m_size.width(); ++x)
            line[x] = indexOf(px[x]);
        if (EGifPutLine(m_gif, line, m_size.width()) != GIF_OK)
            return fail("cannot write a GIF frame", m_gif->Error);
    }
    return true;
}

QByteArray GifWriter::finish() {
    if (!m_gif)
        return {};
    int err = 0;
    const int ok = EGifCloseFile(m_gif, &err);
    // Cleared before the result is checked, so that the destructor doesn't close the handle a
    // second time.
    m_gif = nullptr;
    if (ok != GIF_OK) {
        fail("cannot finish the GIF", err);
        return {};
    }
    return m_bytes;
}

} // namespace led::sim
