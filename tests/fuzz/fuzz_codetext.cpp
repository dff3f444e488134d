// Fuzz target: the code text parsing behind the C51 table and the pattern file's code field.
#include "codegen/codetext.h"
#include "files/codebits.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)led::c51FromCodeText(text);
    (void)led::isC51Table(text);
    (void)led::bitsFromCodeText(text);
    return 0;
}
