#include "hex/hexfile.h"
#include "files/safewrite.h"

#include <QDir>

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
    const WriteOutcome written = writeFileSafely(path, hexFileBytes(text));
    if (!written.ok)
        return fail(written.reason);
    if (error)
        error->clear();
    return true;
}

QByteArray hexFileBytes(const QString& text) {
    return text.toLatin1() + "\r\n";
}

} // namespace led
