#pragma once
// Temporary files that an interruption must not leave behind, and writes that a file-size limit
// must not end silently.
#include <QByteArray>

namespace led {

// Sets, once per process, handlers for SIGINT, SIGTERM and SIGHUP that remove every temporary
// file still listed and then end the process as the signal would have (only where the program
// has no handler of its own and does not ignore the signal), and ignores SIGXFSZ, so that a
// write past the file-size limit fails with EFBIG and is reported instead of killing the process.
void handleWriteSignals();

// Makes a file from the template ("...XXXXXX", filled in) as mkostemp does and lists it, the
// signals held off in between. The descriptor, or -1 with errno set; *slot is -1 when the list
// was full (the file is then made but not listed).
int makeListedTemp(QByteArray* templ, int* slot);
// Renames the listed file to target and takes it off the list, the signals held off in
// between, so that an interruption finds either the temporary name or none. 0 or the errno of
// the failed rename, the file then still listed.
int renameListedTemp(int slot, const QByteArray& temp, const QByteArray& target);
// Removes the listed file and takes it off the list.
void removeListedTemp(int slot, const QByteArray& temp);

} // namespace led
