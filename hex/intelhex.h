#pragma once
// Intel HEX firmware writer.
//
// A firmware file is the built-in template of one of the display kinds
// (hex/templates/kindN.hex, compiled in as Qt resources), for kinds 2 and 3 a
// length record at 0x024E, the display data as 16-byte records from 0x0280,
// and the end record ":00000001FF". Lines end with CR LF. Kind 4, the strip
// that receives its segments over the serial line, has room for more code:
// its length record (the data bytes) is at 0x07FE and its data, the
// content it starts with on a new memory chip, from 0x0800.
#include "hex/hexrecord.h"

#include "core/firmwarekind.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace led {

// First address of the display data.
constexpr int kHexDataAddress = 0x0280;
// The last data record must start at 0xFFF0 or lower: 4,056 records.
constexpr int kHexMaxDataRecords = (0xFFF0 - kHexDataAddress) / 16 + 1;
// Display data bytes that fit. The writer always gives n / 16 + 1 records (a
// multiple of 16 gets a last record of zeros), so 4,056 records hold at most
// 4,056 * 16 - 1 = 64,895 data bytes; 64,896 bytes would need 4,057 records.
constexpr int kHexMaxDataBytes = kHexMaxDataRecords * 16 - 1;

// Where a kind's file puts its display data and its length word.
struct FirmwareLayout {
    int dataAddress = kHexDataAddress;
    int lengthAddress = -1; // -1: no length record
    int lengthExtra = 0;    // added to the data bytes in the length word
    int maxDataBytes() const { return ((0xFFF0 - dataAddress) / 16 + 1) * 16 - 1; }
};
FirmwareLayout firmwareLayout(FirmwareKind kind);

// Template record lines of a kind, loaded from the resources
// ":/firmware/kindN.hex"; empty for an unknown kind.
QStringList firmwareTemplate(FirmwareKind kind);

// Why a firmware file was not built: a code with its figures. The window words it in Chinese
// (ui/firmwarewords.*), the command line in English (app/cli/firmwarewords.*).
enum class HexBuildError {
    None,
    NoTemplate, // no template for the kind
    TooLong,    // the data's records would reach past 0xFFFF
};

struct HexBuild {
    bool ok = false;
    QString text; // records joined by CR LF, ends with ":00000001FF" (no CR LF)
    HexBuildError error = HexBuildError::None;
    int kind = 0;            // the kind's number
    qsizetype dataBytes = 0; // the display data's bytes
    int maxDataBytes = 0;    // TooLong: the most that fit
    int dataAddress = 0;     // TooLong: where the data starts
};

// The whole file text for a kind and a code hex string (lower-case
// digits, even length). Data whose records would reach past 0xFFFF (for kinds
// 0 to 3 more than 4,056 data records) is refused as TooLong, with the size and
// the limit.
HexBuild buildFirmwareHex(FirmwareKind kind, const QString& codeHex);

} // namespace led
