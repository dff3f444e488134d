#include "app/cli/formatoptions.h"
#include "codegen/arrayname.h"
#include <QCommandLineParser>

namespace led::cli {

QList<Opt> exportOptions() {
    return {Opt::BitOrder, Opt::Inverted, Opt::ArrayName, Opt::Keyword, Opt::BytesPerLine};
}

Outcome readCodeFormat(const QCommandLineParser& parser, CodeFormat* format) {
    const QString order = value(parser, Opt::BitOrder);
    if (order != QLatin1String("msb") && order != QLatin1String("lsb"))
        return usageError(QStringLiteral("--bit-order must be msb or lsb"));
    format->lsbFirst = order == QLatin1String("lsb");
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

} // namespace led::cli
