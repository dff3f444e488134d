#pragma once
// How an opened picture becomes dots: a step between loading the picture and showing it in
// the preview. The sampling reads the preview's red component as always, so every mode other
// than "as is" draws lit dots in pen red and unlit dots in black.
#include <QImage>
#include <QString>
#include <optional>

namespace led {

enum class PictureModeKind { AsIs, Threshold, Dither };

struct PictureMode {
    PictureModeKind kind = PictureModeKind::AsIs;
    int threshold = 128; // Threshold: a pixel brighter than this (0-255) is lit
    bool operator==(const PictureMode&) const = default;
};

// Brightness 0-255 of an opaque colour (ITU-R BT.601 weights, rounded).
int brightness(QRgb rgb);

// The picture as the preview shows it in this mode. "As is" returns it unchanged; the other
// modes give ARGB32_Premultiplied pixels of pure red or black, and keep transparent pixels
// (alpha below 128) transparent so that the backdrop still shows through them.
QImage applyPictureMode(const QImage& picture, const PictureMode& mode);

// "asis", "threshold", "threshold=N" or "dither" (N 0-255; threshold alone means 128).
std::optional<PictureMode> parsePictureMode(const QString& text);

} // namespace led
