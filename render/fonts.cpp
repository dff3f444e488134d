#include "render/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <cmath>

namespace led {

namespace {

bool installed(const QStringList& families, const QString& name) {
    return families.contains(name, Qt::CaseInsensitive);
}

} // namespace

QString defaultFontFamily() {
    const QStringList families = QFontDatabase::families();
    const QString song = QStringLiteral("宋体");
    if (installed(families, song))
        return song;
    const QString sharp = QStringLiteral("WenQuanYi Zen Hei Sharp");
    if (installed(families, sharp))
        return sharp;
    return QGuiApplication::font().family();
}

int pixelSizeForPoints(int points) {
    return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

QFont labelFont(const QString& family, int points) {
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPixelSize(pixelSizeForPoints(points));
    // Without smoothing FreeType picks a font's embedded 1-bit strikes where it has them.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace led
