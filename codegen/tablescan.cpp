#include "codegen/tablescan.h"

#include <cstring>

namespace led {

namespace {

bool isIdentStart(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}

bool isIdentPart(char16_t c) {
    return isIdentStart(c) || (c >= '0' && c <= '9');
}

bool isDigit(char16_t c) {
    return c >= '0' && c <= '9';
}

// Spaces a compiler would refuse but an editor shows as spaces: they are read as spaces. A
// stray byte order mark and DOS's end-of-file mark too.
bool isSpace(char16_t c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == 0x1a || c == 0xa0 ||
           c == 0x3000 || c == 0xfeff;
}

bool isPunct(char16_t c) {
    return c != 0 && c < 128 && std::strchr("{}[]()=,;*+-/%<>&|^!~?:.#", char(c));
}

} // namespace

TableScanner::TableScanner(const QString& text) : m_text(text) {}

void TableScanner::newLine(qsizetype after) {
    m_pos = after;
    ++m_line;
    m_lineHasToken = false;
}

void TableScanner::skipSpaceAndComments() {
    const QChar* s = m_text.constData();
    const qsizetype n = m_text.size();
    while (m_pos < n) {
        const char16_t c = s[m_pos].unicode();
        if (c == '\n') {
            newLine(m_pos + 1);
        } else if (c == '\r') {
            newLine(m_pos + 1 < n && s[m_pos + 1] == u'\n' ? m_pos + 2 : m_pos + 1);
        } else if (isSpace(c)) {
            ++m_pos;
        } else if (c == '/' && m_pos + 1 < n && s[m_pos + 1] == u'/') {
            qsizetype end = m_pos + 2;
            while (end < n && s[end] != u'\n' && s[end] != u'\r')
                ++end;
            m_comments.push_back({m_pos, m_line, QStringView(s + m_pos + 2, end - m_pos - 2)});
            m_pos = end;
        } else if (c == '/' && m_pos + 1 < n && s[m_pos + 1] == u'*') {
            const qsizetype close = m_text.indexOf(QLatin1String("*/"), m_pos + 2);
            const qsizetype end = close < 0 ? n : close;
            m_comments.push_back({m_pos, m_line, QStringView(s + m_pos + 2, end - m_pos - 2)});
            for (qsizetype i = m_pos + 2; i < end; ++i) {
                if (s[i] == u'\n' || (s[i] == u'\r' && (i + 1 >= end || s[i + 1] != u'\n'))) {
                    ++m_line;
                    m_lineHasToken = false;
                }
            }
            m_pos = close < 0 ? n : close + 2;
        } else if (c == '#' && !m_lineHasToken) {
            // A pre-processor line, continued by a backslash at its end.
            while (m_pos < n && s[m_pos] != u'\n' && s[m_pos] != u'\r') {
                if (s[m_pos] == u'\\' && m_pos + 1 < n &&
                    (s[m_pos + 1] == u'\n' || s[m_pos + 1] == u'\r')) {
                    const qsizetype after = m_pos + 1;
                    newLine(s[after] == u'\r' && after + 1 < n && s[after + 1] == u'\n'
                                ? after + 2
                                : after + 1);
                    m_lineHasToken = true;
                    continue;
                }
                ++m_pos;
            }
        } else {
            return;
        }
    }
}

TableToken TableScanner::scan() {
    skipSpaceAndComments();
    TableToken t;
    t.line = m_line;
    t.begin = m_pos;
    t.end = m_pos;
    const qsizetype n = m_text.size();
    if (m_pos >= n)
        return t;
    const QChar* s = m_text.constData();
    t.firstOnLine = !m_lineHasToken;
    m_lineHasToken = true;
    const char16_t c = s[m_pos].unicode();
    qsizetype end = m_pos + 1;
    if (isIdentStart(c)) {
        t.kind = TableToken::Ident;
        while (end < n && isIdentPart(s[end].unicode()))
            ++end;
    } else if (isDigit(c)) {
        t.kind = TableToken::Number;
        while (end < n && (isIdentPart(s[end].unicode()) || s[end] == u'.'))
            ++end;
    } else if (c == '"' || c == '\'') {
        t.kind = c == '"' ? TableToken::String : TableToken::Char;
        while (end < n && s[end] != QChar(c) && s[end] != u'\n' && s[end] != u'\r')
            end += s[end] == u'\\' && end + 1 < n && s[end + 1] != u'\n' && s[end + 1] != u'\r' ? 2
                                                                                                : 1;
        if (end < n && s[end] == QChar(c))
            ++end;
        else
            t.kind = TableToken::Bad; // not closed on its line
    } else if (isPunct(c)) {
        t.kind = TableToken::Punct;
        t.ch = c;
    } else {
        t.kind = TableToken::Bad;
        if (s[m_pos].isHighSurrogate() && end < n && s[end].isLowSurrogate())
            ++end;
    }
    t.end = end;
    m_pos = end;
    return t;
}

TableToken TableScanner::next() {
    if (m_peeked) {
        m_peeked = false;
        return m_peek;
    }
    return scan();
}

const TableToken& TableScanner::peek() {
    if (!m_peeked) {
        m_peek = scan();
        m_peeked = true;
    }
    return m_peek;
}

QStringView TableScanner::restOfLine(qsizetype at) const {
    qsizetype end = at;
    const QChar* s = m_text.constData();
    while (end < m_text.size() && s[end] != u'\n' && s[end] != u'\r')
        ++end;
    return QStringView(s + at, end - at);
}

void TableScanner::resumeAt(qsizetype at, int line) {
    m_pos = at;
    m_line = line;
    m_lineHasToken = false;
    m_peeked = false;
}

} // namespace led
