#pragma once
// The command line of leddot-cli: a command first, then options.
#include "app/cli/sessioncode.h"
#include <QString>
#include <QStringList>

namespace led::cli {

enum class Command { Code, Firmware, Send, Erase, Simulate };
enum class Format { Asm, C51, Hex, Bin };
// simulate --kind frame: the single-frame strip; --kind wand: the hand-waved stick.
inline constexpr int kSimFrame = 5;
inline constexpr int kSimWand = 6;

struct Options {
    Command command = Command::Code;
    ContentRequest content;
    Format format = Format::Asm;
    CodeFormat codeFormat; // export options of asm, c51 and bin
    QString out;           // empty: standard output
    int kind = 0;          // firmware kind 0 to 4
    bool strict = false;   // firmware, send: warnings make it fail
    QString port;          // a device path, or "COM n"
    QString baud = QStringLiteral("9600");
    int segment = 0; // data frame's segment index, 0 to 7
    // simulate: the display kind (0 to 4 as the firmware kinds, kSimFrame, kSimWand), the
    // animation, the strip's jumpers and the turning speed of the other kinds.
    int simKind = 2;
    int frames = 200;
    int fps = 25;
    int windowColumns = 64;
    int speedJumper = 7;
    double turnsPerSecond = 0; // 0: the kind's default
};

struct ParseResult {
    // -1: go on with options; otherwise exit with this status after printing message.
    int exitCode = -1;
    QString message; // for standard error when exiting with an error, else for standard output
    Options options;
};

// arguments include the program name, as QCoreApplication::arguments() gives them.
ParseResult parseCommandLine(const QStringList& arguments);

// The layout button for a caption or alias ("条形点阵" or "strip" ...), or -1.
int layoutButtonFor(const QString& name);
// The preset index for "RxC" (e.g. "16x64"), or -1.
int presetFor(const QString& name);

} // namespace led::cli
