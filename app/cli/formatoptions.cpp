#include "app/cli/formatoptions.h"
#include "codegen/arrayname.h"
#include "files/rawpath.h"
#include "fonttable/charsets.h"
#include "fonttable/scanorder.h"
#include <QCommandLineParser>

namespace led::cli {

QList<Opt> exportOptions() {
    return {Opt::BitOrder, Opt::Inverted, Opt::ArrayName, Opt::Keyword, Opt::BytesPerLine};
}

Outcome readCodeFormat(const QCommandLineParser& parser, CodeFormat* format) {
    const auto lsbFirst = bitOrderOption(value(parser, Opt::BitOrder));
    if (!lsbFirst)
        return usageError(QStringLiteral("--bit-order ") + bitOrderRule());
    format->lsbFirst = *lsbFirst;
    format->inverted = isSet(parser, Opt::Inverted);
    format->arrayName = value(parser, Opt::ArrayName);
    if (!isValidArrayName(format->arrayName))
        return usageError(QStringLiteral("--array-name: ") +
                          arrayNameMessageEnglish(format->arrayName));
    const QString word = value(parser, Opt::Keyword);
    if (word != QLatin1String("code") && word != QLatin1String("__code"))
        return usageError(QStringLiteral("--keyword must be code or __code"));
    format->sdccKeyword = word == QLatin1String("__code");
    bool ok = false;
    format->bytesPerLine = value(parser, Opt::BytesPerLine).toInt(&ok);
    if (!ok || format->bytesPerLine < 1 || format->bytesPerLine > CodeFormat::kMaxBytesPerLine)
        return usageError(
            QStringLiteral("--bytes-per-line must be 1 to %1").arg(CodeFormat::kMaxBytesPerLine));
    return {};
}

QString optionText(const QString& given) {
    if (!hasRawBytes(given))
        return given;
    return characterText(bytesOfPath(given)).value_or(given);
}

std::optional<bool> bitOrderOption(const QString& given) {
    return lsbFirstFor(optionText(given));
}

QString bitOrderRule() {
    return QStringLiteral("must be msb (顺向, 高位在前: the first dot in the most significant bit) "
                          "or lsb (逆向, 低位在前)");
}

} // namespace led::cli
