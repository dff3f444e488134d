#include "files/codebits.h"

#include <QStringList>

namespace led {

QString bitsFromCodeText(const QString& field1) {
    QString text = field1;
    text.remove(u',');
    text.remove(QStringLiteral("db "));

    // Only the two characters before each "h" are digits of a byte; this drops the "0"
    // that items such as "0ffh" start with and the line breaks between lines.
    QString digits;
    for (const QString& piece : text.split(u'h'))
        digits += piece.right(2);

    QString bits;
    bits.reserve(digits.size() * 4);
    for (const QChar c : digits) {
        int value;
        if (c >= u'0' && c <= u'9')
            value = c.unicode() - u'0';
        else if (c >= u'a' && c <= u'f')
            value = c.unicode() - u'a' + 10;
        else
            continue; // upper case, spaces, line breaks: not digits of the code text
        for (int bit = 3; bit >= 0; --bit)
            bits += (value >> bit) & 1 ? u'1' : u'0';
    }
    return bits;
}

} // namespace led
