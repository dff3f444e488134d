// Fuzz target: the firmware HEX builder's input, the code box's hex string.
#include "hex/intelhex.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QString hex =
        QString::fromLatin1(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    (void)led::buildFirmwareHex(led::firmwareKindAt(data[0] % led::kFirmwareKinds), hex);
    return 0;
}
