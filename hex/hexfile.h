#pragma once
// Writing a firmware HEX file.
#include <QByteArray>
#include <QString>

namespace led {

// Why a HEX file was not written: a code with the path and the system's reason. The window
// words it (ui/firmwarewords.*).
enum class HexWriteError {
    None,
    NoName,      // no file name given
    CannotWrite, // the system refused; systemSays is why
};

struct HexWriteIssue {
    HexWriteError error = HexWriteError::None;
    QString path;
    QString systemSays;
};

// Creates or replaces the file at path with text followed by one CR LF, as
// writeFileSafely does: on failure an existing file stays as it was, nothing is
// left half written, a device or FIFO is written into rather than replaced, and *issue (when
// given) says why. Returns true when the file was written.
bool writeHexFile(const QString& path, const QString& text, HexWriteIssue* issue);

// The bytes of a HEX file: the text of its records and one CR LF.
QByteArray hexFileBytes(const QString& text);

} // namespace led
