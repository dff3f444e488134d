#include "app/cli/output.h"
#include "app/cli/inputfile.h"
#include "files/rawpath.h"
#include "files/safewrite.h"
#include <QFile>
#include <cstdio>

namespace led::cli {

bool writeOutput(const QString& path, const QByteArray& bytes, QString* error) {
    if (path.isEmpty()) {
        if (standardOutputClosed()) {
            *error = QStringLiteral("cannot write to standard output: standard output is closed");
            return false;
        }
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
            !out.flush()) {
            *error = QStringLiteral("cannot write to standard output: %1").arg(out.errorString());
            return false;
        }
        return true;
    }
    const WriteOutcome written = writeFileSafely(path, bytes);
    if (!written.ok) {
        *error = QStringLiteral("cannot write %1: %2").arg(readablePath(path), written.reason);
        return false;
    }
    return true;
}

} // namespace led::cli
