#include "codegen/tableread.h"

#include "codegen/tableasm.h"
#include "codegen/tablenames.h"
#include "codegen/tablenumber.h"
#include "codegen/tablescan.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <vector>

namespace led {

namespace {

using Token = TableToken;

// Enough to find the place; a whole line of a wrong file would flood the message.
QString shown(QStringView item) {
    constexpr qsizetype kShown = 60;
    item = item.trimmed();
    qsizetype keep = std::min(item.size(), kShown);
    if (keep < item.size() && keep > 0 && item.at(keep - 1).isHighSurrogate())
        --keep;
    return keep < item.size() ? item.first(keep).toString() + QStringLiteral("…") : item.toString();
}

// A set of words given as one text, for looking names up.
QSet<QString> wordSet(const char* words) {
    const QStringList list = QString::fromLatin1(words).split(u' ', Qt::SkipEmptyParts);
    return QSet<QString>(list.begin(), list.end());
}

// Words around an array's type and name that say where it is kept, not what it holds.
bool isQualifier(QStringView w) {
    static const QSet<QString> words = wordSet(
        "const volatile static extern register code __code _code data __data idata __idata xdata "
        "__xdata pdata __pdata bdata __bdata far __far near __near huge __huge PROGMEM __flash "
        "__memx __rom rom ROM __root __no_init __attribute__ __at _at_ inline __inline __I __IO "
        "FLASH CODE XDATA __align _Alignas alignas __weak");
    return words.contains(w.toString());
}

// Element types wider than a byte: such an array holds no glyph bytes.
bool isWideType(QStringView w) {
    static const QSet<QString> words = wordSet(
        "int short long float double uint16_t uint32_t uint64_t int16_t int32_t int64_t u16 u32 "
        "u64 s16 s32 s64 uint16 uint32 UINT16 UINT32 WORD DWORD INT16U INT32U INT16S INT32S uint "
        "UINT ushort ulong USHORT ULONG size_t wchar_t char16_t char32_t uint_least16_t "
        "uint_fast16_t");
    return words.contains(w.toString());
}

// "00ff10aa": hex digits run together, which no table writes. A word of letters alone
// ("deaf") is a word.
bool isHexRun(const Token& t, QStringView text) {
    const qsizetype least = t.kind == Token::Number ? 4 : 8;
    if ((t.kind != Token::Number && t.kind != Token::Ident) || text.size() < least)
        return false;
    const auto isHex = [](QChar c) { return c.unicode() < 128 && isxdigit(c.unicode()); };
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    return std::all_of(text.begin(), text.end(), isHex) &&
           std::any_of(text.begin(), text.end(), isDigit);
}

TableProblem problemOf(TableError e, int line, const QString& item,
                       std::optional<qint64> value = std::nullopt) {
    TableProblem p;
    p.error = e;
    p.line = line;
    p.item = item;
    p.value = value;
    return p;
}

// A table while it is read: its bytes, its names and what shows its glyphs' length.
struct Building {
    Table table;
    std::optional<TableProblem> fault;
    QString pending;            // the name of the glyph that starts with the next byte
    QList<GlyphName> leading;   // names given before their glyph's first byte
    QList<qsizetype> groups;    // the bytes of each inner brace
    std::optional<qint64> unit; // the inner dimensions' product
    QString firstItem;          // for a single number without an array

    // A name in a comment after bytes on their line: that line ends a glyph (font tools'
    // /*"欢",0*/ after the last line) or starts one (this program's /* 欢 GB2312 BBB6 */ after
    // the first); which, the table's first such comment tells.
    struct Mark {
        qsizetype lineStart = 0; // the first byte on the comment's line
        qsizetype end = 0;       // the bytes before the comment
        QString name;
    };
    QList<Mark> trailing;
    int lastByteLine = 0;
    qsizetype lineStart = 0;

