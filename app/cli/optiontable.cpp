#include "app/cli/optiontable.h"
#include "serial/baudrates.h"
#include <QCommandLineParser>

namespace led::cli {

namespace {

QList<QCommandLineOption> declareOptions() {
    QList<QCommandLineOption> o;
    o << QCommandLineOption(QStringLiteral("text"), QStringLiteral("The text to render."),
                            QStringLiteral("TEXT"));
    o << QCommandLineOption(QStringLiteral("text-file"),
                            QStringLiteral("Render the text of a UTF-8 file (- for "
                                           "standard input)."),
                            QStringLiteral("FILE"));
    o << QCommandLineOption(QStringLiteral("picture"),
                            QStringLiteral("Sample a BMP, JPG, GIF or PNG picture (- for "
                                           "standard input)."),
                            QStringLiteral("FILE"));
    o << QCommandLineOption(QStringLiteral("pattern"), QStringLiteral("Open a .led pattern file."),
                            QStringLiteral("FILE"));
    o << QCommandLineOption(QStringLiteral("preset"),
                            QStringLiteral("Dot-matrix size RxC, rows x columns (16x64: 16 "
                                           "rows of 64 dots), one of 8x8, 8x16, 8x32, "
                                           "8x64, 8x128, 16x16, 16x32, 16x64, 16x128, "
                                           "32x32, 32x64, 32x128 (default 16x64)."),
                            QStringLiteral("RxC"), QStringLiteral("16x64"));
    o << QCommandLineOption(QStringLiteral("layout"),
                            QStringLiteral("Code layout: a caption or wand, rotate, "
                                           "strip-frame, strip (default strip)."),
                            QStringLiteral("NAME"), QStringLiteral("strip"));
    o << QCommandLineOption(
        QStringLiteral("font"),
        QStringLiteral("Font family, by any of its names (default: the window's)."),
        QStringLiteral("NAME"));
    o << QCommandLineOption(QStringLiteral("size"),
                            QStringLiteral("Font size in points, 6 to 51 (default 12)."),
                            QStringLiteral("PT"), QStringLiteral("12"));
    o << QCommandLineOption(QStringLiteral("format"),
                            QStringLiteral("code output: asm, c51, hex or bin (default asm)."),
                            QStringLiteral("FORMAT"), QStringLiteral("asm"));
    o << QCommandLineOption(QStringLiteral("out"),
                            QStringLiteral("Write to FILE instead of standard output (- "
                                           "for standard output)."),
                            QStringLiteral("FILE"));
    o << QCommandLineOption(QStringLiteral("kind"),
                            QStringLiteral("Firmware kind, 0 to 4 (simulate also: frame, "
                                           "the single-frame strip; wand, the "
                                           "hand-waved stick)."),
                            QStringLiteral("N"));
    o << QCommandLineOption(QStringLiteral("port"),
                            QStringLiteral("Serial device path (a pseudo-terminal too), or \"COM "
                                           "n\" (n = 1..16) for the n-th serial device; not a "
                                           "console or /dev/tty."),
                            QStringLiteral("DEVICE"));
    // The rates the library takes, so that the help cannot drift from them.
    o << QCommandLineOption(QStringLiteral("baud"),
                            QStringLiteral("Baud rate, %1 to %2 (default %3).")
                                .arg(serial::kMinBaudRate)
                                .arg(serial::kMaxBaudRate)
                                .arg(serial::kDefaultBaudRate),
                            QStringLiteral("N"), QString::number(serial::kDefaultBaudRate));
    o << QCommandLineOption(QStringLiteral("segment"),
                            QStringLiteral("Segment of the display to write, 1 to 8 "
                                           "(default 1; simulate --kind 4: the "
                                           "segment the data goes to)."),
                            QStringLiteral("N"), QStringLiteral("1"));
    o << QCommandLineOption(QStringLiteral("frames"),
                            QStringLiteral("simulate: frames of the GIF (default 200)."),
                            QStringLiteral("N"), QStringLiteral("200"));
    o << QCommandLineOption(QStringLiteral("fps"),
                            QStringLiteral("simulate: frames per second, 1 to 50 (default "
                                           "25)."),
                            QStringLiteral("N"), QStringLiteral("25"));
    o << QCommandLineOption(QStringLiteral("window"),
                            QStringLiteral("simulate, kinds 2, 3 and 4: window width in columns, "
                                           "8 to 128 in steps of 8 (default 64)."),
                            QStringLiteral("N"), QStringLiteral("64"));
    o << QCommandLineOption(QStringLiteral("speed"),
                            QStringLiteral("simulate, kinds 2, 3 and 4: speed jumper value, 0 "
                                           "(fastest) to 7 (default 7)."),
                            QStringLiteral("N"), QStringLiteral("7"));
    o << QCommandLineOption(QStringLiteral("turns"),
                            QStringLiteral("simulate, kinds 0, 1 and wand: turns or sweeps per "
                                           "second, 0.5 to 200 (default 20 turns, 6 sweeps)."),
                            QStringLiteral("N"));
    o << QCommandLineOption(
        QStringLiteral("strict"),
        QStringLiteral("firmware, send: fail, writing or sending nothing, when the hardware will "
                       "not show the content as expected (the warnings)."));
    o << QCommandLineOption(
        QStringLiteral("picture-mode"),
        QStringLiteral("How the picture becomes dots: asis (red above 128 is lit, the default), "
                       "threshold[=N] (brightness above N, 0 to 255, default 128, is lit) or "
                       "dither (Floyd-Steinberg)."),
        QStringLiteral("MODE"), QStringLiteral("asis"));
    o << QCommandLineOption(QStringLiteral("table"),
                            QStringLiteral("Read a db text or C51 table back (code only)."),
                            QStringLiteral("FILE"));
    o << QCommandLineOption(QStringLiteral("array"),
                            QStringLiteral("With --table: the array or label NAME, or the Nth "
                                           "table, of a file that holds several."),
                            QStringLiteral("NAME"));
    o << QCommandLineOption(QStringLiteral("bit-order"),
                            QStringLiteral("msb or 顺向 (高位在前: the first dot in the "
                                           "most significant bit, the default), or lsb or "
                                           "逆向 (低位在前)."),
                            QStringLiteral("ORDER"), QStringLiteral("msb"));
    o << QCommandLineOption(QStringLiteral("inverted"),
                            QStringLiteral("阳码: flip every bit, lit dots are 0 (default "
                                           "阴码: lit dots are 1)."));
    o << QCommandLineOption(QStringLiteral("array-name"),
                            QStringLiteral("Name of the C51 table (default tab)."),
                            QStringLiteral("NAME"), QStringLiteral("tab"));
    o << QCommandLineOption(QStringLiteral("keyword"),
                            QStringLiteral("Storage keyword of the C51 table: code "
                                           "(Keil, the default) or __code (SDCC)."),
                            QStringLiteral("WORD"), QStringLiteral("code"));
    o << QCommandLineOption(QStringLiteral("bytes-per-line"),
                            QStringLiteral("Bytes per db line or table line, 1 to 64 (default 8)."),
                            QStringLiteral("N"), QStringLiteral("8"));
    o << QCommandLineOption(
        QStringLiteral("fit"),
        QStringLiteral(
            "适应点阵: scale the picture once, keeping its aspect, to the grid's height, "
            "whatever the layout, keeping thin strokes."));
    Q_ASSERT(o.size() == int(Opt::Fit) + 1);
    return o;
}

} // namespace

const QList<QCommandLineOption>& generalOptions() {
    static const QList<QCommandLineOption> options = declareOptions();
    return options;
}

const QCommandLineOption& cliOption(Opt id) {
    return generalOptions().at(int(id));
}

QString optionName(Opt id) {
    return cliOption(id).names().constFirst();
}

bool isSet(const QCommandLineParser& parser, Opt id) {
    return parser.isSet(optionName(id));
}

QString value(const QCommandLineParser& parser, Opt id) {
    return parser.value(optionName(id));
}

} // namespace led::cli
