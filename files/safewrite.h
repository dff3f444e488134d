#pragma once
// Writing a whole file so that a failed write never costs the old one.
#include <QByteArray>
#include <QString>

namespace led {

struct WriteOutcome {
    bool ok = false;
    // The system's reason when !ok ("No space left on device", "Is a directory" ...), in the
    // user's language as the C library gives it.
    QString reason;
};

// A regular file (or a new one) is replaced only once every byte is written and flushed: a
// full disk or a file-size limit leaves the old file as it was. A device node or a FIFO is
// written into directly, as the shell's ">" does, so "/dev/null" and "/dev/stdout" work and
// the node itself is never replaced. A directory is refused.
WriteOutcome writeFileSafely(const QString& path, const QByteArray& bytes);

} // namespace led
