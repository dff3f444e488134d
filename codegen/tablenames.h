#pragma once
// The character a comment of a table names, as makers and their tools write it beside a glyph:
// /*"欢",0*/, // 欢, /*-- 文字: 欢 --*/, // sp, this program's /* 欢 GB2312 BBB6 */ and
// /* A U+0041 */. Other comments name nothing.
#include <QString>
#include <QStringView>

namespace led {

// The name, or an empty text.
QString glyphNameOfComment(QStringView comment);

} // namespace led
