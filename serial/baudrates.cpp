#include "serial/baudrates.h"

#include <algorithm>

namespace led::serial {

std::optional<qint32> parseBaudRate(const QString& baudText) {
    const QString t = baudText.trimmed();
    // toInt() alone would also take a sign or spaces inside; the box wants bare digits 0-9,
    // ten at most.
    if (t.isEmpty() || t.size() > 10)
        return std::nullopt;
    if (!std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok || v < kMinBaudRate || v > kMaxBaudRate)
        return std::nullopt;
    return static_cast<qint32>(v);
}

qint64 lineTimeMs(qint64 bytes, qint32 baud) {
    const qint64 bits = bytes * 10 * 1000;
    const qint64 b = std::max<qint32>(baud, 1);
    return (bits + b - 1) / b;
}

} // namespace led::serial
