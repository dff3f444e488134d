#pragma once
// Where a command's text goes: standard output, or a file that is replaced only when complete.
#include <QByteArray>
#include <QString>

namespace led::cli {

// Writes bytes to path (standard output when empty). Returns false and sets *error on failure;
// an existing file is then left as it was.
bool writeOutput(const QString& path, const QByteArray& bytes, QString* error);

} // namespace led::cli
