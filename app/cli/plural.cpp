#include "app/cli/plural.h"

namespace led::cli {

QString counted(qint64 n, const QString& noun, const QString& pluralNoun) {
    const QString word = n == 1 || n == -1 ? noun : pluralNoun.isEmpty() ? noun + u's' : pluralNoun;
    return QStringLiteral("%1 %2").arg(n).arg(word);
}

} // namespace led::cli
