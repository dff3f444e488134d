#include "ui/platform.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace led {

QStringList qtNameFilters(const QString& filter) {
    // Labels often show their pattern already, as in "LED点阵文件 (*.led)"; Qt's dialog reads
    // the pattern from the last parentheses, so the label's own ones give way to the real one.
    static const QRegularExpression shownPattern(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        // "*.*" would only match names with a dot on this platform.
        if (pattern == QLatin1String("*.*"))
            pattern = QStringLiteral("*");
        // "*.a;*.b" lists several patterns; Qt separates them with spaces.
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString label = parts[i];
        label.remove(shownPattern);
        out << label + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return out;
}

QString defaultSuffix(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2 || !parts[1].startsWith(QLatin1String("*.")) || parts[1] == u"*.*")
        return {};
    return parts[1].mid(2);
}

QString suggestedSavePath(const QString& lastPath, const QString& filter) {
    const QString suffix = defaultSuffix(filter);
    if (lastPath.isEmpty() || suffix.isEmpty())
        return lastPath;
    const QFileInfo info(lastPath);
    if (info.fileName().isEmpty())
        return lastPath;
    // Only the last extension goes: "v1.2.hex" is suggested as "v1.2.led".
    QString base = info.fileName();
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        base.truncate(dot);
    return info.dir().filePath(base + QLatin1Char('.') + suffix);
}

QString suggestedOpenPath(const QString& lastPath, const QString& filter) {
    if (lastPath.isEmpty())
        return lastPath;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList patterns;
    for (int i = 1; i < parts.size(); i += 2)
        for (const QString& p : parts[i].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (p != u"*.*" && p != u"*")
                patterns << p;
    const QFileInfo info(lastPath);
    if (QDir::match(patterns, info.fileName()))
        return lastPath;
    return info.absolutePath();
}

QString linkFailureText(const QUrl& url, bool pageMissing) {
    return QStringLiteral("无法打开页面：%1\r\r%2")
        .arg(url.isLocalFile() ? url.toLocalFile() : url.toString(),
             pageMissing ? QStringLiteral("找不到这个文件，请重新安装本软件。")
                         : QStringLiteral("请安装 xdg-utils 和一个网页浏览器。"));
}

} // namespace led
