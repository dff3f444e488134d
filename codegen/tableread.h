#pragma once
// Reading tables back from text, as makers write them and as this program writes them: C
// arrays of one or more dimensions, with or without inner braces, qualifiers and types anywhere
// (const, code, __code, xdata, PROGMEM, uint8_t, u8, BYTE, ...), sizes as expressions,
// pre-processor lines and comments; arrays of structs that pair a glyph's string with its
// bytes; 8051 and other assembly "db" lines (DB, .db, DEFB, .byte) under labels; and bare lines
// of numbers. Every array or label of a text is a table of its own.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace led {

// Why a table was not read: a code with its line and item. The window words it in Chinese
// (ui/tablewords.*), the command line in English (app/cli/tablewords.*).
enum class TableError {
    None,
    Empty,         // no data at all
    BadLine,       // neither a db line nor C that holds tables
    BadItem,       // an item that is no number
    OutOfRange,    // a number outside 0 to 255; value says which
    AfterTable,    // text after the last table that is no C
    Unclosed,      // a C table without its closing "}"
    EmptyTable,    // an array without numbers, "tab[]={};" (item: its name)
    LoneNumber,    // a single number outside any array (item: the number)
    HexString,     // hex digits without commas between them (item: their start)
    NotBytes,      // an array of wider numbers or of pointers (item: its type)
    SeveralTables, // more than one table, and none asked for
    NoSuchArray,   // the array asked for is not in the text (item: the name asked for)
};

struct TableProblem {
    TableError error = TableError::None;
    int line = 0;                // 1-based line of the error (0 when it has none)
    QString item;                // the offending item or line, trimmed
    std::optional<qint64> value; // OutOfRange: the number's value (nullopt: above 2^62)
    QString array;               // the array the problem is in, when named
};

// A glyph named by a string or a comment of the table: /*"欢",0*/, {"深", 0x..}, // sp.
struct GlyphName {
    qsizetype offset = 0; // of the glyph's first byte in the table
    QString name;
};

struct Table {
    QString name; // the array's or the label's; empty for bare lines of numbers
    int line = 0; // where it starts
    QByteArray bytes;
    QList<GlyphName> names;
    // The bytes of one glyph where the table shows them, 0 where it does not: the inner braces
    // all of one length, the names at even steps, or the inner dimensions ([][6], [10][32]).
    int glyphBytes = 0;
};

// A table of the text that was not read, while another was.
struct TableFault : TableProblem {
    int headLine = 0; // where the array starts
};

struct TableRead : TableProblem {
    QByteArray bytes;         // the table taken, when there is no error
    int chosen = -1;          // its index in tables
    QList<Table> tables;      // every table read, in the order of the text
    QList<TableFault> unread; // the arrays that were not read, in order
    bool binary = false;      // the bytes of a file that is no text, taken as they are
    bool ok() const { return error == TableError::None; }
};

// Reads every table of text and takes the one asked for: array is the name of an array or
// label, or its number among the tables read ("2"); empty: the only table there is. When there
// are several and none is asked for, the error is SeveralTables and tables lists them.
TableRead readTable(const QString& text, const QString& array = QString());

} // namespace led
