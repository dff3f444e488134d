#include "files/rawpath.h"

namespace led {

namespace {

constexpr char16_t kKeptBase = 0xDC00; // a kept byte b (0x80..0xFF) is U+DC00 + b

bool isKept(const QString& s, qsizetype i) {
    const char16_t c = s.at(i).unicode();
    return c >= kKeptBase + 0x80 && c <= kKeptBase + 0xFF &&
           (i == 0 || !s.at(i - 1).isHighSurrogate());
}

// The length of the well-formed UTF-8 character at bytes[i] (RFC 3629: no overlong forms,
// no surrogates, nothing above U+10FFFF), or 0.
int utf8Length(const QByteArray& bytes, qsizetype i, char32_t* code) {
    const auto at = [&](qsizetype k) { return quint8(bytes[k]); };
    const unsigned b0 = at(i);
    int n;
    char32_t c, least;
    if (b0 < 0x80) {
        *code = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        n = 2, c = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, c = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, c = b0 & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (i + n > bytes.size())
        return 0;
    for (int k = 1; k < n; ++k) {
        const unsigned b = at(i + k);
        if ((b & 0xC0) != 0x80)
            return 0;
        c = c << 6 | (b & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    *code = c;
    return n;
}

} // namespace

QString pathFromBytes(const QByteArray& bytes) {
    QString s;
    s.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t code = 0;
        const int n = utf8Length(bytes, i, &code);
        if (n == 0) {
            s += QChar(char16_t(kKeptBase + quint8(bytes[i])));
            ++i;
            continue;
        }
        if (code > 0xFFFF) {
            const char32_t v = code - 0x10000;
            s += QChar(char16_t(0xD800 + (v >> 10)));
            s += QChar(char16_t(0xDC00 + (v & 0x3FF)));
        } else {
            s += QChar(char16_t(code));
        }
        i += n;
    }
    return s;
}

QByteArray bytesOfPath(const QString& path) {
    if (!hasRawBytes(path))
        return path.toUtf8();
    QByteArray out;
    qsizetype from = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isKept(path, i))
            continue;
        out += QStringView(path).mid(from, i - from).toUtf8();
        out += char(path.at(i).unicode() - kKeptBase);
        from = i + 1;
    }
    out += QStringView(path).mid(from).toUtf8();
    return out;
}

bool hasRawBytes(const QString& path) {
    for (qsizetype i = 0; i < path.size(); ++i)
        if (isKept(path, i))
            return true;
    return false;
}

QString readablePath(const QString& path) {
    if (!hasRawBytes(path))
        return path;
    QString out;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (isKept(path, i))
            out += QStringLiteral("\\x%1").arg(path.at(i).unicode() - kKeptBase, 2, 16,
                                               QLatin1Char('0'));
        else
            out += path.at(i);
    }
    return out;
}

} // namespace led
