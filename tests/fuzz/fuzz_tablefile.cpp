// Fuzz target: a table file as it comes, text or not, in any encoding: the decision between
// its text and its raw bytes, every table it holds, the one picked, and the words of both edges.
#include "app/cli/tablewords.h"
#include "codegen/tablefile.h"
#include "ui/tablewords.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A fault the reader must never have: the fuzzer stops on it.
void check(bool holds) {
    if (!holds)
        std::abort();
}

void checkTable(const led::Table& t) {
    qsizetype previous = 0;
    for (const led::GlyphName& n : t.names) {
        check(n.offset >= previous && n.offset <= t.bytes.size() && !n.name.isEmpty());
        previous = n.offset;
    }
    check(t.glyphBytes >= 0 && (t.glyphBytes == 0 || t.bytes.size() % t.glyphBytes == 0));
    check(!t.bytes.isEmpty());
    (void)led::tableCaption(t);
    (void)led::cli::tableTitle(t);
    (void)led::cli::glyphNamesText(t);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte asks for raw bytes or an array by number or name, as the programs do.
    const unsigned choice = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const bool raw = choice & 1;
    const QString array = (choice & 6) == 2   ? QString::number((choice >> 3) % 4)
                          : (choice & 6) == 4 ? QStringLiteral("tab")
                                              : QString();
    const led::TableRead read = led::readTableFile(bytes, array, raw);
    (void)led::tableErrorText(read);
    (void)led::cli::tableErrorText(read);
    (void)led::cli::tableFailureText(QStringLiteral("table"), read);
    for (const led::TableFault& f : read.unread) {
        check(f.error != led::TableError::None);
        (void)led::tableErrorText(f);
        (void)led::cli::unreadTableNote(f);
    }
    for (const led::Table& t : read.tables)
        checkTable(t);
    // Raw bytes only from a file that is no text, or when asked; never from text.
    const bool text = led::tableFileText(bytes).has_value();
    if (read.binary)
        check(raw || !text);
    else
        check(!raw && text);
    if (read.ok()) {
        check(read.chosen >= 0 && read.chosen < read.tables.size());
        check(read.bytes == read.tables[read.chosen].bytes);
        if (read.binary)
            check(read.bytes == bytes);
    } else {
        check(read.bytes.isEmpty());
    }
    return 0;
}
