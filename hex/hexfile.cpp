#include "hex/hexfile.h"

#include <QDir>
#include <QSaveFile>

namespace led {

bool writeHexFile(const QString& path, const QString& text, QString* error) {
    auto fail = [&](const QString& reason) {
        if (error)
            *error =
                QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("没有给出文件名。"));
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return fail(f.errorString());
    const QByteArray bytes = text.toLatin1() + "\r\n";
    if (f.write(bytes) != bytes.size()) {
        const QString reason = f.errorString();
        f.cancelWriting();
        return fail(reason);
    }
    if (!f.commit())
        return fail(f.errorString());
    if (error)
        error->clear();
    return true;
}

} // namespace led
