#include "files/patternfile.h"
#include "files/safewrite.h"

#include <QFile>

#include <utility>

namespace led {

namespace {

PatternRead failedRead(PatternIssue issue) {
    PatternRead result;
    result.issue = std::move(issue);
    return result;
}

} // namespace

PatternRead readPatternFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failedRead({PatternError::CannotOpen, -1, path, file.errorString()});
    // Refuse a plainly too large file without reading it; pipes and devices report no size,
    // so reading also stops one byte past the limit.
    if (file.size() > kMaxPatternFileBytes)
        return failedRead({PatternError::TooLarge, file.size(), path});
    QByteArray bytes;
    while (bytes.size() <= kMaxPatternFileBytes) {
        const QByteArray chunk = file.read(kMaxPatternFileBytes + 1 - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (file.error() != QFileDevice::NoError)
        return failedRead({PatternError::CannotRead, -1, path, file.errorString()});
    if (bytes.size() > kMaxPatternFileBytes)
        return failedRead({PatternError::TooLarge, -1, path});
    return decodePattern(bytes);
}

bool writePatternFile(const QString& path, const PatternRecord& record, PatternIssue* issue) {
    const auto fail = [issue, &path](PatternIssue why) {
        if (issue) {
            *issue = std::move(why);
            issue->path = path;
        }
        return false;
    };
    if (const auto unstorable = unstorableRecord(record))
        return fail(*unstorable);
    const QByteArray bytes = encodePattern(record);
    if (bytes.size() > kMaxPatternFileBytes)
        return fail({PatternError::RecordTooLong, bytes.size()});

    const WriteOutcome written = writeFileSafely(path, bytes);
    if (!written.ok)
        return fail({PatternError::CannotSave, -1, path, written.reason});
    if (issue)
        *issue = {};
    return true;
}

} // namespace led
