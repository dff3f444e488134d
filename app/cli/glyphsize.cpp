#include "app/cli/glyphsize.h"
#include <QRegularExpression>

namespace led::cli {

bool parseSize(const QString& text, int* w, int* h) {
    static const QRegularExpression re(QStringLiteral("^(\\d{1,4})[xX×](\\d{1,4})$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    *w = m.captured(1).toInt();
    *h = m.captured(2).toInt();
    return true;
}

} // namespace led::cli
