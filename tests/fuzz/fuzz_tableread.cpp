// Fuzz target: reading a db text or C51 table back, under every export option, into the grid.
#include "app/cli/tablewords.h"
#include "codegen/codeformat.h"
#include "codegen/tableread.h"
#include "core/cellgrid.h"
#include "core/presets.h"
#include "ui/tablewords.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses the options, the grid and the layout, as the window's state does.
    const unsigned choice = data[0];
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const led::TableRead read = led::readTable(text);
    (void)led::tableErrorText(read);
    (void)led::cli::tableErrorText(read);
    if (!read.ok())
        return 0;
    led::CodeFormat f;
    f.lsbFirst = choice & 1;
    f.inverted = choice & 2;
    const QString bits = led::bitsOfBytes(led::displayBytes(read.bytes, f));
    led::CellGrid grid;
    grid.build(int(choice >> 2) % led::kPresetCount, led::ByteOrientation((choice >> 6) & 1));
    grid.lightBits(bits.left(grid.rows() * grid.cols()));
    (void)grid.bits();
    return 0;
}
