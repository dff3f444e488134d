#pragma once
// Opening a picture for the preview.
#include <QImage>
#include <QSize>
#include <QString>

namespace led {

// Why a picture was refused: a code, with the figures of PictureLoad. The window words it in
// Chinese (ui/picturewords.*), the command line in English (app/cli/picturewords.*).
enum class PictureError {
    None,
    Missing,     // no such file, or it cannot be read (systemSays: the system's reason, if any)
    NotPicture,  // not a BMP, JPG, GIF or PNG
    Damaged,     // cut off or damaged: the decoder would make up the missing part
    TooLarge,    // larger than kMaxPictureSide or kMaxPicturePixels (size), or than
                 // kMaxPictureFileBytes (fileBytes; size not read)
    Implausible, // claims more pixels (size) than its bytes (fileBytes) can code
                 // (kMaxPixelsPerFileByte)
};

// A column or row of dots is at least one byte of output, and the HEX file and the serial
// frame hold at most about 65,000 bytes: no side beyond this can ever be sent.
inline constexpr int kMaxPictureSide = 65000;
// 8000 x 6000, a large camera photo: leddot-cli samples one in about 6 s with a peak of about
// 400 MB. Larger ones are refused before decoding.
inline constexpr qint64 kMaxPicturePixels = 48'000'000;
// No coding of these formats makes more pixels of a byte than a few thousand (GIF's LZW about
// 2,700, PNG's deflate about 8,300 at one bit a pixel, JPEG and RLE bitmaps a few hundred). A
// header that claims more, as a GIF of a few bytes with a screen of 8000 x 6000 can, would only
// cost memory: such a file is refused before it is decoded.
inline constexpr qint64 kMaxPixelsPerFileByte = 10'000;
// No file of an allowed picture is larger than four bytes a pixel; a larger one is refused unread.
inline constexpr qint64 kMaxPictureFileBytes = 4 * kMaxPicturePixels;

struct PictureLoad {
    QImage image; // null unless error is None
    PictureError error = PictureError::None;
    QString path;          // the file, as given
    qint64 fileBytes = -1; // the file's size, when it is known
    QSize size;            // the size the header gives, when it was read
    QString decoderSays;   // the picture library's own reason, when it gave one ("IHDR: CRC error")
    QString systemSays;    // the system's reason a file could not be opened or read
};

// Decodes a BMP, JPG, GIF or PNG file at its own size (the first frame of an animated GIF), as
// ARGB32_Premultiplied so that transparent GIF pixels let the backdrop through. The size is
// read from the header and checked before anything is decoded; a file that does not hold its
// whole picture is refused, so no pixel is ever made up.
PictureLoad openPicture(const QString& path);

// The same for a file's bytes already read; path only names the file in the refusal.
PictureLoad decodePicture(const QByteArray& bytes, const QString& path);

// openPicture's image; a null image on failure.
QImage loadPicture(const QString& path);

} // namespace led
