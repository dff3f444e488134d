#include "app/cli/options.h"
#include "app/cli/exitcodes.h"
#include "codegen/codeformat.h"
#include "core/codelayouts.h"
#include "core/presets.h"
#include "render/fonts.h"
#include "render/picturemode.h"
#include <QCommandLineParser>
#include <QFile>
#include <QFontDatabase>
#include <QStringConverter>
#include <array>

namespace led::cli {

namespace {

// Short names of the layout buttons, in button order.
constexpr std::array<const char*, kLayoutButtons> kLayoutAliases = {"wand", "rotate", "strip-frame",
                                                                    "strip"};

const char* const kDescription =
    "Turns a text, a picture or a pattern file into LED dot-matrix display data, exactly as the\n"
    "editor's window does.\n"
    "\n"
    "Commands:\n"
    "  code      print the code box: the db text (asm), its C51 table (c51), the hex string\n"
    "            (hex) or the raw bytes (bin)\n"
    "  firmware  write the Intel HEX firmware file of a display kind (--kind 0..3)\n"
    "  send      send the data of one segment through a serial port\n"
    "  erase     send the erase frame through a serial port\n"
    "\n"
    "Input (exactly one, for code, firmware and send): --text, --text-file (UTF-8, one line\n"
    "break at its end is dropped), --picture (BMP, JPG, GIF, PNG and the other formats the\n"
    "installed Qt image plugins read, shown at the top-left of the preview box; --picture-mode\n"
    "says how it becomes dots) or --pattern (a .led file: its own grid, size and layout;\n"
    "--layout, --font and --size do not apply; not for firmware). code also takes --table, a\n"
    "db text or C51 table read back into the grid of --preset and --layout.\n"
    "The export options (--bit-order, --inverted, --array-name, --keyword, --bytes-per-line)\n"
    "shape only the asm, c51 and bin output and how --table is read. The hex string, the\n"
    "serial frames and the firmware files always keep the bytes the displays need.\n"
    "Layouts: 摇摇棒 (wand), 旋转点阵 (rotate), 条形单帧 (strip-frame), 条形点阵 (strip).\n"
    "Firmware kinds 0 and 1 use 旋转点阵, kinds 2 and 3 条形点阵.\n"
    "Output is written as the window holds it, with CR LF line breaks and no final line\n"
    "break. Exit status: 0 done, 1 bad input or failed operation, 2 usage error.";

ParseResult fail(int code, const QString& message) {
    ParseResult r;
    r.exitCode = code;
    r.message = message;
    return r;
}

ParseResult usage(const QString& message) {
    return fail(kExitUsage, message + QStringLiteral("\nTry 'leddot-cli --help'."));
}

bool readTextFile(const QString& path, QString* text, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read text file %1: %2").arg(path, f.errorString());
        return false;
    }
    auto decode = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    *text = decode(f.readAll());
    if (decode.hasError()) {
        *error = QStringLiteral("text file %1 is not UTF-8").arg(path);
        return false;
    }
    if (text->startsWith(QChar(0xfeff)))
        text->remove(0, 1);
    // An editor ends the last line with a break; the text itself does not.
    if (text->endsWith(QLatin1String("\r\n")))
        text->chop(2);
    else if (text->endsWith('\n') || text->endsWith('\r'))
        text->chop(1);
    return true;
}

} // namespace

int layoutButtonFor(const QString& name) {
    for (int k = 0; k < kLayoutButtons; ++k)
        if (name == layoutCaption(k) || name == QLatin1String(kLayoutAliases[k]))
            return k;
    return -1;
}

