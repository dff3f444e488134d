#include "codegen/tablenames.h"

#include <QRegularExpression>

namespace led {

namespace {

// At most this many characters make a name on their own ("欢", "sp", "!"): a longer word is a
// remark ("two", "end"), save the names of the ASCII cells that have no glyph to show.
constexpr int kMaxBareName = 2;

bool isCellName(QStringView s) {
    for (const char* w : {"space", "spc", "del", "nul", "blank"})
        if (s.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int characters(QStringView s) {
    int n = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!s[i].isLowSurrogate())
            ++n;
    return n;
}

} // namespace

QString glyphNameOfComment(QStringView comment) {
    // Long comments are file headers and notes: none names a glyph, and none is worth a search.
    if (comment.size() > 200)
        return {};
    static const QRegularExpression written(QStringLiteral("文字\\s*[:：]\\s*(\\S+)"));
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]{1,4})\"|'([^']{1,4})'"));
    static const QRegularExpression codePoint(QStringLiteral("\\bU\\+([0-9A-Fa-f]{4,6})\\b"));
    static const QRegularExpression gbCode(
        QStringLiteral("^\\s*(\\S)\\s+(?:GB2312|GBK|GB18030)\\b"));
    // "//! 1": the character, then its number in the table.
    static const QRegularExpression numbered(QStringLiteral("^\\s?(\\S|\\s) \\d{1,5}\\s*$"));
    const QString text = comment.toString();
    if (const auto m = written.match(text); m.hasMatch())
        return m.captured(1);
    if (const auto m = numbered.match(text); m.hasMatch())
        return m.captured(1);
    if (const auto m = quoted.match(text); m.hasMatch())
        return m.hasCaptured(1) ? m.captured(1) : m.captured(2);
    if (const auto m = gbCode.match(text); m.hasMatch())
        return m.captured(1);
    if (const auto m = codePoint.match(text); m.hasMatch()) {
        const char32_t c = m.captured(1).toUInt(nullptr, 16);
        if (c <= 0x10ffff && (c < 0xd800 || c > 0xdfff))
            return QString::fromUcs4(&c, 1);
    }
    // A bare name, without the dashes and stars that frame it.
    qsizetype from = 0, to = comment.size();
    const auto frame = [](QChar c) {
        return c.isSpace() || c == u'-' || c == u'*' || c == u'=' || c == u'#';
    };
    while (from < to && frame(comment[from]))
        ++from;
    while (to > from && frame(comment[to - 1]))
        --to;
    const QStringView bare = comment.sliced(from, to - from);
    if (bare.isEmpty() || (characters(bare) > kMaxBareName && !isCellName(bare)))
        return {};
    for (QChar c : bare)
        if (c.isSpace())
            return {};
    return bare.toString();
}

} // namespace led
