#include "hex/hexfile.h"
#include "files/safewrite.h"

namespace led {

bool writeHexFile(const QString& path, const QString& text, HexWriteIssue* issue) {
    auto fail = [&](HexWriteError error, const QString& reason) {
        if (issue)
            *issue = HexWriteIssue{error, path, reason};
        return false;
    };
    if (path.isEmpty())
        return fail(HexWriteError::NoName, QString());
    const WriteOutcome written = writeFileSafely(path, hexFileBytes(text));
    if (!written.ok)
        return fail(HexWriteError::CannotWrite, written.reason);
    if (issue)
        *issue = HexWriteIssue{HexWriteError::None, path, QString()};
    return true;
}

QByteArray hexFileBytes(const QString& text) {
    return text.toLatin1() + "\r\n";
}

} // namespace led
