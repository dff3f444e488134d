#include "ui/appsetup.h"
#include "render/fonts.h"
#include "ui/workingmemory.h"
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace led {

bool installQtChinese(QCoreApplication& app) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    auto* translator = new QTranslator(&app);
    if (!translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void setUpApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("leddot"));
    new WorkingMemory(app); // owned by app
    installQtChinese(app);
    // Found by any of its names, so the window looks the same in every locale.
    const QString face = installedFamily(QStringLiteral("WenQuanYi Zen Hei"));
    if (!face.isEmpty()) {
        QFont f(face);
        f.setPointSize(9);
        QApplication::setFont(f);
    }
}

} // namespace led