    // A comment on a line of its own names the glyph that follows.
    void commentName(const QString& name, int line) {
        if (name.isEmpty())
            return;
        const qsizetype size = table.bytes.size();
        if (line == lastByteLine && size > 0 && (trailing.isEmpty() || trailing.last().end < size))
            trailing.append({lineStart, size, name});
        else
            pending = name;
    }
    void append(int value, int line) {
        if (!pending.isEmpty()) {
            leading.append({table.bytes.size(), pending});
            pending.clear();
        }
        if (line != lastByteLine)
            lineStart = table.bytes.size();
        table.bytes.append(char(value));
        lastByteLine = line;
    }
    // Names before their glyphs are the surest: strings, or comments on lines of their own.
    QList<GlyphName> names() const {
        if (!leading.isEmpty() || trailing.isEmpty())
            return leading;
        const bool marksStart = trailing.first().lineStart == 0;
        QList<GlyphName> out;
        qsizetype previousEnd = 0;
        for (const Mark& m : trailing) {
            out.append({marksStart ? m.lineStart : previousEnd, m.name});
            previousEnd = m.end;
        }
        return out;
    }
    int glyphBytes() const {
        const qsizetype n = table.bytes.size();
        // Names at even steps say it best; then the inner dimensions; then the inner braces,
        // which are sometimes half a glyph ("{16 bytes},{16 bytes},/*"中",0*/").
        const QList<GlyphName>& names = table.names;
        if (names.size() > 1 && names.first().offset == 0) {
            const qsizetype step = names[1].offset;
            bool even = step > 0 && step * names.size() == n;
            for (qsizetype i = 0; even && i < names.size(); ++i)
                even = names[i].offset == i * step;
            if (even)
                return int(step);
        }
        if (unit && *unit <= n && n % *unit == 0)
            return int(*unit);
        if (!groups.isEmpty() && groups.first() > 0 &&
            std::all_of(groups.begin(), groups.end(),
                        [&](qsizetype g) { return g == groups.first(); }) &&
            groups.first() * groups.size() == n)
            return int(groups.first());
        return 0;
    }
};

class Reader {
  public:
    explicit Reader(const QString& text) : m_text(text), m_scan(text) {}
    bool run();

    QList<Table> tables;
    QList<TableFault> faults;
    TableProblem error;

  private:
    bool fail(TableError e, int line, QStringView item) {
        error.error = e;
        error.line = line;
        error.item = shown(item);
        return false;
    }
    // The line that holds position at, from its start, or from at when a statement starts there.
    QStringView lineText(qsizetype at) const {
        qsizetype from = at;
        while (from > 0 && m_text[from - 1] != u'\n' && m_text[from - 1] != u'\r')
            --from;
        const QStringView before = QStringView(m_text).sliced(from, at - from);
        return m_scan.restOfLine(before.trimmed().isEmpty() ? at : from);
    }
    bool incomplete(const Token& first) {
        return fail(tables.isEmpty() && faults.isEmpty() ? TableError::BadLine
                                                         : TableError::AfterTable,
                    first.line, m_scan.restOfLine(first.begin));
    }
    void finish(Building& b, bool emptyIsFault);
    void takeComments(Building& b, qsizetype before);

    bool asmLine(const AsmLine& l, const AsmClass& k, int line);
    void asmComment(const QString& text, int line);
    void closeAsm();

    bool statement(const Token& first);
    bool skipBalanced(char16_t open, char16_t close);
    bool initialized(const Token& first, const QList<Token>& words, const QList<int>& brackets,
                     const std::vector<std::vector<QStringView>>& dims, bool pointer);
    bool initializer(Building& b, const Token& open, bool braced);

