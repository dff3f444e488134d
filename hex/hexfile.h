#pragma once
// Writing a firmware HEX file.
#include <QByteArray>
#include <QString>

namespace led {

// Creates or replaces the file at path with text followed by one CR LF, as
// writeFileSafely does: on failure an existing file stays as it was, nothing is
// left half written, a device or FIFO is written into rather than replaced, and *error (when given)
// gets a Simplified Chinese message naming the path and the reason. Returns true when the file was
// written.
bool writeHexFile(const QString& path, const QString& text, QString* error);

// The bytes of a HEX file: the text of its records and one CR LF.
QByteArray hexFileBytes(const QString& text);

} // namespace led
