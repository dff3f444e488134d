#pragma once
// The options of the general command line (code, firmware, send, erase, simulate), each
// declared once, in the order its help lists them. The commands name the ones they take.
#include <QCommandLineOption>
#include <QList>

class QCommandLineParser;

namespace led::cli {

enum class Opt {
    Text,
    TextFile,
    Picture,
    Pattern,
    Preset,
    Layout,
    Font,
    Size,
    Format,
    Out,
    Kind,
    Port,
    Baud,
    Segment,
    Frames,
    Fps,
    Window,
    Speed,
    Turns,
    Strict,
    PictureMode,
    Table,
    Array,
    BitOrder,
    Inverted,
    ArrayName,
    Keyword,
    BytesPerLine,
    Fit,
};

// Every option, in the order of Opt.
const QList<QCommandLineOption>& generalOptions();
const QCommandLineOption& cliOption(Opt id);
// The long name, without dashes ("text-file").
QString optionName(Opt id);

bool isSet(const QCommandLineParser& parser, Opt id);
// The value given, or the option's default.
QString value(const QCommandLineParser& parser, Opt id);

} // namespace led::cli
