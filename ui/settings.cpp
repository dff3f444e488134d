#include "ui/settings.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace led::settings {

QString pagesDir() {
    // Installed beside the program first, then the source tree of a build.
    const QString app = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {app + QStringLiteral("/../share/leddot/pages"), app + QStringLiteral("/pages"),
          QStringLiteral(LEDDOT_SOURCE_PAGES_DIR)}) {
        if (QFileInfo::exists(candidate + QStringLiteral("/index.html")))
            return QDir(candidate).canonicalPath();
    }
    return QStringLiteral(LEDDOT_SOURCE_PAGES_DIR);
}

static QUrl page(const QString& name) {
    return QUrl::fromLocalFile(pagesDir() + '/' + name);
}

QUrl homePage() {
    return page(product::homePageName());
}

QUrl updatePage() {
    QUrl u = page(product::updatePageName());
    u.setQuery(product::updatePageQuery());
    return u;
}

QUrl kindPage(int kind) {
    return page(product::kindPageName(kind));
}

} // namespace led::settings
