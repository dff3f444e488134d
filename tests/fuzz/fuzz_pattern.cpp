// Fuzz target: the pattern-file reader, and writing back what it accepts.
#include "files/patternformat.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const led::PatternRead read = led::decodePattern(bytes);
    if (read.ok && !led::unstorableRecord(read.record))
        (void)led::decodePattern(led::encodePattern(read.record));
    return 0;
}
