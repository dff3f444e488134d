#include "serial/frames.h"

#include <algorithm>

namespace led::serial {

namespace {

bool isHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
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
    // fromHex() skips what is not a digit: check every character first.
    const bool valid = std::all_of(text.cbegin(), text.cend(), isHexDigit);
    if (ok)
        *ok = valid;
    if (!valid)
        return QByteArray();
    const QByteArray digits = text.toLatin1();
    const qsizetype even = digits.size() & ~qsizetype(1);
    QByteArray out = QByteArray::fromHex(digits.left(even));
    // fromHex() would pair an odd text from the right; the last digit is a byte of its own.
    if (even < digits.size())
        out += QByteArray::fromHex(QByteArray("0") + digits.back());
    return out;
}

} // namespace led::serial
