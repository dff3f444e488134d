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

// Why a pattern file was not read or written: a code and its figures. The window words it in
// Chinese (ui/patternwords.*), the command line in English (app/cli/patternwords.*).
enum class PatternError {
    None,
    CannotOpen,         // path, systemSays
    CannotRead,         // path, systemSays
    TooLarge,           // figure: the file's bytes, or -1 when they are not known
    Malformed,          // not a pattern record, or a damaged one
    NotText,            // figure: offset of the first byte that is not valid text
    SegmentSplits,      // figure: the segment (1..8) whose text holds "|" or a double quote
    SegmentUnencodable, // figure: the segment (1..8) whose text holds a lone surrogate
    CodeUnstorable,     // the code text would split the record or cannot be encoded
    PresetInvalid,      // the size preset is out of range
    RecordTooLong,      // the record is larger than kMaxPatternFileBytes
    CannotSave,         // path, systemSays
};

struct PatternIssue {
    PatternError error = PatternError::None;
    qint64 figure = -1;
    QString path;       // the file, as given
    QString systemSays; // the system's reason
    bool operator==(const PatternIssue&) const = default;
};

// Outcome of reading a pattern. On failure the editor keeps its state; rawText holds the
// decoded file (when textRead) so the window can show it in the code box.
struct PatternRead {
    bool ok = false;
    bool textRead = false;
    QString rawText;
    PatternRecord record;
    PatternIssue issue;
};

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

// The first segment whose text cannot be stored ("|" or a double quote would split or cut
// the record: SegmentSplits), or nullopt.
std::optional<PatternIssue> unstorableSegment(const PatternRecord& record);

// Everything that would make a written file unreadable or different when read back:
// the segment check above, then unencodable text (lone surrogates), the code text, and the
// preset range.
std::optional<PatternIssue> unstorableRecord(const PatternRecord& record);

// Decodes GB18030 bytes (0x80 read as the euro sign) and parses the record; rejects malformed
// records (Malformed), bytes that are not valid text (NotText with the offset of the first of
// them; nothing read), and more than kMaxPatternFileBytes (TooLarge).
PatternRead decodePattern(const QByteArray& bytes);

} // namespace led
