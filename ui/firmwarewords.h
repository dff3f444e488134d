#pragma once
// What a board cannot show, which data a firmware button burns, and what became of the file, in
// the window's words.
#include "core/codelayouts.h"
#include "core/firmwarekind.h"
#include "editor/firmwaredata.h"
#include "hex/firmwarechecks.h"
#include "hex/hexfile.h"
#include "hex/intelhex.h"
#include <QString>

namespace led {

// What the firmware data question names besides the choice.
struct FirmwareDataFacts {
    QString patternFile;  // the opened pattern file
    bool picture = false; // the content is the opened picture, not the text
    QString family;       // the text's font and size
    int points = 0;
    int segment = 0;                           // the segment whose text is shown
    LayoutButton layout = LayoutButton::Strip; // the layout the kind takes
};

// Where the grid's dots came from and what each answer burns, for a box whose buttons are
// "用内容生成" and "用点阵上的图案".
QString firmwareDataQuestion(const FirmwareDataChoice& choice, const FirmwareDataFacts& facts);

// The title of the save dialog of a kind's HEX file, and the name it suggests.
QString hexDialogTitle(FirmwareKind kind);
QString hexFileStem(FirmwareKind kind);
// The firmware panel's line after a kind's button: the file written (empty: none), and the
// layout the code box now shows when the button switched it.
QString hexResultText(FirmwareKind kind, const QString& writtenPath,
                      std::optional<LayoutButton> switchedTo);

QString firmwareWarningText(const FirmwareWarning& w);

// Why the file was not built or not written; empty when it was.
QString hexBuildErrorText(const HexBuild& b);
QString hexWriteErrorText(const HexWriteIssue& issue);

} // namespace led
