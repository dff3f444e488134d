#pragma once
// Opening a picture for the preview.
#include <QImage>
#include <QString>
#include <QStringList>

namespace led {

// Picture formats read besides BMP, JPG, GIF and PNG (lower-case suffixes such as "tif"),
// as far as the installed image plugins read them.
QStringList otherPictureFormats();
// "|其他图片(*.ico *.pbm ...)|*.ico;*.pbm;..." to append to the picture dialog's filter, or
// empty when there are no other formats.
QString otherPicturesFilter();

// Decodes a BMP, JPG, GIF or PNG file (or one of the other formats) at its own size (the first
// frame of an animated GIF), as ARGB32_Premultiplied so that transparent GIF pixels let the
// backdrop through. On failure returns a null image and, if error is given, a message naming the
// file.
QImage loadPicture(const QString& path, QString* error = nullptr);

} // namespace led
