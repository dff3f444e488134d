#include "app/cli/inputfile.h"
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace led::cli {

QString inputName(const QString& path) {
    return path == QLatin1String("-") ? QStringLiteral("standard input") : path;
}

bool readInput(const QString& path, qint64 limit, const QString& what, QByteArray* bytes,
               QString* error, const QString& verb) {
    const QString name = inputName(path);
    const auto cannot = [&](const QString& reason) {
        *error = QStringLiteral("cannot %1 %2 %3: %4").arg(verb, what, name, reason);
        return false;
    };
    const auto tooLarge = [&](const QString& size) {
        *error =
            QStringLiteral("%1 %2 is %3; the limit is %4 bytes").arg(what, name, size).arg(limit);
        return false;
    };
    QFile f;
    if (path == QLatin1String("-")) {
        if (!f.open(stdin, QIODevice::ReadOnly))
            return cannot(f.errorString());
    } else {
        f.setFileName(path);
        if (QFileInfo(path).isDir())
            return cannot(QStringLiteral("it is a folder"));
        if (!f.open(QIODevice::ReadOnly))
            return cannot(f.errorString());
        if (!f.isSequential() && f.size() > limit)
            return tooLarge(QStringLiteral("%1 bytes").arg(f.size()));
    }
    // Pipes and devices tell no size: read one byte past the limit at most.
    bytes->clear();
    while (bytes->size() <= limit) {
        const QByteArray chunk = f.read(limit + 1 - bytes->size());
        if (chunk.isEmpty())
            break;
        *bytes += chunk;
    }
    if (f.error() != QFileDevice::NoError)
        return cannot(f.errorString());
    if (bytes->size() > limit)
        return tooLarge(QStringLiteral("more than %1 bytes").arg(limit));
    return true;
}

} // namespace led::cli
