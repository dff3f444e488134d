#pragma once
// The name of the C51 table: one rule for the window's dialog and the command line, so that
// no name is offered that a C51 compiler (Keil C51 or SDCC) would refuse.
#include <QString>

namespace led {

enum class ArrayNameProblem {
    None,
    Empty,
    BadCharacter,    // other than ASCII letters, digits and "_"
    StartsWithDigit, // C names begin with a letter or "_"
    TooLong,         // more than kMaxArrayNameLength characters
    Keyword,         // a keyword of C, Keil C51 or SDCC, or a name the compilers define
    Reserved,        // "__x" or "_X": kept for the compiler's own names
};

// C compilers need only tell names apart by their first 63 characters.
inline constexpr int kMaxArrayNameLength = 63;

ArrayNameProblem arrayNameProblem(const QString& name);
inline bool isValidArrayName(const QString& name) {
    return arrayNameProblem(name) == ArrayNameProblem::None;
}

// Why the name is refused, naming it: for the window and for the command line.
QString arrayNameMessage(const QString& name);        // Simplified Chinese
QString arrayNameMessageEnglish(const QString& name); // English

} // namespace led
