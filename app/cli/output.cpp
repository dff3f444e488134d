#include "app/cli/output.h"
#include "app/cli/exitcodes.h"
#include "app/cli/inputfile.h"
#include "app/cli/report.h"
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

int writeResult(const QString& path, const QByteArray& bytes) {
    QString error;
    return writeOutput(path, bytes, &error) ? kExitOk : failedWith(error);
}

QString outputPath(const QString& out) {
    if (out == QLatin1String("-") || out == QLatin1String("/dev/stdout") ||
        out == QLatin1String("/dev/fd/1") || out == QLatin1String("/proc/self/fd/1"))
        return {};
    return out;
}

} // namespace led::cli