int presetFor(const QString& name) {
    for (int k = 0; k < kPresetCount; ++k)
        if (name.compare(presetCaption(k), Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

ParseResult parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("code, firmware, send or erase"),
                                 QStringLiteral("<command>"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption text(QStringLiteral("text"), QStringLiteral("The text to render."),
                                  QStringLiteral("TEXT"));
    const QCommandLineOption textFile(QStringLiteral("text-file"),
                                      QStringLiteral("Render the text of a UTF-8 file."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption picture(QStringLiteral("picture"),
                                     QStringLiteral("Sample a BMP, JPG or GIF picture."),
                                     QStringLiteral("FILE"));
    const QCommandLineOption pattern(QStringLiteral("pattern"),
                                     QStringLiteral("Open a .led pattern file."),
                                     QStringLiteral("FILE"));
    const QCommandLineOption preset(QStringLiteral("preset"),
                                    QStringLiteral("Dot-matrix size RxC, one of 8x8, 8x16, 8x32, "
                                                   "8x64, 8x128, 16x16, 16x32, 16x64, 16x128, "
                                                   "32x32, 32x64, 32x128 (default 16x64)."),
                                    QStringLiteral("RxC"), QStringLiteral("16x64"));
    const QCommandLineOption layout(QStringLiteral("layout"),
                                    QStringLiteral("Code layout: a caption or wand, rotate, "
                                                   "strip-frame, strip (default strip)."),
                                    QStringLiteral("NAME"), QStringLiteral("strip"));
    const QCommandLineOption font(QStringLiteral("font"),
                                  QStringLiteral("Font family (default: the window's)."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Font size in points, 6 to 51 (default 12)."),
                                  QStringLiteral("PT"), QStringLiteral("12"));
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("code output: asm, c51, hex or bin (default asm)."),
        QStringLiteral("FORMAT"), QStringLiteral("asm"));
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("Write to FILE instead of standard output."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption kind(QStringLiteral("kind"), QStringLiteral("Firmware kind, 0 to 3."),
                                  QStringLiteral("N"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Serial device path, or \"COM n\" (n = 1..16) "
                                                 "for the n-th serial device."),
                                  QStringLiteral("DEVICE"));
    const QCommandLineOption baud(QStringLiteral("baud"),
                                  QStringLiteral("Baud rate (default 9600)."), QStringLiteral("N"),
                                  QStringLiteral("9600"));
    const QCommandLineOption segment(QStringLiteral("segment"),
                                     QStringLiteral("Segment of the display to write, 1 to 8 "
                                                    "(default 1)."),
                                     QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption pictureMode(
        QStringLiteral("picture-mode"),
        QStringLiteral("How the picture becomes dots: asis (red above 128 is lit, the default), "
                       "threshold[=N] (brightness above N, 0 to 255, default 128, is lit) or "
                       "dither (Floyd-Steinberg)."),
        QStringLiteral("MODE"), QStringLiteral("asis"));
    const QCommandLineOption table(QStringLiteral("table"),
                                   QStringLiteral("Read a db text or C51 table back (code only)."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption bitOrder(QStringLiteral("bit-order"),
                                      QStringLiteral("msb (first dot in the most significant "
                                                     "bit, the default) or lsb."),
                                      QStringLiteral("ORDER"), QStringLiteral("msb"));
    const QCommandLineOption inverted(QStringLiteral("inverted"),
                                      QStringLiteral("Flip every bit: lit dots are 0."));
    const QCommandLineOption arrayName(QStringLiteral("array-name"),
                                       QStringLiteral("Name of the C51 table (default tab)."),
                                       QStringLiteral("NAME"), QStringLiteral("tab"));
    const QCommandLineOption keyword(QStringLiteral("keyword"),
                                     QStringLiteral("Storage keyword of the C51 table: code "
                                                    "(Keil, the default) or __code (SDCC)."),
                                     QStringLiteral("WORD"), QStringLiteral("code"));
    const QCommandLineOption bytesPerLine(
        QStringLiteral("bytes-per-line"),
        QStringLiteral("Bytes per db line or table line, 1 to 64 (default 8)."),
        QStringLiteral("N"), QStringLiteral("8"));
    parser.addOptions({text,      textFile, picture,     pattern, preset,   layout,
                       font,      size,     format,      out,     kind,     port,
                       baud,      segment,  pictureMode, table,   bitOrder, inverted,
                       arrayName, keyword,  bytesPerLine});

    if (!parser.parse(arguments))
        return usage(parser.errorText());
    if (parser.isSet(help))
        return fail(kExitOk, parser.helpText());
    if (parser.isSet(version))
        return fail(kExitOk, QStringLiteral("leddot-cli %1").arg(QStringLiteral(PROJECT_VERSION)));

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usage(QStringLiteral("no command given"));
    if (positional.size() > 1)
        return usage(QStringLiteral("unexpected argument: %1").arg(positional.at(1)));

    ParseResult r;
    Options& o = r.options;
    const QString name = positional.first();
    QList<const QCommandLineOption*> allowed;
    const QList<const QCommandLineOption*> content = {&text,   &textFile, &picture, &pattern,
                                                      &preset, &font,     &size,    &pictureMode};
    const QList<const QCommandLineOption*> exportOptions = {&bitOrder, &inverted, &arrayName,
                                                            &keyword, &bytesPerLine};
    if (name == QLatin1String("code")) {
        o.command = Command::Code;
        allowed = content + exportOptions +
                  QList<const QCommandLineOption*>{&layout, &format, &out, &table};
    } else if (name == QLatin1String("firmware")) {
        o.command = Command::Firmware;
        allowed = content + QList<const QCommandLineOption*>{&kind, &out};
    } else if (name == QLatin1String("send")) {
        o.command = Command::Send;
        allowed = content + QList<const QCommandLineOption*>{&layout, &port, &baud, &segment};
    } else if (name == QLatin1String("erase")) {
        o.command = Command::Erase;
        allowed = {&port, &baud};
    } else {
        return usage(QStringLiteral("unknown command: %1").arg(name));
    }
    for (const QCommandLineOption* option :
         {&text,        &textFile, &picture,  &pattern,  &preset,    &layout,  &font,
          &size,        &format,   &out,      &kind,     &port,      &baud,    &segment,
          &pictureMode, &table,    &bitOrder, &inverted, &arrayName, &keyword, &bytesPerLine})
        if (parser.isSet(*option) && !allowed.contains(option))
            return usage(
                QStringLiteral("--%1 does not apply to %2").arg(option->names().first(), name));

    if (o.command == Command::Send || o.command == Command::Erase) {
        if (!parser.isSet(port))
            return usage(QStringLiteral("%1 needs --port").arg(name));
        o.port = parser.value(port);
        o.baud = parser.value(baud);
        bool ok = false;
        o.segment = parser.value(segment).toInt(&ok) - 1;
        if (!ok || o.segment < 0 || o.segment > 7)
            return usage(QStringLiteral("--segment must be 1 to 8"));
        if (o.command == Command::Erase)
            return r;
    }
    if (o.command == Command::Firmware) {
        if (!parser.isSet(kind))
            return usage(QStringLiteral("firmware needs --kind"));
        bool ok = false;
        o.kind = parser.value(kind).toInt(&ok);
        if (!ok || o.kind < 0 || o.kind > 3)
            return usage(QStringLiteral("--kind must be 0 to 3"));
        o.content.layoutButton = o.kind < 2 ? 1 : 3;
    } else {
        o.content.layoutButton = layoutButtonFor(parser.value(layout));
        if (o.content.layoutButton < 0)
            return usage(QStringLiteral("unknown layout: %1").arg(parser.value(layout)));
    }
    o.out = parser.value(out);
    const QString f = parser.value(format);
    if (f == QLatin1String("asm"))
        o.format = Format::Asm;
    else if (f == QLatin1String("c51"))
        o.format = Format::C51;
    else if (f == QLatin1String("hex"))
        o.format = Format::Hex;
    else if (f == QLatin1String("bin"))
        o.format = Format::Bin;
    else
        return usage(QStringLiteral("unknown format: %1").arg(f));

    CodeFormat& cf = o.codeFormat;
    const QString order = parser.value(bitOrder);
    if (order != QLatin1String("msb") && order != QLatin1String("lsb"))
        return usage(QStringLiteral("--bit-order must be msb or lsb"));
    cf.lsbFirst = order == QLatin1String("lsb");
    cf.inverted = parser.isSet(inverted);
    cf.arrayName = parser.value(arrayName);
    if (!isValidArrayName(cf.arrayName))
        return usage(QStringLiteral("--array-name must be a C name: %1").arg(cf.arrayName));
    const QString word = parser.value(keyword);
    if (word != QLatin1String("code") && word != QLatin1String("__code"))
        return usage(QStringLiteral("--keyword must be code or __code"));
    cf.sdccKeyword = word == QLatin1String("__code");
    bool perLineOk = false;
    cf.bytesPerLine = parser.value(bytesPerLine).toInt(&perLineOk);
    if (!perLineOk || cf.bytesPerLine < 1 || cf.bytesPerLine > CodeFormat::kMaxBytesPerLine)
        return usage(
            QStringLiteral("--bytes-per-line must be 1 to %1").arg(CodeFormat::kMaxBytesPerLine));
    // The hex string is the displays' own data: no option changes it.
    if (o.format == Format::Hex)
        for (const QCommandLineOption* option : exportOptions)
            if (parser.isSet(*option))
                return usage(QStringLiteral("--%1 does not apply to --format hex: the hex string "
                                            "always keeps the displays' bytes")
                                 .arg(option->names().first()));
    if (const auto mode = parsePictureMode(parser.value(pictureMode)))
        o.content.pictureMode = *mode;
    else
        return usage(QStringLiteral("--picture-mode must be asis, threshold, threshold=N (N 0 to "
                                    "255) or dither"));
    if (parser.isSet(pictureMode) && !parser.isSet(picture))
        return usage(QStringLiteral("--picture-mode applies to --picture only"));
    o.content.format = cf;

    o.content.preset = presetFor(parser.value(preset));
    if (o.content.preset < 0)
        return usage(QStringLiteral("unknown preset: %1").arg(parser.value(preset)));
    bool sizeOk = false;
    o.content.points = parser.value(size).toInt(&sizeOk);
    if (!sizeOk || o.content.points < 6 || o.content.points > 51)
        return usage(QStringLiteral("--size must be 6 to 51"));
    o.content.segment = o.segment;

    int inputs = 0;
    for (const QCommandLineOption* option : {&text, &textFile, &picture, &pattern, &table})
        inputs += parser.isSet(*option) ? 1 : 0;
    const QString inputNames = o.command == Command::Code
                                   ? QStringLiteral("--text, --text-file, --picture, --pattern, "
                                                    "--table")
                                   : QStringLiteral("--text, --text-file, --picture, --pattern");
    if (inputs == 0)
        return usage(QStringLiteral("%1 needs one of %2").arg(name, inputNames));
    if (inputs > 1)
        return usage(QStringLiteral("give only one of %1").arg(inputNames));
    if (parser.isSet(table)) {
        for (const QCommandLineOption* option : {&font, &size})
            if (parser.isSet(*option))
                return usage(
                    QStringLiteral("--%1 does not apply to --table").arg(option->names().first()));
        o.content.kind = ContentKind::Table;
        o.content.path = parser.value(table);
    } else if (parser.isSet(pattern)) {
        if (o.command == Command::Firmware)
            return usage(QStringLiteral("firmware samples a text or a picture; --pattern does "
                                        "not apply"));
        for (const QCommandLineOption* option : {&layout, &font, &size})
            if (parser.isSet(*option))
                return usage(QStringLiteral("--%1 does not apply to --pattern")
                                 .arg(option->names().first()));
        o.content.kind = ContentKind::Pattern;
        o.content.path = parser.value(pattern);
    } else if (parser.isSet(picture)) {
        o.content.kind = ContentKind::Picture;
        o.content.path = parser.value(picture);
    } else if (parser.isSet(text)) {
        o.content.text = parser.value(text);
    } else {
        QString error;
        if (!readTextFile(parser.value(textFile), &o.content.text, &error))
            return fail(kExitFailed, error);
    }
    if (parser.isSet(font)) {
        const QString family = parser.value(font);
        if (!QFontDatabase::families().contains(family))
            return fail(kExitFailed, QStringLiteral("font not installed: %1").arg(family));
        o.content.family = family;
    }
    return r;
}

} // namespace led::cli
