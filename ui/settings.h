#pragma once
// Every text and address that speaks for the program's makers, in one place.
#include <QString>
#include <QUrl>
#include <array>

namespace led::settings {

// Shown in the caption before the ticker's first tick.
QString productName();
// The ticker's title line: title, then how to open the guide.
QString titleLine();
QString updateNotice();
QUrl homePage();
QUrl updatePage();
// Pages of the four hardware kinds of the firmware panel.
QUrl kindPage(int kind);
// Bold titles of the four hardware kinds.
QString kindTitle(int kind);
// The eight texts the segments start with.
const std::array<QString, 8>& defaultSegmentTexts();
// Folder of the shipped HTML pages.
QString pagesDir();

} // namespace led::settings
