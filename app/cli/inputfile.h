#pragma once
// Reading an input file of leddot-cli whole, "-" being standard input, with English reasons.
#include <QByteArray>
#include <QString>

namespace led::cli {

// Puts /dev/null on each of the standard streams (0, 1, 2) that the program was started without,
// and remembers which they were. Call first thing in main.
void reserveClosedStandardStreams();
bool standardInputClosed();
bool standardOutputClosed();

// The name an input goes by in messages: the path, or "standard input" for "-".
QString inputName(const QString& path);

// Reads path ("-": standard input) up to limit bytes. A larger file, or a pipe or device that
// gives more, is refused without reading the rest. On failure returns false and sets *error to
// "cannot <verb> <what> <name>: <reason>" or "<what> <name> is ...; the limit is ... bytes".
bool readInput(const QString& path, qint64 limit, const QString& what, QByteArray* bytes,
               QString* error, const QString& verb = QStringLiteral("read"));

} // namespace led::cli
