#include "hex/hexrecord.h"

#include <cctype>

namespace led {

namespace {
QString upperHex(int value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}
} // namespace

QString hexChecksum(const QByteArray& recordBytes) {
    unsigned sum = 0;
    for (char c : recordBytes)
        sum += static_cast<unsigned char>(c);
    const unsigned cs = (256 - (sum % 256)) % 256;
    return upperHex(static_cast<int>(cs), 2);
}

QString hexRecordLine(int address, int type, const QString& dataDigits) {
    const QString text = upperHex(static_cast<int>(dataDigits.size() / 2) & 0xFF, 2) +
                         upperHex(address & 0xFFFF, 4) + upperHex(type & 0xFF, 2) + dataDigits;
    return QLatin1Char(':') + text + hexChecksum(QByteArray::fromHex(text.toLatin1()));
}

bool hexLineValid(const QString& line) {
    if (line.size() < 11 || line[0] != QLatin1Char(':') || (line.size() - 1) % 2 != 0)
        return false;
    for (qsizetype i = 1; i < line.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(line[i].toLatin1())))
            return false;
    const QByteArray bytes = QByteArray::fromHex(line.mid(1).toLatin1());
    if (bytes.size() != static_cast<unsigned char>(bytes[0]) + 5)
        return false;
    unsigned sum = 0;
    for (char c : bytes)
        sum += static_cast<unsigned char>(c);
    return sum % 256 == 0;
}

} // namespace led
