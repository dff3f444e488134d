#pragma once
// Display data as the code hex string, the 8051 "db" text and the C51 table.
#include <QString>

namespace led {

// Four bits to one lower-case hex digit; a trailing group of fewer than 4 bits gives nothing.
QString hexFromBits(const QString& bits);
// "db" lines of at most perLine items (8 in the code box's own text) joined by CR LF; items
// like "00h", "0ffh".
QString dbTextFromHex(const QString& hex, int perLine = 8);

struct CodeOutput {
    QString hex;  // the code hex string
    QString text; // the code text
};
CodeOutput codeFromBits(const QString& bits);

// True when the text already is a C51 table made by c51FromCodeText.
bool isC51Table(const QString& text);
// The C51 table of the bytes in a code text: the head line (by default
// "unsigned char code tab[]={"), then perLine entries a line.
// A text that is already a table, or holds no bytes, is returned unchanged.
QString c51FromCodeText(const QString& text);
QString c51FromCodeText(const QString& text, const QString& head, int perLine);

} // namespace led
