#pragma once
// A table file as it comes: the text of a table in UTF-8 or GBK, or the bytes of a table in a
// file that is no text. One decision for every program that reads table files.
#include "codegen/tableread.h"
#include <QByteArray>
#include <QString>
#include <optional>

namespace led {

// The text of the bytes: UTF-8 (a byte order mark dropped) where they are UTF-8, else GB18030,
// which holds GBK and GB2312, as Keil keeps its sources on Chinese Windows. nullopt when the
// bytes are no text: control bytes other than line ends and tabs, neither encoding and more
// than a few bytes outside ASCII, or one word of letters that is no number ("UUUU") and could be
// a table.
std::optional<QString> tableFileText(const QByteArray& bytes);

// The tables of a file: its text read by readTable (array as there), or, when the file is no
// text or raw asks for it, its bytes as they are, one table without a name.
TableRead readTableFile(const QByteArray& bytes, const QString& array = QString(),
                        bool raw = false);

} // namespace led
