#include "app/cli/output.h"
#include "app/cli/exitcodes.h"
#include "app/cli/inputfile.h"
#include "app/cli/report.h"
#include "files/rawpath.h"
#include <QFile>
#include <cstdio>

namespace led::cli {

namespace {

QString cannotWriteFile(const QString& path, const QString& reason) {
    return QStringLiteral("cannot write %1: %2").arg(readablePath(path), reason);
}

// Standard output, as it is; false with the reason when it is closed or a write fails.
bool writeStandardOutput(QByteArrayView bytes, QString* error) {
    if (standardOutputClosed()) {
        *error = QStringLiteral("cannot write to standard output: standard output is closed");
        return false;
    }
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) ||
        out.write(bytes.data(), bytes.size()) != bytes.size() || !out.flush()) {
        *error = QStringLiteral("cannot write to standard output: %1").arg(out.errorString());
        return false;
    }
    return true;
}

} // namespace

OutputStream::OutputStream(const QString& path) : m_path(path) {
    if (path.isEmpty()) {
        if (standardOutputClosed())
            m_error = QStringLiteral("cannot write to standard output: standard output is closed");
        return;
    }
    m_file.emplace(path);
    if (!m_file->ok())
        m_error = cannotWriteFile(path, m_file->finish().reason);
}

bool OutputStream::write(QByteArrayView bytes) {
    if (!ok())
        return false;
    if (!m_file)
        return writeStandardOutput(bytes, &m_error);
    if (m_file->write(bytes))
        return true;
    m_error = cannotWriteFile(m_path, m_file->finish().reason);
    return false;
}

int OutputStream::finish() {
    if (ok() && m_file) {
        const WriteOutcome written = m_file->finish();
        if (!written.ok)
            m_error = cannotWriteFile(m_path, written.reason);
    }
    return ok() ? kExitOk : failedWith(m_error);
}

bool writeOutput(const QString& path, const QByteArray& bytes, QString* error) {
    if (path.isEmpty())
        return writeStandardOutput(bytes, error);
    const WriteOutcome written = writeFileSafely(path, bytes);
    if (!written.ok) {
        *error = cannotWriteFile(path, written.reason);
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
