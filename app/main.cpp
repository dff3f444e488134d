#include "ui/appsetup.h"
#include "ui/form1.h"
#include "ui/qtplatform.h"
#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    led::setUpApplication(app);
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    led::QtPlatform platform;
    led::Form1 window(platform);
    window.show();
    return app.exec();
}
