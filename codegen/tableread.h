#pragma once
// Reading display data back from a "db" text or a C51 table, as a user pastes it from a
// firmware source: the program's own code text and tables, and the usual hand-written forms
// (upper-case "DB" and "0FFH", "0x" and decimal items, a label before "db", comments, other
// table names, "const" or "__code").
#include <QByteArray>
#include <QString>

namespace led {

// Why a table was not read: a code with its line and item. The window words it in Chinese
// (ui/tablewords.*), the command line in English (app/cli/tablewords.*).
enum class TableError {
    None,
    Empty,      // no data at all
    BadLine,    // neither a db line nor a line of a C table
    BadItem,    // an item that is no number
    OutOfRange, // a number above 255
    AfterTable, // text after the closing "};"
    Unclosed,   // a C table without its closing "}"
};

struct TableRead {
    TableError error = TableError::None;
    int line = 0;     // 1-based line of the error (0 when it has none)
    QString item;     // the offending item or line, trimmed
    QByteArray bytes; // the bytes, in order, when there is no error
    bool ok() const { return error == TableError::None; }
};

TableRead readTable(const QString& text);

} // namespace led
