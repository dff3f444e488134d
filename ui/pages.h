#pragma once
// The pages the window opens: where the shipped guide pages are, and their addresses. The
// texts themselves live in core/productinfo.h, shared with leddot-cli.
#include "core/productinfo.h"
#include <QString>
#include <QUrl>

namespace led::pages {

using product::defaultSegmentTexts;
using product::kindTitle;
using product::productName;
using product::titleLine;
using product::updateNotice;

QUrl homePage();
QUrl updatePage();
// Pages of the four hardware kinds of the firmware panel.
QUrl kindPage(FirmwareKind kind);
// Folder of the shipped HTML pages.
QString pagesDir();

} // namespace led::pages
