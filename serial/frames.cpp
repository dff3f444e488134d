#include "serial/frames.h"

namespace leddot::serial {

namespace {

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

QString eraseFrameText() {
    return QStringLiteral("3333080d");
}

QString dataFrameText(int segment, const QString& codeHex) {
    if (segment < 0 || segment > 7)
        return QString();
    return QStringLiteral("33330") + QString::number(segment) + QStringLiteral("0d") + codeHex;
}

QByteArray frameBytes(const QString& text, bool* ok) {
    QByteArray out;
    out.reserve((text.size() + 1) / 2);
    for (qsizetype i = 0; i < text.size(); i += 2) {
        const int hi = hexValue(text.at(i));
        int value = hi;
        if (i + 1 < text.size()) {
            const int lo = hexValue(text.at(i + 1));
            if (lo < 0)
                value = -1;
            else if (hi >= 0)
                value = hi * 16 + lo;
        }
        if (value < 0) {
            if (ok)
                *ok = false;
            return QByteArray();
        }
        out.append(static_cast<char>(value));
    }
    if (ok)
        *ok = true;
    return out;
}

} // namespace leddot::serial
