#include "app/cli/tablewords.h"

namespace led::cli {

QString tableErrorText(const TableRead& r) {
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
        return QStringLiteral("%1 does not fit in a byte (0 to 255)").arg(r.item);
    case TableError::AfterTable:
        return QStringLiteral("text after the end of the table: %1").arg(r.item);
    case TableError::Unclosed:
        return QStringLiteral("the C table has no closing \"};\"");
    }
    return {};
}

} // namespace led::cli
