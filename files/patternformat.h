#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace led {

// One pattern file: a quoted record of 11 "|"-separated fields followed by CR LF.
// Fields: size preset, code text (with its CR LF line breaks), segment texts 1 to 8, layout.
struct PatternRecord {
    int preset = 7;
    QString codeText;
    std::array<QString, 8> segmentTexts;
    // The layout field as the file holds it: 0 column bytes, 1 row bytes. Other tools may write
    // other values, which are kept and written back as they were.
    int layout = 0;

    bool operator==(const PatternRecord&) const = default;
};

// Outcome of reading a pattern. On failure the editor keeps its state; rawText holds the
// decoded file (when textRead) so the window can show it in the code box.
struct PatternRead {
    bool ok = false;
    bool textRead = false;
    QString rawText;
    PatternRecord record;
    QString error;
    // Offset of the first byte that is not valid text, or -1.
    qint64 badByteOffset = -1;
};

inline constexpr const char16_t* kFormatMessage = u"文件格式不对或者文件已经损坏！";

inline constexpr int kPatternFieldCount = 11;
inline constexpr int kMaxPreset = 11;
// Far above any real pattern (the largest code text is under 3,000 characters); keeps a
// wrongly chosen huge file from being loaded into the code box.
inline constexpr qint64 kMaxPatternFileBytes = 4 * 1024 * 1024;

// The quoted record followed by CR LF, as text.
QString patternRecordText(const PatternRecord& record);

// The record text in GB18030, which writes every GBK character as the same bytes; the euro
// sign is the single byte 0x80, as code page 936 writes it.
QByteArray encodePattern(const PatternRecord& record);

// The message for a file larger than kMaxPatternFileBytes; size < 0 when it is not known.
QString tooLargeMessage(qint64 size);

// The message for the first segment whose text cannot be stored ("|" or a double quote
// would split or cut the record), or nullopt.
std::optional<QString> unstorableSegmentMessage(const PatternRecord& record);

// Everything that would make a written file unreadable or different when read back:
// the segment check above, then unencodable text (lone surrogates), the code text, and the
// preset and layout ranges.
std::optional<QString> unstorableRecordMessage(const PatternRecord& record);

// Decodes GB18030 bytes (0x80 read as the euro sign) and parses the record; rejects malformed
// records with kFormatMessage, bytes that are not valid text with kFormatMessage and the offset
// of the first of them (nothing read), and more than kMaxPatternFileBytes with
// tooLargeMessage().
PatternRead decodePattern(const QByteArray& bytes);

} // namespace led
