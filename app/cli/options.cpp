#include "app/cli/options.h"
#include "app/cli/exitcodes.h"
#include "app/cli/inputfile.h"
#include "codegen/codeformat.h"
#include "core/codelayouts.h"
#include "core/presets.h"
#include "files/rawpath.h"
#include "hex/firmwarechecks.h"
#include "render/fonts.h"
#include "render/picturemode.h"
#include <QCommandLineParser>
#include <QFile>
#include <QStringConverter>
#include <array>
#include <cmath>
#include <sys/stat.h>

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
    "  firmware  write the Intel HEX firmware file of a display kind (--kind 0..4; 4 is the\n"
    "            strip that receives send and erase, the content is its first segment)\n"
    "  send      send the data of one segment through a serial port, as the receiving\n"
    "            strip (firmware kind 4) keeps it; it warns when that strip cannot show it\n"
    "  erase     send the erase frame through a serial port\n"
    "  simulate  write an animated GIF of what a display shows with the data (--kind 0..4,\n"
    "            frame or wand, --out FILE.gif); the firmware's own rules, from the file's bytes\n"
    "  font      make a font table (字库) of chosen characters (see font --help)\n"
    "  identify  read a table of unknown layout (see identify --help)\n"
    "\n"
    "Input (exactly one, for code, firmware and send): --text, --text-file (UTF-8, one line\n"
    "break at its end is dropped), --picture (BMP, JPG, GIF or PNG, shown at the top-left of\n"
    "the preview box; --picture-mode says how it becomes dots, --fit fits it to the grid) or\n"
    "--pattern (a .led file: its\n"
    "own grid, size and layout; --layout, --font and --size do not apply; not for firmware).\n"
    "code also takes --table, a\n"
    "db text or C51 table read back into the grid of --preset and --layout.\n"
    "The export options (--bit-order, --inverted, --array-name, --keyword, --bytes-per-line)\n"
    "shape only the asm, c51 and bin output and how --table is read. The hex string, the\n"
    "serial frames and the firmware files always keep the bytes the displays need.\n"
    "Layouts: 摇摇棒 (wand), 旋转点阵 (rotate), 条形单帧 (strip-frame), 条形点阵 (strip).\n"
    "Firmware kinds 0 and 1 use 旋转点阵, kinds 2, 3 and 4 条形点阵.\n"
    "A FILE of - is standard input (--text-file, --picture, --pattern, --table) or standard\n"
    "output (--out).\n"
    "Output is written as the window holds it, with CR LF line breaks: code output has no\n"
    "final line break, a firmware file ends with one CR LF as the window writes it.\n"
    "Messages go to standard error, in English. Exit status: 0 done, 1 bad input or failed\n"
    "operation, 2 usage error.";

ParseResult fail(int code, const QString& message) {
    ParseResult r;
    r.exitCode = code;
    r.message = message;
    return r;
}

ParseResult usage(const QString& message) {
    return fail(kExitUsage, message + QStringLiteral("\nTry 'leddot-cli --help'."));
}

// Far more than any display shows (a segment holds at most 256 characters), and small enough
// that a wrongly chosen file or a device such as /dev/zero is refused at once.
constexpr qint64 kMaxTextFileBytes = 1024 * 1024;

