#include "codegen/tablefile.h"

#include <QStringDecoder>

#include <cctype>

namespace led {

namespace {

// Bytes that no text editor writes: the C0 controls but tab, line ends, form feed and DOS's
// end-of-file mark, and DEL.
bool isControl(unsigned char b) {
    return (b < 0x20 && b != '\t' && b != '\n' && b != '\v' && b != '\f' && b != '\r' &&
            b != 0x1a) ||
           b == 0x7f;
}

// One word of ASCII letters and digits, without a space, a line end or a sign of C or
// assembly around it, that is no number either ("UUUU", the bytes 55h): no one wrote that as
// text, while "0x55" and "00ff10aa" are numbers and hex strings typed by hand. A word longer
// than an 8051's code memory is no table's bytes either.
bool isBareWord(const QByteArray& bytes) {
    constexpr qsizetype kCodeMemory = 65536;
    if (bytes.isEmpty() || bytes.size() > kCodeMemory)
        return false;
    bool hexOnly = true, decimal = false;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (!std::isalnum(b) && b != '_')
            return false;
        hexOnly = hexOnly && std::isxdigit(b);
        decimal = decimal || std::isdigit(b);
    }
    const bool number =
        std::isdigit(static_cast<unsigned char>(bytes.front())) || (hexOnly && decimal);
    return !number;
}

} // namespace

std::optional<QString> tableFileText(const QByteArray& bytes) {
    qsizetype high = 0;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (isControl(b))
            return std::nullopt;
        high += b >= 0x80;
    }
    if (isBareWord(bytes))
        return std::nullopt;
    auto utf8 = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xfeff)))
            text.remove(0, 1);
        return text;
    }
    QStringDecoder gb("GB18030", QStringConverter::Flag::Stateless);
    text = gb(bytes);
    if (gb.isValid() && !gb.hasError())
        return text;
    // A text with a stray byte of another code page in a comment is still a text; bytes that
    // are mostly outside ASCII and no text in either encoding are a table's own bytes.
    if (gb.isValid() && high * 20 < bytes.size())
        return text;
    return std::nullopt;
}

TableRead readTableFile(const QByteArray& bytes, const QString& array, bool raw) {
    const std::optional<QString> text = raw ? std::nullopt : tableFileText(bytes);
    if (text)
        return readTable(*text, array);
    TableRead r;
    r.binary = true;
    if (!array.isEmpty() && array != QLatin1String("1")) {
        r.error = TableError::NoSuchArray;
        r.item = array;
        return r;
    }
    if (bytes.isEmpty()) {
        r.error = TableError::Empty;
        return r;
    }
    Table t;
    t.line = 0;
    t.bytes = bytes;
    r.tables.append(t);
    r.chosen = 0;
    r.bytes = bytes;
    return r;
}

} // namespace led
