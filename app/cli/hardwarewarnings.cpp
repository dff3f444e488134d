#include "app/cli/hardwarewarnings.h"
#include "app/cli/firmwarewords.h"
#include "core/presets.h"
#include "hex/firmwarechecks.h"

namespace led::cli {

QStringList hardwareWarnings(FirmwareKind kind, int preset, const QString& codeHex) {
    QStringList warnings;
    for (const FirmwareWarning& w :
         firmwareWarnings(kind, presetRows(preset), presetCols(preset), int(codeHex.size() / 2)))
        warnings << firmwareWarningText(w);
    return warnings;
}

} // namespace led::cli
