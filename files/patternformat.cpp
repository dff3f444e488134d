#include "files/patternformat.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>
#include <variant>

namespace led {

namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kSeparator = u'|';
constexpr const char* kEncoding = "GB18030";

bool splitsRecord(const QString& text) {
    return text.contains(kSeparator) || text.contains(kQuote);
}

// Value of a run of ASCII digits, saturated so that long runs cannot overflow.
int digitValue(QStringView digits) {
    int value = 0;
    for (const QChar c : digits)
        value = std::min(value * 10 + (c.unicode() - u'0'), 1000000);
    return value;
}

qsizetype leadingDigits(QStringView text) {
    qsizetype n = 0;
    while (n < text.size() && text[n] >= u'0' && text[n] <= u'9')
        ++n;
    return n;
}

// The field holds nothing but a whole number.
std::optional<int> wholeNumber(QStringView field) {
    const qsizetype n = leadingDigits(field);
    if (n == 0 || n != field.size())
        return std::nullopt;
    return digitValue(field);
}

// The number at the start of the field, sign included; what follows (the record's line end)
// is ignored.
std::optional<int> leadingNumber(QStringView field) {
    const bool negative = field.startsWith(u'-');
    const QStringView digits = negative ? field.mid(1) : field;
    const qsizetype n = leadingDigits(digits);
    if (n == 0)
        return std::nullopt;
    const int value = digitValue(digits.left(n));
    return negative ? -value : value;
}

constexpr QChar kEuro = u'\u20ac';
constexpr char kEuroByte = '\x80';

bool inRange(unsigned char b, unsigned char low, unsigned char high) {
    return b >= low && b <= high;
}

// Index of a four-byte sequence among all of them.
int fourByteIndex(const unsigned char* p) {
    return (((p[0] - 0x81) * 10 + (p[1] - 0x30)) * 126 + (p[2] - 0x81)) * 10 + (p[3] - 0x30);
}

// Length of the valid GB18030 sequence at p (n bytes left), or 0. Two-byte codes are all
// assigned; four-byte codes only in the ranges for the Basic Multilingual Plane
// (81 30 81 30 to 84 31 A4 39) and the supplementary planes (90 30 81 30 to E3 32 9A 35).
int sequenceLength(const unsigned char* p, qsizetype n) {
    if (p[0] < 0x80)
        return 1;
    if (!inRange(p[0], 0x81, 0xfe) || n < 2)
        return 0;
    if (inRange(p[1], 0x40, 0x7e) || inRange(p[1], 0x80, 0xfe))
        return 2;
    if (!inRange(p[1], 0x30, 0x39) || n < 4 || !inRange(p[2], 0x81, 0xfe) ||
        !inRange(p[3], 0x30, 0x39))
        return 0;
    static const unsigned char bmpEnd[] = {0x84, 0x31, 0xa4, 0x39};
    static const unsigned char supStart[] = {0x90, 0x30, 0x81, 0x30};
    static const unsigned char supEnd[] = {0xe3, 0x32, 0x9a, 0x35};
    const int index = fourByteIndex(p);
    const bool valid = index <= fourByteIndex(bmpEnd) ||
                       (index >= fourByteIndex(supStart) && index <= fourByteIndex(supEnd));
    return valid ? 4 : 0;
}

// The text of the bytes, or the offset of the first invalid byte. A lone 0x80 is the euro
// sign, as older tools wrote it; the decoder would turn it into U+FFFD.
std::variant<QString, qsizetype> decodeText(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    QString text;
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) {
        if (end > runStart)
            text += QStringDecoder(kEncoding).decode(
                QByteArrayView(bytes).sliced(runStart, end - runStart));
    };
    for (qsizetype i = 0; i < n;) {
        if (p[i] == 0x80) {
            flushRun(i);
            text += kEuro;
            runStart = ++i;
            continue;
        }
        const int length = sequenceLength(p + i, n - i);
        if (length == 0)
            return i;
        i += length;
    }
    flushRun(n);
    return text;
}

} // namespace

QString patternRecordText(const PatternRecord& record) {
    QString text;
    text += kQuote;
    text += QString::number(record.preset);
    text += kSeparator;
    text += record.codeText;
    for (const QString& seg : record.segmentTexts) {
        text += kSeparator;
        text += seg;
    }
    text += kSeparator;
    text += QString::number(record.layout);
    text += kQuote;
    text += u"\r\n";
    return text;
}

QByteArray encodePattern(const PatternRecord& record) {
    const QStringList parts = patternRecordText(record).split(kEuro);
    QByteArray bytes;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            bytes += kEuroByte;
        bytes += QStringEncoder(kEncoding).encode(parts[i]);
    }
    return bytes;
}

std::optional<PatternIssue> unstorableSegment(const PatternRecord& record) {
    for (std::size_t i = 0; i < record.segmentTexts.size(); ++i) {
        if (splitsRecord(record.segmentTexts[i]))
            return PatternIssue{PatternError::SegmentSplits, qint64(i + 1)};
    }
    return std::nullopt;
}

std::optional<PatternIssue> unstorableRecord(const PatternRecord& record) {
    if (auto issue = unstorableSegment(record))
        return issue;
    // A lone surrogate has no encoding; the encoder would put a substitute byte in its place.
    for (std::size_t i = 0; i < record.segmentTexts.size(); ++i) {
        if (!QStringView(record.segmentTexts[i]).isValidUtf16())
            return PatternIssue{PatternError::SegmentUnencodable, qint64(i + 1)};
    }
    // The code text comes from the grid, so these only catch a caller's mistake; they still
    // must not produce a file that cannot be read back.
    if (splitsRecord(record.codeText) || !QStringView(record.codeText).isValidUtf16())
        return PatternIssue{PatternError::CodeUnstorable};
    // Any layout value is kept: other tools may write one that is neither 0 nor 1, which the
    // editor reads as row bytes.
    if (record.preset < 0 || record.preset > kMaxPreset)
        return PatternIssue{PatternError::PresetInvalid};
    return std::nullopt;
}

PatternRead decodePattern(const QByteArray& bytes) {
    PatternRead result;
    result.issue.error = PatternError::Malformed;
    if (bytes.size() > kMaxPatternFileBytes) {
        result.issue = {PatternError::TooLarge, bytes.size()};
        return result;
    }

    auto decoded = decodeText(bytes);
    if (const qsizetype* offset = std::get_if<qsizetype>(&decoded)) {
        // Nothing is shown: a later save would write other bytes than the file holds.
        result.issue = {PatternError::NotText, *offset};
        return result;
    }
    result.rawText = std::get<QString>(std::move(decoded));
    result.textRead = true;
    if (!result.rawText.startsWith(kQuote))
        return result;

    QString text = result.rawText;
    text.remove(kQuote);
    const QStringList fields = text.split(kSeparator);
    if (fields.size() < kPatternFieldCount)
        return result;

    const std::optional<int> preset = wholeNumber(fields[0]);
    if (!preset || *preset > kMaxPreset)
        return result;
    const std::optional<int> layout = leadingNumber(fields[10]);
    if (!layout)
        return result;

    result.record.preset = *preset;
    result.record.codeText = fields[1];
    for (std::size_t i = 0; i < result.record.segmentTexts.size(); ++i)
        result.record.segmentTexts[i] = fields[2 + int(i)];
    result.record.layout = *layout;
    result.ok = true;
    result.issue = {};
    return result;
}

} // namespace led
