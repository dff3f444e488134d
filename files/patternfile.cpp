#include "files/patternfile.h"
#include "files/safewrite.h"

#include <QDir>
#include <QFile>

namespace led {

namespace {

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

PatternRead readPatternFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        PatternRead result;
        result.error =
            QStringLiteral("无法打开文件 %1：%2").arg(shownPath(path), file.errorString());
        return result;
    }
    // Refuse a plainly too large file without reading it; pipes and devices report no size,
    // so reading also stops one byte past the limit.
    if (file.size() > kMaxPatternFileBytes) {
        PatternRead result;
        result.error = tooLargeMessage(file.size());
        return result;
    }
    QByteArray bytes;
    while (bytes.size() <= kMaxPatternFileBytes) {
        const QByteArray chunk = file.read(kMaxPatternFileBytes + 1 - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (file.error() != QFileDevice::NoError) {
        PatternRead result;
        result.error =
            QStringLiteral("无法读取文件 %1：%2").arg(shownPath(path), file.errorString());
        return result;
    }
    if (bytes.size() > kMaxPatternFileBytes) {
        PatternRead result;
        result.error = tooLargeMessage(-1);
        return result;
    }
    return decodePattern(bytes);
}

bool writePatternFile(const QString& path, const PatternRecord& record, QString* error) {
    const auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (const auto message = unstorableRecordMessage(record))
        return fail(*message);
    const QByteArray bytes = encodePattern(record);
    if (bytes.size() > kMaxPatternFileBytes)
        return fail(QStringLiteral("文字太长，文件超过 4 MiB，无法保存。"));

    const WriteOutcome written = writeFileSafely(path, bytes);
    if (!written.ok)
        return fail(QStringLiteral("无法保存文件 %1：%2").arg(shownPath(path), written.reason));
    if (error)
        error->clear();
    return true;
}

} // namespace led
