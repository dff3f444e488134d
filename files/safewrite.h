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
// full disk or a file-size limit leaves the old file as it was. The new file takes the old
// one's owner, group and mode. Where it cannot replace the old one as it was (the folder lets
// no file be made or renamed, the owner or group cannot be given, the file has more than one
// name), the bytes are written into the existing file, after the room for them is taken, so
// it keeps its owner, group, mode and links. A symbolic link stays; its target is written.
// A device node or a FIFO is written into directly, as the shell's ">" does, so "/dev/null"
// and "/dev/stdout" work and the node itself is never replaced. A directory is refused, and
// so is a file the user may not write. path may hold bytes that are not UTF-8 (rawpath.h).
WriteOutcome writeFileSafely(const QString& path, const QByteArray& bytes);

} // namespace led
