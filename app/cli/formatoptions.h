#pragma once
// The export options of the code command: how the asm, c51 and bin output is written, and
// how a --table was written.
#include "app/cli/command.h"
#include "codegen/codeformat.h"
#include <optional>

namespace led::cli {

// --bit-order, --inverted, --array-name, --keyword, --bytes-per-line.
QList<Opt> exportOptions();

Outcome readCodeFormat(const QCommandLineParser& parser, CodeFormat* format);

// An option's value as text: an argument typed in a GBK terminal comes as bytes that are no
// UTF-8, and is read as GBK.
QString optionText(const QString& given);
// The bit order of --bit-order and font's --bit by any of its names (msb, lsb in any case,
// 顺向, 逆向, 高位在前, 低位在前): true for the first dot in the least significant bit.
std::optional<bool> bitOrderOption(const QString& given);
// How a refused bit order is told, after the option's name.
QString bitOrderRule();

} // namespace led::cli
