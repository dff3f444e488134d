#pragma once
// Writing a file so that a failed or interrupted write never costs the old one.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct stat;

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
// The new file is made beside the old one as "name.XXXXXX"; SIGINT, SIGTERM and SIGHUP remove
// it before the process ends (tempguard.h), SIGKILL or a crash leave it.
WriteOutcome writeFileSafely(const QString& path, const QByteArray& bytes);

// The same, with the bytes given piece by piece, so that a large output need not be held whole.
// The file is opened at once, so a refusal comes before any work; pieces go to the new file (or,
// for a file written in place, to an unnamed one) as they come, and the old file is touched
// only by finish(). A writer given up without finish() leaves the old file as it was.
class SafeFileWriter {
  public:
    explicit SafeFileWriter(const QString& path);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // False once anything failed; finish() then gives the reason.
    bool ok() const { return m_mode != Mode::Failed; }
    bool write(QByteArrayView bytes);
    WriteOutcome finish();

  private:
    enum class Mode { Failed, Direct, Replace, InPlace, Done };
    bool flush();
    void fail(int error);
    void startReplace(const struct stat* old);
    void startInPlace();

    Mode m_mode = Mode::Failed;
    QByteArray m_path;     // the file written, through any symbolic link
    QByteArray m_temp;     // Replace: the new file beside it
    int m_slot = -1;       // Replace: its place on the list of files an interruption removes
    int m_fd = -1;         // Direct: the file; Replace: the new file; InPlace: the unnamed one
    bool m_hasOld = false; // Replace: an old file is there, to be written in place if need be
    qint64 m_written = 0;
    QByteArray m_buffer;
    WriteOutcome m_outcome;
};

} // namespace led