bool readTextFile(const QString& path, QString* text, QString* error) {
    QByteArray bytes;
    if (!readInput(path, kMaxTextFileBytes, QStringLiteral("text file"), &bytes, error))
        return false;
    auto decode = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    *text = decode(bytes);
    if (decode.hasError()) {
        *error = QStringLiteral("text file %1 is not UTF-8").arg(inputName(path));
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

// Whether the output would overwrite the input: the same file, by whatever path. Devices and
// FIFOs are written into, not replaced, so they never count.
bool sameFile(const QString& out, const QString& in) {
    struct stat a {
    }, b{};
    if (out.isEmpty() || ::stat(bytesOfPath(out).constData(), &a) != 0 ||
        ::stat(bytesOfPath(in).constData(), &b) != 0)
        return false;
    return S_ISREG(a.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Qt names the program by the path it was started with; the usage line names it as a user types it.
QString helpText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const qsizetype options = text.indexOf(QLatin1String(" [options]"));
    if (text.startsWith(QLatin1String("Usage: ")) && options > 0 && options < lineEnd)
        text.replace(0, options, QStringLiteral("Usage: leddot-cli"));
    return text;
}

} // namespace

int layoutButtonFor(const QString& name) {
    for (int k = 0; k < kLayoutButtons; ++k)
        if (name == layoutCaption(layoutButtonAt(k)) || name == QLatin1String(kLayoutAliases[k]))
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
                                 QStringLiteral("code, firmware, send, erase or simulate"),
                                 QStringLiteral("<command>"));
    // Not addHelpOption(): its --help-all would list Qt's own options, which this tool has no
    // use for.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption text(QStringLiteral("text"), QStringLiteral("The text to render."),
                                  QStringLiteral("TEXT"));
    const QCommandLineOption textFile(QStringLiteral("text-file"),
                                      QStringLiteral("Render the text of a UTF-8 file (- for "
                                                     "standard input)."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption picture(QStringLiteral("picture"),
                                     QStringLiteral("Sample a BMP, JPG, GIF or PNG picture (- for "
                                                    "standard input)."),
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
    const QCommandLineOption font(
        QStringLiteral("font"),
        QStringLiteral("Font family, by any of its names (default: the window's)."),
        QStringLiteral("NAME"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Font size in points, 6 to 51 (default 12)."),
                                  QStringLiteral("PT"), QStringLiteral("12"));
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("code output: asm, c51, hex or bin (default asm)."),
        QStringLiteral("FORMAT"), QStringLiteral("asm"));
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("Write to FILE instead of standard output (- "
                                                "for standard output)."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption kind(QStringLiteral("kind"),
                                  QStringLiteral("Firmware kind, 0 to 4 (simulate also: frame, "
                                                 "the single-frame strip; wand, the "
                                                 "hand-waved stick)."),
                                  QStringLiteral("N"));
    const QCommandLineOption frames(QStringLiteral("frames"),
                                    QStringLiteral("simulate: frames of the GIF (default 200)."),
                                    QStringLiteral("N"), QStringLiteral("200"));
    const QCommandLineOption fps(QStringLiteral("fps"),
                                 QStringLiteral("simulate: frames per second, 1 to 50 (default "
                                                "25)."),
                                 QStringLiteral("N"), QStringLiteral("25"));
    const QCommandLineOption window(QStringLiteral("window"),
                                    QStringLiteral("simulate, strip: window width in columns, 8 "
                                                   "to 128 in steps of 8 (default 64)."),
                                    QStringLiteral("N"), QStringLiteral("64"));
    const QCommandLineOption speed(QStringLiteral("speed"),
                                   QStringLiteral("simulate, strip: speed jumper value, 0 "
                                                  "(fastest) to 7 (default 7)."),
                                   QStringLiteral("N"), QStringLiteral("7"));
    const QCommandLineOption turns(QStringLiteral("turns"),
                                   QStringLiteral("simulate, kinds 0, 1 and wand: turns or "
                                                  "sweeps per second."),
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
                                                    "(default 1; simulate --kind 4: the "
                                                    "segment the data goes to)."),
                                     QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption pictureMode(
        QStringLiteral("picture-mode"),
        QStringLiteral("How the picture becomes dots: asis (red above 128 is lit, the default), "
                       "threshold[=N] (brightness above N, 0 to 255, default 128, is lit) or "
                       "dither (Floyd-Steinberg)."),
        QStringLiteral("MODE"), QStringLiteral("asis"));
    const QCommandLineOption fit(
        QStringLiteral("fit"),
        QStringLiteral("适应点阵: scale the picture once, keeping its aspect, to the grid's height "
                       "(for the one-frame layouts, into the frame), keeping thin strokes."));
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
    const QCommandLineOption strict(
        QStringLiteral("strict"),
        QStringLiteral("firmware, send: fail, writing or sending nothing, when the hardware will "
                       "not show the content as expected (the warnings)."));
    parser.addOptions({text,   textFile, picture,  pattern,   preset,  layout,      font,
                       size,   format,   out,      kind,      port,    baud,        segment,
                       frames, fps,      window,   speed,     turns,   strict,      pictureMode,
                       table,  bitOrder, inverted, arrayName, keyword, bytesPerLine});
    parser.addOption(fit);

    if (!parser.parse(arguments))
        return usage(parser.errorText());
    // No option is documented to repeat: a second value would silently win over the first.
    {
        QStringList given = parser.optionNames();
        for (QString& n : given)
            n = n == QLatin1String("h")   ? QStringLiteral("help")
                : n == QLatin1String("v") ? QStringLiteral("version")
                                          : n;
        for (qsizetype i = 0; i < given.size(); ++i)
            if (given.indexOf(given[i], i + 1) > 0)
                return usage(QStringLiteral("--%1 is given more than once").arg(given[i]));
    }
    if (parser.isSet(help))
        return fail(kExitOk, helpText(parser));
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
        allowed = content + QList<const QCommandLineOption*>{&kind, &out, &strict};
    } else if (name == QLatin1String("send")) {
        o.command = Command::Send;
        allowed =
            content + QList<const QCommandLineOption*>{&layout, &port, &baud, &segment, &strict};
    } else if (name == QLatin1String("simulate")) {
        o.command = Command::Simulate;
        allowed = content + QList<const QCommandLineOption*>{&layout, &kind,  &out,   &frames, &fps,
                                                             &window, &speed, &turns, &segment};
    } else if (name == QLatin1String("erase")) {
        o.command = Command::Erase;
        allowed = {&port, &baud};
    } else {
        return usage(QStringLiteral("unknown command: %1").arg(name));
    }
    for (const QCommandLineOption* option :
         {&text,   &textFile, &picture,  &pattern,   &preset,  &layout,      &font,
          &size,   &format,   &out,      &kind,      &port,    &baud,        &segment,
          &frames, &fps,      &window,   &speed,     &turns,   &strict,      &pictureMode,
          &table,  &bitOrder, &inverted, &arrayName, &keyword, &bytesPerLine})
        if (parser.isSet(*option) && !allowed.contains(option))
            return usage(
                QStringLiteral("--%1 does not apply to %2").arg(option->names().first(), name));

    if (o.command == Command::Send || o.command == Command::Erase) {
        if (!parser.isSet(port))
            return usage(QStringLiteral("%1 needs --port").arg(name));
        o.port = parser.value(port);
        o.baud = parser.value(baud);
        o.strict = parser.isSet(strict);
        bool ok = false;
        o.segment = parser.value(segment).toInt(&ok) - 1;
        if (!ok || o.segment < 0 || o.segment > 7)
            return usage(QStringLiteral("--segment must be 1 to 8"));
        if (o.command == Command::Erase)
            return r;
    }
    if (o.command == Command::Firmware) {
        o.strict = parser.isSet(strict);
        if (!parser.isSet(kind))
            return usage(QStringLiteral("firmware needs --kind"));
        bool ok = false;
        o.kind = parser.value(kind).toInt(&ok);
        if (!ok || o.kind < 0 || o.kind > 4)
            return usage(QStringLiteral("--kind must be 0 to 4"));
        o.content.layoutButton = indexOf(firmwareLayoutButton(firmwareKindAt(o.kind)));
    } else if (o.command == Command::Simulate) {
        if (!parser.isSet(kind))
            return usage(QStringLiteral("simulate needs --kind"));
        if (!parser.isSet(out))
            return usage(QStringLiteral("simulate needs --out FILE.gif"));
        const QString k = parser.value(kind);
        bool ok = false;
        const bool named = k == QLatin1String("frame") || k == QLatin1String("wand");
        o.simKind = k == QLatin1String("frame") ? kSimFrame : named ? kSimWand : k.toInt(&ok);
        if (!named && (!ok || o.simKind < 0 || o.simKind > 4))
            return usage(QStringLiteral("--kind must be 0 to 4, frame or wand"));
        // The data a firmware file of the kind carries, unless asked otherwise.
        o.content.layoutButton = o.simKind < 2 || o.simKind == kSimWand ? 1
                                 : o.simKind == kSimFrame               ? 2
                                                                        : 3;
        if (parser.isSet(layout)) {
            o.content.layoutButton = layoutButtonFor(parser.value(layout));
            if (o.content.layoutButton < 0)
                return usage(QStringLiteral("unknown layout: %1").arg(parser.value(layout)));
        }
        struct Range {
            const QCommandLineOption* option;
            int* value;
            int low, high;
        };
        for (const Range& r :
             {Range{&frames, &o.frames, 1, 10000}, Range{&fps, &o.fps, 1, 50},
              Range{&window, &o.windowColumns, 8, 128}, Range{&speed, &o.speedJumper, 0, 7}}) {
            *r.value = parser.value(*r.option).toInt(&ok);
            if (!ok || *r.value < r.low || *r.value > r.high)
                return usage(QStringLiteral("--%1 must be %2 to %3")
                                 .arg(r.option->names().first())
                                 .arg(r.low)
                                 .arg(r.high));
        }
        if (o.windowColumns % 8 != 0)
            return usage(QStringLiteral("--window must be a multiple of 8"));
        o.segment = parser.value(segment).toInt(&ok) - 1;
        if (!ok || o.segment < 0 || o.segment > 7)
            return usage(QStringLiteral("--segment must be 1 to 8"));
        if (parser.isSet(turns)) {
            if (o.simKind > 1 && o.simKind != kSimWand)
                return usage(
                    QStringLiteral("--turns applies to --kind 0, 1 and wand only; the strip's "
                                   "speed is --speed"));
            o.turnsPerSecond = parser.value(turns).toDouble(&ok);
            // "nan" and "inf" read as numbers but fail every comparison.
            if (!ok || !std::isfinite(o.turnsPerSecond) || o.turnsPerSecond < 0.5 ||
                o.turnsPerSecond > 200)
                return usage(QStringLiteral("--turns must be 0.5 to 200"));
        }
    } else {
        o.content.layoutButton = layoutButtonFor(parser.value(layout));
        if (o.content.layoutButton < 0)
            return usage(QStringLiteral("unknown layout: %1").arg(parser.value(layout)));
    }
    o.out = parser.value(out);
    if (parser.isSet(out) && o.out.isEmpty())
        return usage(QStringLiteral("--out needs a file name (- for standard output)"));
    // The process's own standard output is written into as it is, whatever it leads to; a path
    // through /dev would be opened again and truncate a file the shell appends to.
    if (o.out == QLatin1String("-") || o.out == QLatin1String("/dev/stdout") ||
        o.out == QLatin1String("/dev/fd/1") || o.out == QLatin1String("/proc/self/fd/1"))
        o.out.clear();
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
        return usage(QStringLiteral("--array-name: ") + arrayNameMessageEnglish(cf.arrayName));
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
    if (parser.isSet(fit) && !parser.isSet(picture))
        return usage(QStringLiteral("--fit applies to --picture only"));
    o.content.fit = parser.isSet(fit);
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
    for (const QCommandLineOption* input : {&textFile, &picture, &pattern, &table}) {
        if (parser.isSet(*input) && parser.value(*input) != QLatin1String("-") &&
            sameFile(o.out, parser.value(*input)))
            return fail(kExitFailed,
                        QStringLiteral("--out %1 is the same file as --%2 %3; nothing written")
                            .arg(readablePath(o.out), input->names().first(),
                                 readablePath(parser.value(*input))));
    }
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
        // The file brings its own grid, size and layout.
        for (const QCommandLineOption* option : {&preset, &layout, &font, &size})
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
        if (hasRawBytes(o.content.text))
            return fail(
                kExitFailed,
                QStringLiteral("--text is not UTF-8: %1").arg(readablePath(o.content.text)));
    } else {
        QString error;
        if (!readTextFile(parser.value(textFile), &o.content.text, &error))
            return fail(kExitFailed, error);
    }
    if (parser.isSet(font)) {
        // Any of the family's names, English or localised, in any locale.
        const QString family = installedFamily(parser.value(font));
        if (family.isEmpty())
            return fail(kExitFailed,
                        QStringLiteral("font not installed: %1").arg(parser.value(font)));
        o.content.family = family;
    }
    return r;
}

} // namespace led::cli
