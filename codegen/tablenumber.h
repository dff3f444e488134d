#pragma once
// One number of a table as makers write it: decimal, hex ("0x1f", "0FFh"), binary ("0b101",
// "101B") and octal. The one difference between the two languages: "010" is 8 in C and 10 in
// 8051 assembly, which also has the "Q"/"O" (octal) and "D" (decimal) suffixes.
#include <QStringView>
#include <optional>
#include <vector>

namespace led {

enum class NumberSyntax { C, Asm };

struct TableNumber {
    bool valid = false;          // false: not a number at all
    std::optional<qint64> value; // nullopt: a number too large to hold (above 2^62)
};

// text is one item without spaces; a leading "-" or "+" is taken.
TableNumber tableNumber(QStringView text, NumberSyntax syntax);

// The value of C's integer expression of an array's size, its tokens one by one: "30", "*",
// "64". nullopt: a name, a number too large, or no expression.
std::optional<qint64> sizeExpression(const std::vector<QStringView>& tokens);

} // namespace led
