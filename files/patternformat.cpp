#include "files/patternformat.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>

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

} // namespace

QString patternRecordText(const PatternRecord& record) {
    QString text;
    text += kQuote;
    text += QString::number(record.sizeindex);
    text += kSeparator;
    text += record.codeText;
    for (const QString& seg : record.segtext) {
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
    QStringEncoder encoder(kEncoding);
    return encoder.encode(patternRecordText(record));
}

std::optional<QString> unstorableSegmentMessage(const PatternRecord& record) {
    for (std::size_t i = 0; i < record.segtext.size(); ++i) {
        if (splitsRecord(record.segtext[i]))
            return QStringLiteral("段%1的文字含有“|”或双引号，无法保存到文件，请先修改。")
                .arg(i + 1);
    }
    return std::nullopt;
}

std::optional<QString> unstorableRecordMessage(const PatternRecord& record) {
    if (auto message = unstorableSegmentMessage(record))
        return message;
    // A lone surrogate has no encoding; the encoder would put a substitute byte in its place.
    for (std::size_t i = 0; i < record.segtext.size(); ++i) {
        if (!QStringView(record.segtext[i]).isValidUtf16())
            return QStringLiteral("段%1的文字含有无法保存的字符，请先修改。").arg(i + 1);
    }
    // The code text comes from the grid, so these only catch a caller's mistake; they still
    // must not produce a file that cannot be read back.
    if (splitsRecord(record.codeText) || !QStringView(record.codeText).isValidUtf16())
        return QStringLiteral("代码中含有无法保存的字符，无法保存到文件。");
    // Any layout value is kept: other tools may write one that is neither 0 nor 1, which the
    // editor reads as row bytes.
    if (record.sizeindex < 0 || record.sizeindex > kMaxSizeIndex)
        return QStringLiteral("点阵尺寸无效，无法保存到文件。");
    return std::nullopt;
}

PatternRead decodePattern(const QByteArray& bytes) {
    PatternRead result;
    result.error = QString::fromUtf16(kFormatMessage);
    if (bytes.size() > kMaxPatternFileBytes)
        return result;

    QStringDecoder decoder(kEncoding);
    result.rawText = decoder.decode(bytes);
    result.textRead = true;
    if (!result.rawText.startsWith(kQuote))
        return result;

    QString text = result.rawText;
    text.remove(kQuote);
    const QStringList fields = text.split(kSeparator);
    if (fields.size() < kPatternFieldCount)
        return result;

    const std::optional<int> sizeindex = wholeNumber(fields[0]);
    if (!sizeindex || *sizeindex > kMaxSizeIndex)
        return result;
    const std::optional<int> layout = leadingNumber(fields[10]);
    if (!layout)
        return result;

    result.record.sizeindex = *sizeindex;
    result.record.codeText = fields[1];
    for (std::size_t i = 0; i < result.record.segtext.size(); ++i)
        result.record.segtext[i] = fields[2 + int(i)];
    result.record.layout = *layout;
    result.ok = true;
    result.error.clear();
    return result;
}

} // namespace led
