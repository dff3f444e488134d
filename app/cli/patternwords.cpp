#include "app/cli/patternwords.h"
#include "app/cli/inputfile.h"

namespace led::cli {

QString patternIssueText(const QString& path, const PatternIssue& issue) {
    const QString name = inputName(path);
    const auto cannotRead = [&name](const QString& why) {
        return QStringLiteral("cannot read pattern file %1: %2").arg(name, why);
    };
    const auto cannotSave = [&name](const QString& why) {
        return QStringLiteral("cannot save pattern file %1: %2").arg(name, why);
    };
    switch (issue.error) {
    case PatternError::None:
        break;
    case PatternError::CannotOpen:
        return QStringLiteral("cannot open pattern file %1: %2").arg(name, issue.systemSays);
    case PatternError::CannotRead:
        return cannotRead(issue.systemSays);
    case PatternError::TooLarge:
        return QStringLiteral("pattern file %1 is %2; the limit is %3 bytes")
            .arg(name, issue.figure < 0
                           ? QStringLiteral("more than %1 bytes").arg(kMaxPatternFileBytes)
                           : QStringLiteral("%1 bytes").arg(issue.figure))
            .arg(kMaxPatternFileBytes);
    case PatternError::Malformed:
        return cannotRead(QStringLiteral("not a pattern file, or it is damaged"));
    case PatternError::NotText:
        return cannotRead(
            QStringLiteral("the bytes at offset %1 are not GBK text").arg(issue.figure));
    case PatternError::SegmentSplits:
        return cannotSave(QStringLiteral("the text of segment %1 holds \"|\" or a double quote")
                              .arg(issue.figure));
    case PatternError::SegmentUnencodable:
        return cannotSave(
            QStringLiteral("the text of segment %1 holds a character that cannot be stored")
                .arg(issue.figure));
    case PatternError::CodeUnstorable:
        return cannotSave(QStringLiteral("the code holds a character that cannot be stored"));
    case PatternError::PresetInvalid:
        return cannotSave(QStringLiteral("the grid size is not valid"));
    case PatternError::RecordTooLong:
        return cannotSave(QStringLiteral("the texts make the file larger than 4 MiB"));
    case PatternError::CannotSave:
        return cannotSave(issue.systemSays);
    }
    return QString();
}

} // namespace led::cli