    const QString& m_text;
    TableScanner m_scan;
    bool m_asmMode = false;
    std::optional<Building> m_asm; // the assembly table being read
    QString m_asmPending;          // a name before the first byte of the next assembly table
};

bool Reader::run() {
    for (;;) {
        const Token t = m_scan.next();
        if (t.kind == Token::End)
            break;
        if (t.firstOnLine) {
            const AsmLine l = readAsmLine(m_text, t.begin, t.line);
            const AsmClass k = classifyAsm(l.code);
            if (k.kind != AsmKind::NotAsm) {
                if (!asmLine(l, k, t.line))
                    return false;
                m_scan.resumeAt(l.next, l.nextLine);
                continue;
            }
            if (m_asmMode)
                return fail(TableError::BadLine, t.line, l.code);
        }
        closeAsm();
        if (!statement(t))
            return false;
        m_scan.comments().clear();
    }
    closeAsm();
    return true;
}

void Reader::finish(Building& b, bool emptyIsFault) {
    if (!b.fault && b.table.bytes.isEmpty()) {
        if (!emptyIsFault)
            return;
        b.fault = problemOf(TableError::EmptyTable, b.table.line, b.table.name);
    }
    if (b.fault) {
        TableFault f;
        static_cast<TableProblem&>(f) = *b.fault;
        f.array = b.table.name;
        f.headLine = b.table.line;
        faults.append(f);
        return;
    }
    b.table.names = b.names();
    b.table.glyphBytes = b.glyphBytes();
    tables.append(std::move(b.table));
}

// The comments before position before: they may name glyphs.
void Reader::takeComments(Building& b, qsizetype before) {
    std::vector<TableComment>& comments = m_scan.comments();
    size_t used = 0;
    while (used < comments.size() && comments[used].begin < before) {
        b.commentName(glyphNameOfComment(comments[used].text), comments[used].line);
        ++used;
    }
    comments.erase(comments.begin(), comments.begin() + qsizetype(used));
}

// Assembly.

void Reader::asmComment(const QString& text, int line) {
    const QString name = glyphNameOfComment(text);
    if (name.isEmpty())
        return;
    if (m_asm)
        m_asm->commentName(name, line);
    else
        m_asmPending = name;
}

void Reader::closeAsm() {
    if (m_asm)
        finish(*m_asm, false);
    m_asm.reset();
}

bool Reader::asmLine(const AsmLine& l, const AsmClass& k, int line) {
    for (const TableComment& c : m_scan.comments())
        asmComment(c.text.toString(), c.line);
    m_scan.comments().clear();
    if (k.kind != AsmKind::Blank)
        m_asmMode = true;
    const auto start = [&](const QString& label) {
        closeAsm();
        m_asm.emplace();
        m_asm->table.name = label;
        m_asm->table.line = line;
        m_asm->pending = std::exchange(m_asmPending, QString());
    };
    if (k.kind == AsmKind::Label)
        start(k.label);
    if (k.kind == AsmKind::Data) {
        if (!k.label.isEmpty() || !m_asm)
            start(k.label);
        Building& b = *m_asm;
        // Items between commas; one comma after the last is let pass.
        const QStringView items = QStringView(l.code).sliced(k.items);
        qsizetype from = 0;
        while (!b.fault) {
            qsizetype comma = items.indexOf(u',', from);
            const bool last = comma < 0;
            if (last)
                comma = items.size();
            const QStringView raw = items.sliced(from, comma - from);
            const QStringView item = raw.trimmed();
            qsizetype lead = 0;
            while (lead < raw.size() && raw[lead].isSpace())
                ++lead;
            const int itemLine = l.lineOf(k.items + from + lead);
            if (item.isEmpty() && last && from > 0)
                break;
            const TableNumber v = tableNumber(item, NumberSyntax::Asm);
            if (!v.valid || item.contains(u' '))
                b.fault = problemOf(TableError::BadItem, itemLine, shown(item));
            else if (!v.value || *v.value < 0 || *v.value > 255)
                b.fault = problemOf(TableError::OutOfRange, itemLine, shown(item), v.value);
            else
                b.append(int(*v.value), itemLine);
            if (last)
                break;
            from = comma + 1;
        }
    }
    for (const auto& [text, at] : l.comments)
        asmComment(text, at);
    return true;
}

// C.

bool Reader::skipBalanced(char16_t open, char16_t close) {
    int depth = 1;
    for (;;) {
        const Token t = m_scan.next();
        if (t.kind == Token::End)
            return false;
        if (t.is(open))
            ++depth;
        else if (t.is(close) && --depth == 0)
            return true;
    }
}

bool Reader::statement(const Token& first) {
    const QStringView firstText = m_scan.text(first);
    if (isHexRun(first, firstText) && !m_scan.peek().is(u','))
        return fail(TableError::HexString, first.line, firstText);
    // Bare numbers, perhaps in braces: lines copied out of an array.
    if (first.kind == Token::Number || first.kind == Token::String || first.is(u'{') ||
        first.is(u',') || first.is(u'-') || first.is(u'+')) {
        Building b;
        b.table.line = first.line;
        if (!initializer(b, first, false))
            return false;
        if (!b.fault && b.table.bytes.size() == 1) {
            b.fault = problemOf(TableError::LoneNumber, first.line, shown(b.firstItem));
            b.table.bytes.clear();
        }
        finish(b, false);
        return true;
    }
    // Stray closers: of extern "C" { ... }, or an empty statement.
    if (first.is(u'}') || first.is(u';'))
        return true;
    QList<Token> words;  // the names and keywords before "="
    QList<int> brackets; // how many words came before each "[...]"
    std::vector<std::vector<QStringView>> dims;
    bool pointer = false;
    Token t = first;
    Token previous;
    for (;;) {
        if (t.kind == Token::End)
            return incomplete(first);
        if (t.kind == Token::Bad)
            return fail(tables.isEmpty() && faults.isEmpty() ? TableError::BadLine
                                                             : TableError::AfterTable,
                        t.line, lineText(t.line == first.line ? first.begin : t.begin));
        if (t.is(u';'))
            return true; // a declaration, a typedef or a prototype: no table
        if (t.is(u'='))
            return initialized(first, words, brackets, dims, pointer);
        if (t.is(u'{')) {
            // extern "C" { ... }: its braces hold declarations like any others.
            if (previous.kind == Token::String && words.size() == 1)
                return true;
            const bool function = previous.is(u')');
            if (!skipBalanced(u'{', u'}'))
                return incomplete(first);
            if (function)
                return true;
            previous = Token{};
            previous.kind = Token::Punct;
            previous.ch = u'}';
            t = m_scan.next();
            continue;
        }
        if (t.is(u'(')) {
            if (!skipBalanced(u'(', u')'))
                return incomplete(first);
            previous = Token{};
            previous.kind = Token::Punct;
            previous.ch = u')';
            t = m_scan.next();
            continue;
        }
        if (t.is(u'[')) {
            brackets.append(int(words.size()));
            std::vector<QStringView> inside;
            int depth = 1;
            for (;;) {
                const Token in = m_scan.next();
                if (in.kind == Token::End)
                    return incomplete(first);
                if (in.is(u'['))
                    ++depth;
                else if (in.is(u']') && --depth == 0)
                    break;
                inside.push_back(m_scan.text(in));
            }
            dims.push_back(std::move(inside));
        } else if (t.is(u'*')) {
            pointer = true;
        } else if (t.kind == Token::Ident) {
            words.append(t);
        }
        previous = t;
        t = m_scan.next();
    }
}

bool Reader::initialized(const Token& first, const QList<Token>& words, const QList<int>& brackets,
                         const std::vector<std::vector<QStringView>>& dims, bool pointer) {
    // The name: the last word before the first "[", or before "=" when there is none, that is
    // no qualifier. The type: the words before it.
    const qsizetype nameEnd = brackets.isEmpty() ? words.size() : brackets.first();
    qsizetype nameAt = -1;
    for (qsizetype i = nameEnd - 1; i >= 0 && nameAt < 0; --i)
        if (!isQualifier(m_scan.text(words[i])))
            nameAt = i;
    Building b;
    b.table.line = first.line;
    if (nameAt >= 0)
        b.table.name = m_scan.text(words[nameAt]).toString();
    QStringList type;
    bool hasChar = false, wide = false, sign = false, other = false;
    for (qsizetype i = 0; i < nameAt; ++i) {
        const QStringView w = m_scan.text(words[i]);
        if (isQualifier(w))
            continue;
        type << w.toString();
        if (w == u"char")
            hasChar = true;
        else if (isWideType(w))
            wide = true;
        else if (w == u"unsigned" || w == u"signed")
            sign = true;
        else
            other = true;
    }
    // "unsigned" alone is an unsigned int.
    const bool notBytes = pointer || (!hasChar && (wide || (sign && !other)));
    if (dims.size() >= 2) {
        // The inner dimensions' product, while it is an array's size at all.
        constexpr qint64 kLargest = qint64(1) << 24;
        qint64 unit = 1;
        for (size_t d = 1; d < dims.size() && unit > 0; ++d) {
            const auto v = sizeExpression(dims[d]);
            unit = v && *v > 0 && *v < kLargest ? unit * *v : 0;
            if (unit >= kLargest)
                unit = 0;
        }
        if (unit > 0)
            b.unit = unit;
    }
    const Token open = m_scan.next();
    if (!open.is(u'{')) {
        // A string or a single value: no table. On to the ";".
        for (Token t = open;; t = m_scan.next()) {
            if (t.kind == Token::End)
                return incomplete(first);
            if (t.is(u';'))
                return true;
            if ((t.is(u'(') && !skipBalanced(u'(', u')')) ||
                (t.is(u'{') && !skipBalanced(u'{', u'}')))
                return incomplete(first);
        }
    }
    if (notBytes) {
        if (!skipBalanced(u'{', u'}'))
            return fail(TableError::Unclosed, first.line, QString());
        b.fault = problemOf(TableError::NotBytes, first.line,
                            type.join(u' ') + (pointer ? QStringLiteral(" *") : QString()));
    } else {
        takeComments(b, open.begin);
        if (!initializer(b, open, true))
            return false;
    }
    finish(b, true);
    // On to the ";", which a table pasted alone may lack.
    for (;;) {
        const Token t = m_scan.peek();
        if (t.kind == Token::End)
            return true;
        m_scan.next();
        if (t.is(u';'))
            return true;
        if ((t.is(u'{') && !skipBalanced(u'{', u'}')) || (t.is(u'(') && !skipBalanced(u'(', u')')))
            return incomplete(t);
        if (t.kind == Token::Bad)
            return incomplete(t);
    }
}

// The numbers of an initializer, from its "{" (braced) or from the first token of bare lines
// of numbers, which end at the end of the text, a ";" or a "}" that closes nothing.
bool Reader::initializer(Building& b, const Token& open, bool braced) {
    int depth = 1;
    bool wantItem = true;  // after "{" or ",": an item may come
    bool listStart = true; // nothing yet in the innermost list
    qsizetype groupStart = 0;
    Token t = braced ? m_scan.next() : open;
    for (;; t = m_scan.next()) {
        if (t.kind == Token::End) {
            if (!braced && depth == 1) {
                takeComments(b, m_text.size());
                return true;
            }
            return fail(TableError::Unclosed, b.table.line, QString());
        }
        if (t.is(u'{')) {
            if (++depth == 2)
                groupStart = b.table.bytes.size();
            wantItem = listStart = true;
            continue;
        }
        if (t.is(u'}')) {
            if (depth == 1) {
                takeComments(b, t.begin);
                if (!braced && m_scan.peek().is(u';'))
                    m_scan.next();
                return true;
            }
            if (depth-- == 2)
                b.groups.append(b.table.bytes.size() - groupStart);
            wantItem = listStart = false;
            continue;
        }
        if (t.is(u',')) {
            if (wantItem && !listStart && !b.fault)
                b.fault = problemOf(TableError::BadItem, t.line, QString());
            wantItem = true;
            listStart = false;
            continue;
        }
        if (t.is(u';')) {
            if (!braced && depth == 1) {
                takeComments(b, t.begin);
                return true;
            }
            return fail(TableError::Unclosed, b.table.line, QString());
        }
        wantItem = listStart = false;
        const auto ends = [](const Token& p) {
            return p.kind == Token::End || p.is(u',') || p.is(u'{') || p.is(u'}') || p.is(u';');
        };
        if (t.kind == Token::String || (t.kind == Token::Char && ends(m_scan.peek()))) {
            // {"深", 0x.., ...}, {'A', {0x.., ...}}: the string or the character names the
            // glyph whose bytes follow.
            takeComments(b, t.begin);
            const QStringView s = m_scan.text(t);
            b.pending = s.sliced(1, s.size() - 2).toString();
            continue;
        }
        // One item: up to the next ",", brace or ";".
        Token last = t;
        int count = 1;
        while (!ends(m_scan.peek())) {
            last = m_scan.next();
            ++count;
        }
        if (b.fault)
            continue;
        const QStringView item = QStringView(m_text).sliced(t.begin, last.end - t.begin);
        if (b.firstItem.isEmpty())
            b.firstItem = item.toString();
        TableNumber v;
        if (count == 1 && t.kind == Token::Number)
            v = tableNumber(item, NumberSyntax::C);
        else if (count == 2 && (t.is(u'-') || t.is(u'+')) && last.kind == Token::Number)
            v = tableNumber(QString(QChar(t.ch)) + m_scan.text(last).toString(), NumberSyntax::C);
        takeComments(b, t.begin);
        if (!v.valid)
            b.fault = problemOf(TableError::BadItem, t.line, shown(item));
        else if (!v.value || *v.value < 0 || *v.value > 255)
            b.fault = problemOf(TableError::OutOfRange, t.line, shown(item), v.value);
        else
            b.append(int(*v.value), t.line);
    }
}

} // namespace

TableRead readTable(const QString& text, const QString& array) {
    TableRead r;
    Reader reader(text);
    if (!reader.run()) {
        static_cast<TableProblem&>(r) = reader.error;
        return r;
    }
    r.tables = std::move(reader.tables);
    r.unread = std::move(reader.faults);
    const auto problem = [&](const TableProblem& p) {
        static_cast<TableProblem&>(r) = p;
        return r;
    };
    if (!array.isEmpty()) {
        bool number = false;
        const int k = array.toInt(&number);
        if (number) {
            if (k >= 1 && k <= r.tables.size())
                r.chosen = k - 1;
        } else {
            for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
                for (qsizetype i = 0; i < r.tables.size() && r.chosen < 0; ++i)
                    if (r.tables[i].name.compare(array, cs) == 0)
                        r.chosen = int(i);
                for (const TableFault& f : r.unread)
                    if (r.chosen < 0 && f.array.compare(array, cs) == 0)
                        return problem(f);
            }
        }
        if (r.chosen < 0)
            return problem(problemOf(TableError::NoSuchArray, 0, shown(array)));
    } else if (r.tables.size() == 1) {
        r.chosen = 0;
    } else if (r.tables.size() > 1) {
        return problem(problemOf(TableError::SeveralTables, 0, QString()));
    } else {
        // Nothing read: the first reason that is more than an array of another type.
        for (const TableFault& f : r.unread)
            if (f.error != TableError::NotBytes)
                return problem(f);
        if (!r.unread.isEmpty())
            return problem(r.unread.first());
        return problem(problemOf(TableError::Empty, 0, QString()));
    }
    r.bytes = r.tables[r.chosen].bytes;
    return r;
}

} // namespace led
