#pragma once
// File names are bytes. A name that is not UTF-8 (a GBK name on a UTF-8 system, say) is kept
// byte for byte: each byte that is no part of a UTF-8 character stands in the QString as a
// lone low surrogate U+DC80..U+DCFF, which no decoded text holds, and goes back to its byte.
#include <QByteArray>
#include <QString>

namespace led {

// The name of a file from its bytes (a command-line argument, a directory entry).
QString pathFromBytes(const QByteArray& bytes);

// The bytes to give the system for a name: its UTF-8, with the kept bytes put back. For a name
// without kept bytes the same as QFile::encodeName.
QByteArray bytesOfPath(const QString& path);

// Whether the name holds bytes that are not UTF-8.
bool hasRawBytes(const QString& path);

// The name for a message: kept bytes shown as \xNN, the rest as it is.
QString readablePath(const QString& path);

} // namespace led
