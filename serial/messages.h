// Texts of the download panel and the download procedures.
#pragma once

#include "core/codelayouts.h"
#include <QString>
#include <optional>

namespace led::serial {

// Progress captions of the sending loops.
QString eraseCaption(); // "正在擦除旧数据，请稍候……"
QString sendCaption();  // "正在发送数据，请稍候……"

// The port text of the completion message: the port box text from its fourth
// character on, unchanged (" 3" for "COM 3"); a device path typed in, as typed.
QString portTextForMessage(const QString& portBoxText);

// Completion message of `download`. `portText` is the port box text
// from its fourth character on, unchanged, or a device path (see portTextForMessage); `segment`
// is the segment index 0..7, shown as segment + 1. Paragraphs are separated by
// two CR characters (no line feeds); the text starts with two U+3000.
QString downloadDoneMessage(const QString& portText, int segment);

// Message of button 0 "擦除旧数据" after the erase frame was sent.
QString eraseSentMessage();

// Help message of button 3 "帮助提示". `codeHexLength` is the length
// of the code hex string in characters; the message reports half of it as the
// number of data bytes (header not counted). nullopt when the pair is not one
// of the four code layouts: then no message is shown.
std::optional<QString> helpMessage(ByteOrientation orientation, Extent extent, int codeHexLength);

} // namespace led::serial
