#include "app/cli/fontcommands.h"

#include "app/cli/commands.h"
#include "app/cli/exitcodes.h"
#include "app/cli/inputfile.h"
#include "app/cli/output.h"
#include "app/cli/tablewords.h"
#include "codegen/codeformat.h"
#include "codegen/tableread.h"
#include "fonttable/charsets.h"
#include "fonttable/layoutfinder.h"
#include "fonttable/tableoutput.h"
#include "render/fonts.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cstdio>

namespace led::cli {

namespace {

constexpr qint64 kMaxCharsFileBytes = 1024 * 1024;
constexpr qint64 kMaxTableFileBytes = 1024 * 1024;
// An 8051 addresses 64 KiB of code: no table of its firmware is longer.
constexpr qsizetype kMaxTableBytes = 65536;
constexpr int kReadingsShown = 6;

const char* const kFontHelp =
    "Makes a font table (字库): the glyphs of the given characters in one face and size, packed\n"
    "in a display's scan order.\n"
    "\n"
    "Characters (exactly one): --chars TEXT, --chars-file FILE (UTF-8; - for standard input),\n"
    "--set ascii|gb2312-1|gb2312. A text gives each character once, in order of first use;\n"
    "line breaks are left out.\n"
    "Scan orders: rows (逐行式), columns (逐列式), row-bands (列行式: 8 rows at a time, column\n"
    "after column, as SSD1306 pages), column-bands (行列式). MAX7219 and 74HC595 panels take\n"
    "rows.\n"
    "Formats: c51 (C array), asm (db lines), header (C header with the sorted character codes,\n"
    "the glyph offsets and, for proportional cells, the widths), bin (the glyph bytes one\n"
    "glyph after another), png (an overview of every glyph).\n"
    "Exit status: 0 done, 1 bad input or failed operation, 2 usage error.";

const char* const kIdentifyHelp =
    "Reads a table of unknown layout: tries every scan order, bit order and polarity, every\n"
    "glyph size whose bytes divide the table, and the display layouts, and prints the readings\n"
    "that look most like drawn glyphs, best first, each as the options that reproduce the\n"
    "table. The table is a db text or C array (as the code command's --table takes), or raw\n"
    "bytes.\n"
    "Exit status: 0 done, 1 bad input or failed operation, 2 usage error.";

QString g_command; // the command being run, for the usage hint

int usage(const QString& message) {
    report(message + QStringLiteral("\nTry 'leddot-cli %1 --help'.").arg(g_command));
    return kExitUsage;
}

int failed(const QString& message) {
    report(message);
    return kExitFailed;
}

QString outPath(const QString& out) {
    if (out == QLatin1String("-") || out == QLatin1String("/dev/stdout") ||
        out == QLatin1String("/dev/fd/1") || out == QLatin1String("/proc/self/fd/1"))
        return {};
    return out;
}

bool parseSize(const QString& text, int* w, int* h) {
    static const QRegularExpression re(QStringLiteral("^(\\d{1,4})[xX×](\\d{1,4})$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    *w = m.captured(1).toInt();
    *h = m.captured(2).toInt();
    return true;
}

int printHelp(const QCommandLineParser& parser, const QString& command) {
    QString text = parser.helpText();
    const qsizetype options = text.indexOf(QLatin1String(" [options]"));
    if (text.startsWith(QLatin1String("Usage: ")) && options > 0)
        text.replace(0, options, QStringLiteral("Usage: leddot-cli ") + command);
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return kExitOk;
}

int runFont(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kFontHelp));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    const QCommandLineOption chars(QStringLiteral("chars"),
                                   QStringLiteral("The characters of a text."),
                                   QStringLiteral("TEXT"));
    const QCommandLineOption charsFile(QStringLiteral("chars-file"),
                                       QStringLiteral("The characters of a UTF-8 text file (- "
                                                      "for standard input)."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption set(QStringLiteral("set"),
                                 QStringLiteral("A named set: ascii, gb2312-1 (the 3755 "
                                                "ideographs of level 1) or gb2312."),
                                 QStringLiteral("NAME"));
    const QCommandLineOption font(QStringLiteral("font"),
                                  QStringLiteral("Font family, by any of its names (default: "
                                                 "the window's)."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Size of the face in dots, 8 to 64 (default "
                                                 "16)."),
                                  QStringLiteral("N"), QStringLiteral("16"));
    const QCommandLineOption cell(QStringLiteral("cell"),
                                  QStringLiteral("WxH, a fixed cell of 1 to 128 dots each way "
                                                 "(default size x size), or proportional."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption scan(QStringLiteral("scan"),
                                  QStringLiteral("rows, columns, row-bands or column-bands, or "
                                                 "逐行式, 逐列式, 列行式, 行列式 (default rows)."),
                                  QStringLiteral("ORDER"), QStringLiteral("rows"));
    const QCommandLineOption bit(QStringLiteral("bit"),
                                 QStringLiteral("msb (first dot in the most significant bit, "
                                                "the default) or lsb."),
                                 QStringLiteral("ORDER"), QStringLiteral("msb"));
    const QCommandLineOption negative(QStringLiteral("negative"),
                                      QStringLiteral("阳码: lit dots are 0 (default 阴码)."));
    const QCommandLineOption format(QStringLiteral("format"),
                                    QStringLiteral("c51, asm, header, bin or png (default c51)."),
                                    QStringLiteral("FORMAT"), QStringLiteral("c51"));
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("Write to FILE instead of standard output."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption arrayName(QStringLiteral("array-name"),
                                       QStringLiteral("Name of the array (default tab)."),
                                       QStringLiteral("NAME"), QStringLiteral("tab"));
    const QCommandLineOption keyword(QStringLiteral("keyword"),
                                     QStringLiteral("code (Keil, the default) or __code (SDCC)."),
                                     QStringLiteral("WORD"), QStringLiteral("code"));
    parser.addOptions({help, chars, charsFile, set, font, size, cell, scan, bit, negative, format,
                       out, arrayName, keyword});
    if (!parser.parse(arguments))
        return usage(parser.errorText());
    if (parser.isSet(help))
        return printHelp(parser, QStringLiteral("font"));
    if (parser.positionalArguments().size() > 1)
        return usage(
            QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().at(1)));

    FontTableSpec spec;
    bool ok = false;
    spec.size = parser.value(size).toInt(&ok);
    if (!ok || spec.size < FontTableSpec::kMinSize || spec.size > FontTableSpec::kMaxSize)
        return usage(QStringLiteral("--size must be %1 to %2 dots")
                         .arg(FontTableSpec::kMinSize)
                         .arg(FontTableSpec::kMaxSize));
    spec.cellWidth = spec.cellHeight = spec.size;
    if (parser.isSet(cell)) {
        const QString c = parser.value(cell);
        if (c == QLatin1String("proportional"))
            spec.proportional = true;
        else if (!parseSize(c, &spec.cellWidth, &spec.cellHeight) || spec.cellWidth < 1 ||
                 spec.cellHeight < 1 || spec.cellWidth > FontTableSpec::kMaxCell ||
                 spec.cellHeight > FontTableSpec::kMaxCell)
            return usage(QStringLiteral("--cell must be WxH (1 to %1 dots each) or proportional")
                             .arg(FontTableSpec::kMaxCell));
    }
    const auto order = scanOrderFor(parser.value(scan));
    if (!order)
        return usage(QStringLiteral("--scan must be rows, columns, row-bands or column-bands"));
    spec.scan.order = *order;
    const QString b = parser.value(bit);
    if (b != QLatin1String("msb") && b != QLatin1String("lsb"))
        return usage(QStringLiteral("--bit must be msb or lsb"));
    spec.scan.lsbFirst = b == QLatin1String("lsb");
    spec.scan.negative = parser.isSet(negative);
    FontTableFormat fmt;
    if (!fontTableFormatFor(parser.value(format), &fmt))
        return usage(QStringLiteral("unknown format: %1").arg(parser.value(format)));
    spec.arrayName = parser.value(arrayName);
    if (!isValidArrayName(spec.arrayName))
        return usage(QStringLiteral("--array-name must be a C name: %1").arg(spec.arrayName));
    const QString word = parser.value(keyword);
    if (word != QLatin1String("code") && word != QLatin1String("__code"))
        return usage(QStringLiteral("--keyword must be code or __code"));
    spec.sdccKeyword = word == QLatin1String("__code");

    const int sources =
        int(parser.isSet(chars)) + int(parser.isSet(charsFile)) + int(parser.isSet(set));
    if (sources != 1)
        return usage(QStringLiteral("font needs exactly one of --chars, --chars-file, --set"));

    QList<char32_t> characters;
    if (parser.isSet(chars)) {
        characters = charactersOfText(parser.value(chars));
    } else if (parser.isSet(charsFile)) {
        QByteArray bytes;
        QString error;
        if (!readInput(parser.value(charsFile), kMaxCharsFileBytes, QStringLiteral("text file"),
                       &bytes, &error))
            return failed(error);
        auto decode = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = decode(bytes);
        if (decode.hasError())
            return failed(QStringLiteral("text file %1 is not UTF-8")
                              .arg(inputName(parser.value(charsFile))));
        characters = charactersOfText(text);
    } else {
        CharSet named;
        if (!charSetFor(parser.value(set), &named))
            return usage(QStringLiteral("--set must be ascii, gb2312-1 or gb2312"));
        characters = charactersOfSet(named);
    }

    spec.family = defaultFontFamily();
    if (parser.isSet(font)) {
        spec.family = installedFamily(parser.value(font));
        if (spec.family.isEmpty())
            return failed(QStringLiteral("font not installed: %1").arg(parser.value(font)));
    }
    const FontTableResult built = buildFontTable(characters, spec);
    if (!built.ok())
        return failed(fontTableErrorMessage(built, spec) + QStringLiteral("; nothing written"));
    const QByteArray bytes = fontTableOutput(built.table, fmt);
    if (bytes.isEmpty())
        return failed(QStringLiteral("the overview picture is too large to make; nothing written"));
    QString error;
    if (!writeOutput(outPath(parser.value(out)), bytes, &error))
        return failed(error);
    return kExitOk;
}

// The table's bytes: a db text or C array when it reads as one, else the file's raw bytes.
bool tableBytes(const QString& path, QByteArray* table, QString* error) {
    QByteArray bytes;
    if (!readInput(path, kMaxTableFileBytes, QStringLiteral("table"), &bytes, error))
        return false;
    auto decode = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decode(bytes);
    // A table as text always has items separated by commas or a "db"; raw bytes may happen
    // to be valid UTF-8 without either.
    const bool looksText =
        !decode.hasError() && !bytes.contains('\0') &&
        (text.contains(u',') || text.contains(QLatin1String("db"), Qt::CaseInsensitive));
    if (looksText) {
        const TableRead read = readTable(text);
        if (!read.ok()) {
            const QString name = inputName(path);
            *error = QStringLiteral("%1: %2").arg(
                read.line > 0 ? QStringLiteral("%1:%2").arg(name).arg(read.line) : name,
                tableErrorText(read));
            return false;
        }
        *table = read.bytes;
    } else {
        *table = bytes;
    }
    if (table->isEmpty()) {
        *error = QStringLiteral("table %1 holds no bytes").arg(inputName(path));
        return false;
    }
    return true;
}

int runIdentify(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kIdentifyHelp));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    const QCommandLineOption table(QStringLiteral("table"),
                                   QStringLiteral("The table (- for standard input)."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption size(
        QStringLiteral("size"), QStringLiteral("Only glyphs of WxH dots."), QStringLiteral("WxH"));
    parser.addOptions({help, table, size});
    if (!parser.parse(arguments))
        return usage(parser.errorText());
    if (parser.isSet(help))
        return printHelp(parser, QStringLiteral("identify"));
    if (parser.positionalArguments().size() > 1)
        return usage(
            QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().at(1)));
    if (!parser.isSet(table))
        return usage(QStringLiteral("identify needs --table"));
    QSize glyph;
    if (parser.isSet(size)) {
        int w = 0, h = 0;
        if (!parseSize(parser.value(size), &w, &h) || w < 1 || h < 1 ||
            w > FontTableSpec::kMaxCell || h > FontTableSpec::kMaxCell)
            return usage(QStringLiteral("--size must be WxH, 1 to %1 dots each")
                             .arg(FontTableSpec::kMaxCell));
        glyph = QSize(w, h);
    }
    QByteArray bytes;
    QString error;
    if (!tableBytes(parser.value(table), &bytes, &error))
        return failed(error);
    if (bytes.size() > kMaxTableBytes)
        return failed(QStringLiteral("the table holds %1 bytes; identify reads at most %2, an "
                                     "8051's whole code memory")
                          .arg(bytes.size())
                          .arg(kMaxTableBytes));
    const QList<Reading> readings = findLayouts(bytes, glyph, kReadingsShown);
    if (readings.isEmpty()) {
        if (glyph.isValid())
            return failed(QStringLiteral("the table holds %1, no whole number of %2x%3 "
                                         "glyphs in any scan order")
                              .arg(counted(bytes.size(), QStringLiteral("byte")))
                              .arg(glyph.width())
                              .arg(glyph.height()));
        return failed(QStringLiteral("no layout fits the table's %1")
                          .arg(counted(bytes.size(), QStringLiteral("byte"))));
    }
    QString text;
    for (const Reading& r : readings) {
        const QString what = r.isDisplay()
                                 ? counted(r.height, QStringLiteral("row")) + QStringLiteral(", ") +
                                       counted(r.width, QStringLiteral("column"))
                                 : counted(bytes.size() / r.glyphBytes(), QStringLiteral("glyph"));
        text += QStringLiteral("%1\t# %2; %3 bits a dot\n")
                    .arg(readingOptions(r), what)
                    .arg(r.cost, 0, 'f', 3);
    }
    if (!writeOutput(QString(), text.toUtf8(), &error))
        return failed(error);
    return kExitOk;
}

} // namespace

bool isFontCommand(const QStringList& arguments) {
    // The command is the first argument that is no option.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].startsWith(u'-'))
            return false;
        return arguments[i] == QLatin1String("font") || arguments[i] == QLatin1String("identify");
    }
    return false;
}

int runFontCommand(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (!arguments[i].startsWith(u'-')) {
            g_command = arguments[i];
            return g_command == QLatin1String("font") ? runFont(arguments) : runIdentify(arguments);
        }
    return kExitUsage;
}

} // namespace led::cli
