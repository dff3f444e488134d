// Download frame protocol: frame texts and their bytes.
#pragma once

#include <QByteArray>
#include <QString>

namespace led::serial {

// The receiving strip takes a frame as ended once the line has been quiet for 0.2 s, and
// stores it. Whoever sends frames one after another keeps the line quiet this long after
// each, with margin, so that the next frame is taken as a new one.
inline constexpr int kFrameGapMs = 300;

// The erase frame as hexadecimal text: always "3333080d".
QString eraseFrameText();

// The data frame as hexadecimal text: "33330" + the decimal digit of `segment`
// + "0d" + `codeHex`, joined in that order. `segment` is the segment index 0..7;
// any other value gives an empty text (no frame), since it would not fit the
// one-digit segment byte.
QString dataFrameText(int segment, const QString& codeHex);

// Converts a frame text two characters at a time into bytes; each pair is read
// as a hexadecimal number 00..FF, upper- and lower-case digits alike. A single
// digit left over at the end of a text of odd length becomes one byte of its
// own value, so no digit is dropped. If the text holds a character
// that is not a hexadecimal digit, the result is empty and *ok (if given) is
// set to false; otherwise *ok is set to true.
QByteArray frameBytes(const QString& text, bool* ok = nullptr);

} // namespace led::serial
