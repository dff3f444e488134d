#include "app/cli/tablewords.h"
#include "app/cli/plural.h"
#include <QStringList>

namespace led::cli {

namespace {

// As many names as make a line worth reading; the count says how many there are.
constexpr int kNamesShown = 40;

QString tableList(const QList<Table>& tables) {
    QStringList titles;
    for (qsizetype i = 0; i < tables.size(); ++i)
        titles << QStringLiteral("%1. %2").arg(i + 1).arg(tableTitle(tables[i]));
    return titles.join(QStringLiteral(", "));
}

} // namespace

QString tableErrorText(const TableProblem& r) {
    switch (r.error) {
    case TableError::None:
        return {};
    case TableError::Empty:
        return QStringLiteral("no data: expected db lines or a C51 table");
    case TableError::BadLine:
        return QStringLiteral("neither a db line nor a line of a C table: %1").arg(r.item);
    case TableError::BadItem:
        return QStringLiteral("not a number: %1").arg(r.item);
    case TableError::OutOfRange:
        // The value as well where the item does not show it: "100h (256)".
        if (r.value && QString::number(*r.value) != r.item)
            return QStringLiteral("%1 (%2) does not fit in a byte (0 to 255)")
                .arg(r.item)
                .arg(*r.value);
        return QStringLiteral("%1 does not fit in a byte (0 to 255)").arg(r.item);
    case TableError::AfterTable:
        return QStringLiteral("text after the end of the table: %1").arg(r.item);
    case TableError::Unclosed:
        return QStringLiteral("the C table has no closing \"};\"");
    case TableError::EmptyTable:
        return QStringLiteral("the array %1 holds no numbers").arg(r.item).simplified();
    case TableError::LoneNumber:
        return QStringLiteral("a single number is no table: %1").arg(r.item);
    case TableError::HexString:
        return QStringLiteral("hex digits run together are no table: %1; a table puts commas "
                              "between its numbers (0x00,0xff,...)")
            .arg(r.item);
    case TableError::NotBytes:
        return QStringLiteral("the array %1 holds %2, not bytes").arg(r.array, r.item);
    case TableError::SeveralTables:
        return QStringLiteral("the text holds several tables; choose one with --array NAME or "
                              "--array NUMBER");
    case TableError::NoSuchArray:
        return QStringLiteral("no table %1").arg(r.item);
    }
    return {};
}

QString tableFailureText(const QString& name, const TableRead& r) {
    QString text = QStringLiteral("%1: %2").arg(
        r.line > 0 ? QStringLiteral("%1:%2").arg(name).arg(r.line) : name, tableErrorText(r));
    if ((r.error == TableError::SeveralTables || r.error == TableError::NoSuchArray) &&
        !r.tables.isEmpty())
        text += QStringLiteral("; it holds %1").arg(tableList(r.tables));
    return text;
}

QString tableTitle(const Table& t) {
    const QString bytes = counted(t.bytes.size(), QStringLiteral("byte"));
    if (!t.name.isEmpty())
        return QStringLiteral("%1 (line %2, %3)").arg(t.name).arg(t.line).arg(bytes);
    if (t.line > 0)
        return QStringLiteral("the table at line %1 (%2)").arg(t.line).arg(bytes);
    return QStringLiteral("the table (%1)").arg(bytes);
}

QString unreadTableNote(const TableFault& f) {
    const QString what = f.array.isEmpty()
                             ? QStringLiteral("the table at line %1").arg(f.headLine)
                             : QStringLiteral("array %1 (line %2)").arg(f.array).arg(f.headLine);
    return QStringLiteral("%1 is left out: %2%3")
        .arg(what,
             f.line > 0 && f.line != f.headLine ? QStringLiteral("line %1: ").arg(f.line)
                                                : QString(),
             tableErrorText(f));
}

QString glyphNamesText(const Table& t) {
    if (t.names.isEmpty())
        return {};
    QStringList names;
    for (qsizetype i = 0; i < t.names.size() && i < kNamesShown; ++i) {
        const QString& n = t.names[i].name;
        // A blank name is a space's cell: shown by its code, as a blank would not show.
        names << (n.trimmed().isEmpty()
                      ? QStringLiteral("U+%1").arg(
                            QString::number(n.isEmpty() ? 0x20 : n.at(0).unicode(), 16)
                                .toUpper()
                                .rightJustified(4, u'0'))
                      : n);
    }
    if (t.names.size() > kNamesShown)
        names << QStringLiteral("...");
    return QStringLiteral("%1 named in the table%2: %3")
        .arg(counted(t.names.size(), QStringLiteral("glyph")),
             t.glyphBytes > 0
                 ? QStringLiteral(", %1 each").arg(counted(t.glyphBytes, QStringLiteral("byte")))
                 : QString(),
             names.join(u' '));
}

} // namespace led::cli
