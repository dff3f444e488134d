#pragma once

#include <QString>

namespace led {

// Turns the stored code text (db lines) into a bit string of "0" and "1": removes every
// ",", then every "db ", keeps the last two characters before each "h", and maps the
// digits "0"-"9" and "a"-"f" to 4 bits each, most significant first. Every other
// character, including upper-case hex digits, is skipped.
QString bitsFromCodeText(const QString& field1);

} // namespace led
