#include "app/cli/report.h"
#include "app/cli/exitcodes.h"
#include "files/rawpath.h"
#include <cstdio>

namespace led::cli {

void report(const QString& message) {
    // File names that are not UTF-8, wherever they are quoted, are shown by their bytes.
    std::fprintf(stderr, "leddot-cli: %s\n", readablePath(message).toLocal8Bit().constData());
}

int failedWith(const QString& message) {
    report(message);
    return kExitFailed;
}

} // namespace led::cli
