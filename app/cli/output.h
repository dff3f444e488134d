#pragma once
// Where a command's text goes: standard output, or a file that is replaced only when complete.
#include <QByteArray>
#include <QString>

namespace led::cli {

// Writes bytes to path (standard output when empty). Returns false and sets *error on failure;
// an existing file is then left as it was.
bool writeOutput(const QString& path, const QByteArray& bytes, QString* error);

// writeOutput as a command's last step: its exit status, the failure reported.
int writeResult(const QString& path, const QByteArray& bytes);

// The path to give writeOutput for an --out FILE: empty for "-" and for the process's own
// standard output, which is written into as it is, whatever it leads to; a path through /dev
// would be opened again and truncate a file the shell appends to.
QString outputPath(const QString& out);

} // namespace led::cli
