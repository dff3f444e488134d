#pragma once
// A count with its English noun, singular for one: "1 column", "2 columns", "1 band of 8
// columns". Every count the command line prints goes through it.
#include <QString>

namespace led::cli {

// noun is the singular; pluralNoun, when the plural is not noun + "s".
QString counted(qint64 n, const QString& noun, const QString& pluralNoun = QString());

} // namespace led::cli
