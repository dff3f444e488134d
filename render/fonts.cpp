#include "render/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QSet>
#include <cmath>

namespace led {

namespace {

// Qt lists a family that several foundries provide once per foundry, as "Family [foundry]".
QString withoutFoundry(const QString& family) {
    if (!family.endsWith(u']'))
        return family;
    // The bracket that opens the last "[...]" holds no other closing bracket.
    const qsizetype open = family.indexOf(u'[', family.lastIndexOf(u']', family.size() - 2) + 1);
    if (open < 0 || open == family.size() - 1)
        return family;
    qsizetype end = open;
    while (end > 0 && family.at(end - 1).isSpace())
        --end;
    return end == 0 ? family : family.left(end);
}

} // namespace

QString installedFamily(const QString& name) {
    const QString bare = withoutFoundry(name.trimmed());
    if (bare.isEmpty())
        return {};
    const QStringList families = fontListFamilies();
    for (const QString& family : families)
        if (family.compare(bare, Qt::CaseInsensitive) == 0)
            return family;
    // Another of the family's names: Qt resolves it through fontconfig's aliases. A name that
    // is no family's at all resolves to nothing, and a font for it would fall back elsewhere.
    if (!QFontDatabase::hasFamily(bare))
        return {};
    QFont font(bare);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QString matched = withoutFoundry(QFontInfo(font).family());
    return families.contains(matched) ? matched : QString();
}

QString defaultFontFamily() {
    for (const QString& name :
         {QStringLiteral("宋体"), QStringLiteral("WenQuanYi Zen Hei Sharp")}) {
        const QString family = installedFamily(name);
        if (!family.isEmpty())
            return family;
    }
    return QGuiApplication::font().family();
}

QStringList fontListFamilies() {
    QStringList list;
    QSet<QString> seen;
    for (const QString& family : QFontDatabase::families()) {
        const QString name = withoutFoundry(family);
        if (!seen.contains(name)) {
            seen.insert(name);
            list << name;
        }
    }
    return list;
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
