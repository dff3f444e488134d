#include "ui/form1.h"
#include "ui/qtplatform.h"
#include "ui/settings.h"
#include <QApplication>
#include <QFontDatabase>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("leddot"));
    QApplication::setApplicationDisplayName(led::settings::productName());
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    // The window is laid out for a 9 pt CJK face.
    if (QFontDatabase::families().contains(QStringLiteral("WenQuanYi Zen Hei"))) {
        QFont f(QStringLiteral("WenQuanYi Zen Hei"));
        f.setPointSize(9);
        QApplication::setFont(f);
    }
    led::QtPlatform platform;
    led::Form1 window(platform);
    window.show();
    return app.exec();
}
