#pragma once
// Export options of the code text for boards and firmware other than ours. They change only
// what the code box, the clipboard and the command line's code output show: the code hex
// string, and with it the serial frames and the firmware files, always keep the bytes that
// our displays need.
#include "codegen/arrayname.h"
#include <QByteArray>
#include <QString>

namespace led {

struct CodeFormat {
    bool lsbFirst = false;                     // first dot of a byte in its least significant bit
    bool inverted = false;                     // every bit flipped: lit dots are 0
    QString arrayName = QStringLiteral("tab"); // name of the C51 table
    bool sdccKeyword = false;                  // "__code" instead of Keil's "code"
    int bytesPerLine = 8;                      // items per db line or C51 table line

    static constexpr int kMaxBytesPerLine = 64;
    bool operator==(const CodeFormat&) const = default;
    bool isDefault() const { return *this == CodeFormat{}; }
};

// The display bytes (code hex string) as they are written out under the options.
QByteArray exportBytes(const QString& hex, const CodeFormat& f);
// The reverse: bytes written under the options back to the display bytes.
QByteArray displayBytes(const QByteArray& exported, const CodeFormat& f);
// The dots of a table written under the options: '0'/'1' per bit of the display bytes.
QString tableBits(const QByteArray& exported, const CodeFormat& f);

// The code text of a code hex string: "db" lines of bytesPerLine items.
QString formattedCodeText(const QString& hex, const CodeFormat& f);
// The C51 table of the bytes that a code text shows, named and laid out by the options.
// A text that already is a table, or holds no bytes, is returned unchanged.
QString formattedC51(const QString& codeText, const CodeFormat& f);

// The lower-case hex digits of bytes, and the bytes of hex digits.
QString hexOfBytes(const QByteArray& bytes);
QByteArray bytesOfHex(const QString& hex);
// '0'/'1' per bit, most significant first.
QString bitsOfBytes(const QByteArray& bytes);

} // namespace led
