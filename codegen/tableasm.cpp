#include "codegen/tableasm.h"

#include <QSet>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <iterator>

namespace led {

namespace {

// A set of words given as one text, for looking them up.
QSet<QString> wordSet(const char* words) {
    const QStringList list = QString::fromLatin1(words).split(u' ', Qt::SkipEmptyParts);
    return QSet<QString>(list.begin(), list.end());
}

// The assemblers' byte lines and the directives around them, in any case.
bool isDataKeyword(QStringView w) {
    static const QSet<QString> words = wordSet("db .db defb .defb .byte dc.b .dc.b");
    return words.contains(w.toString().toLower());
}

bool isDirective(QStringView w) {
    static const QSet<QString> words = wordSet(
        "org .org end .end cseg dseg xseg iseg bseg rseg segment public extrn name .area .globl "
        ".global .module .section .text .data .rodata .align .even .include .list .nolist .title "
        ".sbttl .optsdcc .radix .cseg .dseg .equ .set");
    return words.contains(w.toString().toLower()) || w.startsWith(u'$');
}

// The second word of "NAME EQU 30H".
bool isDefinition(QStringView w) {
    static const QSet<QString> words = wordSet("equ set segment .equ .set");
    return words.contains(w.toString().toLower());
}

} // namespace

int AsmLine::lineOf(qsizetype offset) const {
    // The last start at or before offset; the first is at 0.
    const auto after = std::upper_bound(
        lineStarts.begin(), lineStarts.end(), offset,
        [](qsizetype at, const std::pair<qsizetype, int>& s) { return at < s.first; });
    return std::prev(after)->second;
}

AsmLine readAsmLine(const QString& text, qsizetype at, int line) {
    AsmLine l;
    l.lineStarts.push_back({0, line});
    const QChar* s = text.constData();
    const qsizetype n = text.size();
    qsizetype i = at;
    const auto toLineEnd = [&](qsizetype from) {
        qsizetype e = from;
        while (e < n && s[e] != u'\n' && s[e] != u'\r')
            ++e;
        return e;
    };
    const auto lineBreak = [&](qsizetype k) { // length of the break at k
        return s[k] == u'\r' && k + 1 < n && s[k + 1] == u'\n' ? 2 : 1;
    };
    qsizetype from = i;
    const auto keep = [&](qsizetype to) { l.code.append(QStringView(s + from, to - from)); };
    while (i < n) {
        const QChar c = s[i];
        if (c == u'\n' || c == u'\r')
            break;
        if (c == u';' || (c == u'/' && i + 1 < n && s[i + 1] == u'/')) {
            keep(i);
            const qsizetype e = toLineEnd(i);
            l.comments.push_back(
                {QString(s + i + (c == u';' ? 1 : 2), e - i - (c == u';' ? 1 : 2)), line});
            i = from = e;
            break;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            keep(i);
            const qsizetype close = text.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype e = close < 0 ? n : close;
            l.comments.push_back({QString(s + i + 2, e - i - 2), line});
            for (qsizetype k = i + 2; k < e; k += 1) {
                if (s[k] == u'\n' || s[k] == u'\r') {
                    k += lineBreak(k) - 1;
                    ++line;
                }
            }
            l.code += u' ';
            l.lineStarts.push_back({l.code.size(), line});
            i = from = close < 0 ? n : close + 2;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            qsizetype e = i + 1;
            while (e < n && s[e] != c && s[e] != u'\n' && s[e] != u'\r')
                ++e;
            i = e < n && s[e] == c ? e + 1 : e;
            continue;
        }
        ++i;
    }
    keep(i);
    l.next = i < n ? i + lineBreak(i) : n;
    l.nextLine = line + 1;
    return l;
}

AsmClass classifyAsm(const QString& code) {
    const qsizetype n = code.size();
    const auto skipSpace = [&](qsizetype i) {
        while (i < n && code[i].isSpace())
            ++i;
        return i;
    };
    const auto wordEnd = [&](qsizetype i) {
        while (i < n &&
               (code[i].isLetterOrNumber() || code[i] == u'_' || code[i] == u'.' ||
                code[i] == u'$' || code[i] == u'?' || code[i] == u'@') &&
               code[i].unicode() < 128)
            ++i;
        return i;
    };
    // A keyword stands alone: "db 1", not "db[2]".
    const auto endsWord = [&](qsizetype i) { return i >= n || code[i].isSpace(); };
    qsizetype at = skipSpace(0);
    if (at >= n)
        return {AsmKind::Blank, QString(), 0};
    qsizetype end = wordEnd(at);
    if (end == at)
        return {};
    const QStringView w1 = QStringView(code).sliced(at, end - at);
    if (end < n && code[end] == u':') {
        AsmClass c{AsmKind::Label, w1.toString(), 0};
        at = skipSpace(end + 1);
        if (at >= n)
            return c;
        end = wordEnd(at);
        const QStringView w2 = QStringView(code).sliced(at, end - at);
        if (isDataKeyword(w2) && endsWord(end))
            return {AsmKind::Data, c.label, end};
        if (isDirective(w2) && endsWord(end))
            return {AsmKind::Directive, QString(), 0};
        return {};
    }
    if (isDataKeyword(w1) && endsWord(end))
        return {AsmKind::Data, QString(), end};
    if (isDirective(w1) && endsWord(end))
        return {AsmKind::Directive, QString(), 0};
    if (!endsWord(end))
        return {};
    at = skipSpace(end);
    const qsizetype end2 = wordEnd(at);
    const QStringView w2 = QStringView(code).sliced(at, end2 - at);
    if (isDataKeyword(w2) && endsWord(end2))
        return {AsmKind::Data, w1.toString(), end2};
    if (isDefinition(w2) && endsWord(end2))
        return {AsmKind::Directive, QString(), 0};
    return {};
}

} // namespace led
