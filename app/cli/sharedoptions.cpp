#include "app/cli/sharedoptions.h"
#include "app/cli/output.h"
#include <QCommandLineParser>

namespace led::cli {

Outcome readOut(const QCommandLineParser& parser, QString* out) {
    *out = value(parser, Opt::Out);
    if (isSet(parser, Opt::Out) && out->isEmpty())
        return usageError(QStringLiteral("--out needs a file name (- for standard output)"));
    *out = outputPath(*out);
    return {};
}

Outcome readSegment(const QCommandLineParser& parser, int* segment) {
    bool ok = false;
    *segment = value(parser, Opt::Segment).toInt(&ok) - 1;
    if (!ok || *segment < 0 || *segment > 7)
        return usageError(QStringLiteral("--segment must be 1 to 8"));
    return {};
}

} // namespace led::cli
