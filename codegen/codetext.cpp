#include "codegen/codetext.h"
#include <QStringList>
#include <algorithm>

namespace led {

namespace {
const QString kC51Head = QStringLiteral("unsigned char code tab[]={");
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

QString hexFromBits(const QString& bits) {
    static const char digits[] = "0123456789abcdef";
    const qsizetype groups = bits.size() / 4;
    QString hex(groups, Qt::Uninitialized);
    const QChar* b = bits.constData();
    QChar* out = hex.data();
    for (qsizetype g = 0; g < groups; ++g, b += 4) {
        int v = 0;
        for (int k = 0; k < 4; ++k)
            v = (v << 1) | (b[k] == QLatin1Char('1') ? 1 : 0);
        out[g] = QLatin1Char(digits[v]);
    }
    return hex;
}

QString dbTextFromHex(const QString& hex, int perLine) {
    perLine = std::max(perLine, 1);
    const qsizetype pairs = hex.size() / 2;
    if (pairs == 0)
        return {};
    // Written straight into a buffer of the largest size it can need: a code text is millions
    // of characters for a long content, and growing it a character at a time costs most of a
    // layout button's time.
    const qsizetype lines = (pairs + perLine - 1) / perLine;
    QString text(pairs * 5 + lines * 5, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    char16_t* const begin = out;
    const QChar* in = hex.constData();
    for (qsizetype p = 0; p < pairs; ++p, in += 2) {
        if (p % perLine == 0) {
            if (p > 0) {
                *out++ = u'\r';
                *out++ = u'\n';
            }
            *out++ = u'd';
            *out++ = u'b';
            *out++ = u' ';
        } else {
            *out++ = u',';
        }
        const char16_t hi = in[0].unicode();
        if (hi >= u'a' && hi <= u'f')
            *out++ = u'0';
        *out++ = hi;
        *out++ = in[1].unicode();
        *out++ = u'h';
    }
    text.truncate(out - begin);
    return text;
}

CodeOutput codeFromBits(const QString& bits) {
    CodeOutput out;
    out.hex = hexFromBits(bits);
    out.text = dbTextFromHex(out.hex);
    return out;
}

bool isC51Table(const QString& text) {
    // Whatever its name and keyword, a table starts with its element type.
    return text.startsWith(QLatin1String("unsigned char "));
}

QString c51FromCodeText(const QString& text) {
    return c51FromCodeText(text, kC51Head, 8);
}

QString c51FromCodeText(const QString& text, const QString& head, int perLine) {
    perLine = std::max(perLine, 1);
    // Converting a table again would turn it into two meaningless entries.
    if (isC51Table(text))
        return text;
    QString t = text;
    t.remove(QLatin1String("db "));
    t.remove(QLatin1Char(','));
    QString digits;
    for (const QString& piece : t.split(QLatin1Char('h')))
        digits += piece.size() < 2 ? piece : piece.right(2);
    if (digits.isEmpty())
        return text;
    QString out = head + kCrLf;
    int entries = 0;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        if (entries > 0)
            out += entries % perLine == 0 ? QStringLiteral(",\r\n") : QStringLiteral(",");
        out += QLatin1String("0x") + digits.mid(i, 2);
        ++entries;
    }
    out += QLatin1String("};  ");
    return out;
}

} // namespace led
