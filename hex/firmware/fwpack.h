#pragma once
// Packing step: turns the Intel HEX output of sdld for one firmware kind into
// the template record lines of hex/templates/kindN.hex. Build-time tooling
// (leddot-fwpack, the template test); the editor itself only reads the
// packed templates from its resources.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace led::fw {

// One stretch of flash that a template writes; bytes that the assembled code
// leaves out read 0xFF. Records are 16 bytes from first on, broken where the
// fixed last record starts (lastStart; -1 for none) and at last.
struct Region {
    int first;
    int last;      // inclusive
    int lastStart; // start of the region's fixed last record, or -1
};

// The regions of a kind (0..4), from the fixed records every template must keep;
// kind 4's single region ends with its code.
QList<Region> templateRegions(int kind);

// Packs sdld's .ihx text for a kind into record lines (upper-case digits).
// Fails (empty list, *error set) when the code has bytes outside the regions.
QStringList packTemplate(int kind, const QString& ihxText, QString* error);

// Assembles hex/firmware/kindN.asm with sdas8051 and sdld in workDir and
// returns the .ihx text; empty with *error on failure. Files that the source
// .includes are found in the source's own folder.
QString assembleFirmware(const QString& asmPath, const QString& workDir, QString* error);

} // namespace led::fw
