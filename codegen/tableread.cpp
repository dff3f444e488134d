#include "codegen/tableread.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace led {

namespace {

// One item: "0ffh" / "12H", "0x1f", or decimal.
bool parseItem(const QString& item, int* value) {
    bool ok = false;
    int v = -1;
    static const QRegularExpression asmHex(QStringLiteral("^[0-9][0-9a-fA-F]*[hH]$"));
    static const QRegularExpression cHex(QStringLiteral("^0[xX][0-9a-fA-F]+$"));
    static const QRegularExpression dec(QStringLiteral("^[0-9]+$"));
    if (asmHex.match(item).hasMatch())
        v = item.left(item.size() - 1).toInt(&ok, 16);
    else if (cHex.match(item).hasMatch())
        v = item.mid(2).toInt(&ok, 16);
    else if (dec.match(item).hasMatch())
        v = item.toInt(&ok, 10);
    if (!ok) {
        // Too many digits for an int is still a number, just too large.
        if (asmHex.match(item).hasMatch() || cHex.match(item).hasMatch() ||
            dec.match(item).hasMatch())
            v = 256;
        else
            return false;
    }
    *value = v;
    return true;
}

// Appends the items of a comma-separated list. allowTrailing: "1,2," (C lines).
TableError takeItems(const QString& list, bool allowTrailing, QByteArray* bytes, QString* bad) {
    QStringList items = list.split(QLatin1Char(','));
    if (allowTrailing && items.size() > 1 && items.last().trimmed().isEmpty())
        items.removeLast();
    for (const QString& raw : items) {
        const QString item = raw.trimmed();
        int v = 0;
        if (!parseItem(item, &v)) {
            *bad = item;
            return TableError::BadItem;
        }
        if (v > 255) {
            *bad = item;
            return TableError::OutOfRange;
        }
        bytes->append(char(v));
    }
    return TableError::None;
}

} // namespace

TableRead readTable(const QString& text) {
    static const QRegularExpression dbLine(
        QStringLiteral("^(?:[A-Za-z_][A-Za-z0-9_]*:?\\s+)?[dD][bB]\\s+(.*)$"));
    static const QRegularExpression cHead(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_\\s]*\\[\\s*[A-Za-z0-9_]*\\s*\\]\\s*=\\s*\\{(.*)$"));
    enum class Mode { Unknown, Asm, CBody, CDone } mode = Mode::Unknown;
    TableRead r;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = t.split(QLatin1Char('\n'));
    bool inComment = false;
    auto fail = [](TableError e, int line, const QString& item) {
        TableRead f;
        f.error = e;
        f.line = line;
        // Enough to find the place; a whole line of a wrong file would flood the message.
        constexpr qsizetype kShown = 60;
        qsizetype keep = std::min(item.size(), kShown);
        if (keep < item.size() && keep > 0 && item.at(keep - 1).isHighSurrogate())
            --keep;
        f.item = keep < item.size() ? item.left(keep) + QStringLiteral("…") : item;
        return f;
    };
    int headLine = 0;
    for (int n = 0; n < lines.size(); ++n) {
        // Comments: /* ... */ (also across lines), // and ; to the end of the line.
        QString line;
        const QString& src = lines[n];
        for (qsizetype i = 0; i < src.size(); ++i) {
            if (inComment) {
                if (src.mid(i, 2) == QLatin1String("*/")) {
                    inComment = false;
                    ++i;
                }
                continue;
            }
            if (src.mid(i, 2) == QLatin1String("/*")) {
                inComment = true;
                ++i;
                continue;
            }
            // ";" also ends a C table's "};": what follows it is not data either way.
            if (src.mid(i, 2) == QLatin1String("//") || src[i] == QLatin1Char(';'))
                break;
            line += src[i];
        }
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const int lineNo = n + 1;
        QString bad;
        switch (mode) {
        case Mode::CDone:
            return fail(TableError::AfterTable, lineNo, line);
        case Mode::Unknown:
        case Mode::Asm: {
            const QRegularExpressionMatch db = dbLine.match(line);
            if (db.hasMatch()) {
                mode = Mode::Asm;
                const TableError e = takeItems(db.captured(1), false, &r.bytes, &bad);
                if (e != TableError::None)
                    return fail(e, lineNo, bad);
                break;
            }
            const QRegularExpressionMatch head = cHead.match(line);
            if (mode == Mode::Unknown && head.hasMatch()) {
                mode = Mode::CBody;
                headLine = lineNo;
                line = head.captured(1).trimmed();
                if (line.isEmpty())
                    break;
            } else {
                return fail(TableError::BadLine, lineNo, line);
            }
            [[fallthrough]];
        }
        case Mode::CBody: {
            const qsizetype close = line.indexOf(QLatin1Char('}'));
            QString body = close >= 0 ? line.left(close) : line;
            if (close >= 0) {
                const QString rest = line.mid(close + 1).trimmed();
                if (!rest.isEmpty())
                    return fail(TableError::AfterTable, lineNo, rest);
                mode = Mode::CDone;
            }
            body = body.trimmed();
            if (!body.isEmpty()) {
                const TableError e = takeItems(body, true, &r.bytes, &bad);
                if (e != TableError::None)
                    return fail(e, lineNo, bad);
            }
            break;
        }
        }
    }
    if (mode == Mode::CBody)
        return fail(TableError::Unclosed, headLine, QString());
    if (r.bytes.isEmpty())
        return fail(TableError::Empty, 0, QString());
    return r;
}

} // namespace led
