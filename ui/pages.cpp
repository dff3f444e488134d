#include "ui/pages.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace led::pages {

QString pagesDir() {
    // Beside the program: <prefix>/bin/../share/leddot/pages when installed, and the same
    // place in a build tree, where the build copies them. No path of the build machine is kept.
    const QString dir =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/leddot/pages");
    const QString canonical = QDir(dir).canonicalPath();
    return canonical.isEmpty() ? QDir::cleanPath(dir) : canonical;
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

QUrl kindPage(FirmwareKind kind) {
    return page(product::kindPageName(kind));
}

} // namespace led::pages
