#pragma once
// The lines of assembly that a table's text may hold, for the reader (tableread.cpp): the byte
// lines of the assemblers that makers use (8051 "db", SDCC's ".db", Z80's "DEFB", GNU ".byte"),
// labels and the directives around them.
#include <QString>
#include <vector>

namespace led {

// One line of assembly: its code without comments, its comments and where the next starts. A
// "/* */" comment may run over lines; the line stays one.
struct AsmLine {
    QString code;
    std::vector<std::pair<qsizetype, int>> lineStarts; // (offset in code, line number)
    std::vector<std::pair<QString, int>> comments;     // (text, line)
    qsizetype next = 0;
    int nextLine = 0;
    int lineOf(qsizetype offset) const;
};

// The line of text that starts at position at, line number line.
AsmLine readAsmLine(const QString& text, qsizetype at, int line);

enum class AsmKind { NotAsm, Blank, Label, Data, Directive };

struct AsmClass {
    AsmKind kind = AsmKind::NotAsm;
    QString label;
    qsizetype items = 0; // where a data line's items start in its code
};

// What the code of a line is: a label, a byte line (with its label), a directive, nothing, or
// no assembly.
AsmClass classifyAsm(const QString& code);

} // namespace led
