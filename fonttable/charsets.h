#pragma once
// The characters a font table holds, and their GB2312 codes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace led {

enum class CharSet {
    Ascii,    // printable ASCII, space to "~"
    Gb2312L1, // the 3,755 ideographs of GB2312 level 1, in code order
    Gb2312,   // all 7,445 characters of GB2312, in code order
};

// Every character of text once, in order of first use. Line breaks, tabs and other control
// characters are no glyphs and are left out.
QList<char32_t> charactersOfText(const QString& text);
// The text of bytes that give the characters (a file, an argument): UTF-8, or GB18030 (which
// holds GBK and GB2312) where they are not UTF-8, as files of Chinese Windows often are.
// nullopt when they are neither: a character guessed wrong would be put in the table.
std::optional<QString> characterText(const QByteArray& bytes);
QList<char32_t> charactersOfSet(CharSet set);

// The GB2312 code of c as firmware sees it in EUC-CN text, 0xA1A1 to 0xF7FE, or 0 when
// GB2312 has no such character (ASCII included: its code is the character itself).
int gb2312Code(char32_t c);

// The set for "ascii", "gb2312-1" or "gb2312".
bool charSetFor(const QString& name, CharSet* set);

} // namespace led
