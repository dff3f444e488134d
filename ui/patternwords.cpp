#include "ui/patternwords.h"

#include <QDir>

namespace led {

QString patternIssueText(const PatternIssue& issue) {
    const QString path = QDir::toNativeSeparators(issue.path);
    const QString malformed = QStringLiteral("文件格式不对或者文件已经损坏！");
    switch (issue.error) {
    case PatternError::None:
        break;
    case PatternError::CannotOpen:
        return QStringLiteral("无法打开文件 %1：%2").arg(path, issue.systemSays);
    case PatternError::CannotRead:
        return QStringLiteral("无法读取文件 %1：%2").arg(path, issue.systemSays);
    case PatternError::TooLarge: {
        const QString limit = QStringLiteral("%1 字节（4 MiB）").arg(kMaxPatternFileBytes);
        if (issue.figure < 0)
            return QStringLiteral("文件超过 %1，不是图案文件，无法打开。").arg(limit);
        return QStringLiteral("文件有 %1 字节，超过 %2，不是图案文件，无法打开。")
            .arg(issue.figure)
            .arg(limit);
    }
    case PatternError::Malformed:
        return malformed;
    case PatternError::NotText:
        return malformed +
               QStringLiteral("\r\r偏移 %1 字节处（从 0 数起）的内容不是有效的文字编码。")
                   .arg(issue.figure);
    case PatternError::SegmentSplits:
        return QStringLiteral("段%1的文字含有“|”或双引号，无法保存到文件，请先修改。")
            .arg(issue.figure);
    case PatternError::SegmentUnencodable:
        return QStringLiteral("段%1的文字含有无法保存的字符，请先修改。").arg(issue.figure);
    case PatternError::CodeUnstorable:
        return QStringLiteral("代码中含有无法保存的字符，无法保存到文件。");
    case PatternError::PresetInvalid:
        return QStringLiteral("点阵尺寸无效，无法保存到文件。");
    case PatternError::RecordTooLong:
        return QStringLiteral("文字太长，文件超过 4 MiB，无法保存。");
    case PatternError::CannotSave:
        return QStringLiteral("无法保存文件 %1：%2").arg(path, issue.systemSays);
    }
    return QString();
}

} // namespace led
