#pragma once
// Where a command's text goes: standard output, or a file that is replaced only when complete.
#include "files/safewrite.h"
#include <QByteArray>
#include <QString>
#include <optional>

namespace led::cli {

// Writes bytes to path (standard output when empty). Returns false and sets *error on failure;
// an existing file is then left as it was.
bool writeOutput(const QString& path, const QByteArray& bytes, QString* error);

// writeOutput as a command's last step: its exit status, the failure reported.
int writeResult(const QString& path, const QByteArray& bytes);

// An output written piece by piece, so that a long one is never held whole: to standard output
// as it comes, or to a file that is replaced only when complete (SafeFileWriter). The file is
// opened at once, so that a refusal comes before any work.
class OutputStream {
  public:
    explicit OutputStream(const QString& path); // empty: standard output
    // False once anything failed; the pieces after it are dropped.
    bool ok() const { return m_error.isEmpty(); }
    bool write(QByteArrayView bytes);
    // As a command's last step: its exit status, the failure reported. An output not finished
    // leaves an existing file as it was.
    int finish();

  private:
    QString m_path;
    std::optional<SafeFileWriter> m_file;
    QString m_error;
};

// The path to give writeOutput for an --out FILE: empty for "-" and for the process's own
// standard output, which is written into as it is, whatever it leads to; a path through /dev
// would be opened again and truncate a file the shell appends to.
QString outputPath(const QString& out);

} // namespace led::cli
