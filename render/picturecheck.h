#pragma once
// Whether a BMP, JPEG or GIF file holds its whole picture. The decoders hand back a partial
// image without a word for a cut-off file, and a cut-off BMP leaves its missing rows as
// whatever the memory held.
#include <QByteArray>

namespace led {

// format as QImageReader names it: "bmp", "jpeg", "gif" or "png". True when every byte the headers
// promise is there (for a GIF: the whole first frame, which is the one shown).
bool pictureIsWhole(const QByteArray& bytes, const QByteArray& format);

} // namespace led
