#pragma once
// Opening a picture for the preview.
#include <QImage>
#include <QString>

namespace led {

// Decodes a BMP, JPG or GIF file at its own size (the first frame of an animated GIF), as
// ARGB32_Premultiplied so that transparent GIF pixels let the backdrop through. On failure
// returns a null image and, if error is given, a message naming the file.
QImage loadPicture(const QString& path, QString* error = nullptr);

} // namespace led
