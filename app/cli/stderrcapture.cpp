#include "app/cli/stderrcapture.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace led::cli {

StderrCapture::StderrCapture() {
    std::fflush(stderr);
    // A file rather than a pipe: however much is written, no writer ever waits for a reader.
    char name[] = "/tmp/leddot-cli-stderr-XXXXXX";
    file_ = ::mkostemp(name, O_CLOEXEC);
    if (file_ < 0)
        return;
    ::unlink(name);
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved_ < 0 || ::dup2(file_, STDERR_FILENO) < 0) {
        if (saved_ >= 0)
            ::close(saved_);
        ::close(file_);
        saved_ = file_ = -1;
    }
}

StderrCapture::~StderrCapture() {
    finish();
}

QString StderrCapture::finish() {
    if (file_ < 0)
        return QString();
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    QByteArray text;
    char buffer[4096];
    ssize_t n;
    ::lseek(file_, 0, SEEK_SET);
    while (text.size() < 65536 && (n = ::read(file_, buffer, sizeof buffer)) > 0)
        text.append(buffer, n);
    ::close(file_);
    saved_ = file_ = -1;
    return QString::fromLocal8Bit(text);
}

QString firstComplaint(const QString& captured) {
    for (QString line : captured.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        line = line.trimmed();
        for (const char* prefix : {"libpng error: ", "libpng warning: "})
            if (line.startsWith(QLatin1String(prefix)))
                return line.mid(qsizetype(std::strlen(prefix)));
        if (!line.isEmpty())
            return line;
    }
    return QString();
}

} // namespace led::cli
