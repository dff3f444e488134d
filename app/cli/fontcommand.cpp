// leddot-cli font: a font table (字库) of chosen characters, in one face and a board's scan order.
#include "app/cli/commands.h"
#include "app/cli/fonttablewords.h"
#include "app/cli/formatoptions.h"
#include "app/cli/glyphsize.h"
#include "app/cli/inputfile.h"
#include "app/cli/output.h"
#include "app/cli/report.h"
#include "codegen/arrayname.h"
#include "files/rawpath.h"
#include "fonttable/charsets.h"
#include "fonttable/tableoutput.h"
#include "render/fonts.h"
#include <QCommandLineParser>

namespace led::cli {

namespace {

constexpr qint64 kMaxCharsFileBytes = 1024 * 1024;

const char* const kFontHelp =
    "Makes a font table (字库): the glyphs of the given characters in one face and size, packed\n"
    "in a display's scan order.\n"
    "\n"
    "Characters (exactly one): --chars TEXT, --chars-file FILE (- for standard input),\n"
    "--set ascii|gb2312-1|gb2312. A text gives each character once, in order of first use;\n"
    "line breaks are left out. Text is UTF-8, or GBK where it is not UTF-8.\n"
    "Scan orders: rows (逐行式), columns (逐列式), row-bands (列行式: 8 rows at a time, column\n"
    "after column, as SSD1306 pages), column-bands (行列式). MAX7219 and 74HC595 panels take\n"
    "rows.\n"
    "Formats: c51 (C array), asm (db lines), header (C header with the sorted character codes,\n"
    "the glyph offsets and, for proportional cells, the widths), bin (the glyph bytes one\n"
    "glyph after another), png (an overview of every glyph).\n"
    "Exit status: 0 done, 1 bad input or failed operation, 2 usage error.";

// Its options, declared once: given to the parser and read back from it.
struct FontOptions {
    const QCommandLineOption chars{QStringLiteral("chars"),
                                   QStringLiteral("The characters of a text."),
                                   QStringLiteral("TEXT")};
    const QCommandLineOption charsFile{QStringLiteral("chars-file"),
                                       QStringLiteral("The characters of a text file, UTF-8 or "
                                                      "GBK (- for standard input)."),
                                       QStringLiteral("FILE")};
    const QCommandLineOption set{QStringLiteral("set"),
                                 QStringLiteral("A named set: ascii, gb2312-1 (the 3755 "
                                                "ideographs of level 1) or gb2312."),
                                 QStringLiteral("NAME")};
    const QCommandLineOption font{QStringLiteral("font"),
                                  QStringLiteral("Font family, by any of its names (default: "
                                                 "the window's)."),
                                  QStringLiteral("NAME")};
    const QCommandLineOption size{QStringLiteral("size"),
                                  QStringLiteral("Size of the face in dots, 8 to 64 (default "
                                                 "16)."),
                                  QStringLiteral("N"), QStringLiteral("16")};
    const QCommandLineOption cell{QStringLiteral("cell"),
                                  QStringLiteral("WxH, width x height: a fixed cell of 1 to 128 "
                                                 "dots each way (default size x size), or "
                                                 "proportional."),
                                  QStringLiteral("WxH")};
    const QCommandLineOption scan{QStringLiteral("scan"),
                                  QStringLiteral("rows, columns, row-bands or column-bands, or "
                                                 "逐行式, 逐列式, 列行式, 行列式 (default rows)."),
                                  QStringLiteral("ORDER"), QStringLiteral("rows")};
    const QCommandLineOption bit{QStringLiteral("bit"),
                                 QStringLiteral("msb or 顺向 (高位在前: the first dot in the most "
                                                "significant bit, the default), or lsb or 逆向 "
                                                "(低位在前)."),
                                 QStringLiteral("ORDER"), QStringLiteral("msb")};
    const QCommandLineOption negative{QStringLiteral("negative"),
                                      QStringLiteral("阳码: lit dots are 0 (default 阴码: lit dots "
                                                     "are 1).")};
    const QCommandLineOption format{QStringLiteral("format"),
                                    QStringLiteral("c51, asm, header, bin or png (default c51)."),
                                    QStringLiteral("FORMAT"), QStringLiteral("c51")};
    const QCommandLineOption out{QStringLiteral("out"),
                                 QStringLiteral("Write to FILE instead of standard output."),
                                 QStringLiteral("FILE")};
    const QCommandLineOption arrayName{QStringLiteral("array-name"),
                                       QStringLiteral("Name of the array (default tab)."),
                                       QStringLiteral("NAME"), QStringLiteral("tab")};
    const QCommandLineOption keyword{QStringLiteral("keyword"),
                                     QStringLiteral("code (Keil, the default) or __code (SDCC)."),
                                     QStringLiteral("WORD"), QStringLiteral("code")};
};

const FontOptions& fontOptions() {
    static const FontOptions o;
    return o;
}

class FontCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("font"); }
    QString summary() const override {
        return QStringLiteral("make a font table (字库) of chosen characters (see font --help)");
    }
    QString ownHelp() const override { return QString::fromUtf8(kFontHelp); }
    QList<QCommandLineOption> ownOptions() const override {
        const FontOptions& o = fontOptions();
        return {o.chars, o.charsFile, o.set,    o.font, o.size,      o.cell,   o.scan,
                o.bit,   o.negative,  o.format, o.out,  o.arrayName, o.keyword};
    }
    Outcome read(const QCommandLineParser& parser) override;
    int run() override;

  private:
    FontTableSpec m_spec;
    FontTableFormat m_format{};
    QList<char32_t> m_characters;
    QString m_out; // empty: standard output
};

Outcome FontCommand::read(const QCommandLineParser& parser) {
    const FontOptions& o = fontOptions();
    bool ok = false;
    m_spec.size = parser.value(o.size).toInt(&ok);
    if (!ok || m_spec.size < FontTableSpec::kMinSize || m_spec.size > FontTableSpec::kMaxSize)
        return usageError(QStringLiteral("--size must be %1 to %2 dots")
                              .arg(FontTableSpec::kMinSize)
                              .arg(FontTableSpec::kMaxSize));
    m_spec.cellWidth = m_spec.cellHeight = m_spec.size;
    if (parser.isSet(o.cell)) {
        const QString c = parser.value(o.cell);
        if (c == QLatin1String("proportional"))
            m_spec.proportional = true;
        else if (!parseSize(c, &m_spec.cellWidth, &m_spec.cellHeight) || m_spec.cellWidth < 1 ||
                 m_spec.cellHeight < 1 || m_spec.cellWidth > FontTableSpec::kMaxCell ||
                 m_spec.cellHeight > FontTableSpec::kMaxCell)
            return usageError(
                QStringLiteral("--cell must be WxH, width x height (1 to %1 dots each), or "
                               "proportional")
                    .arg(FontTableSpec::kMaxCell));
    }
    const auto order = scanOrderFor(optionText(parser.value(o.scan)));
    if (!order)
        return usageError(
            QStringLiteral("--scan must be rows, columns, row-bands or column-bands"));
    m_spec.scan.order = *order;
    const auto lsbFirst = bitOrderOption(parser.value(o.bit));
    if (!lsbFirst)
        return usageError(QStringLiteral("--bit ") + bitOrderRule());
    m_spec.scan.lsbFirst = *lsbFirst;
    m_spec.scan.negative = parser.isSet(o.negative);
    if (!fontTableFormatFor(parser.value(o.format), &m_format))
        return usageError(QStringLiteral("unknown format: %1").arg(parser.value(o.format)));
    m_spec.arrayName = parser.value(o.arrayName);
    if (!isValidArrayName(m_spec.arrayName))
        return usageError(QStringLiteral("--array-name: ") +
                          arrayNameMessageEnglish(m_spec.arrayName));
    const QString word = parser.value(o.keyword);
    if (word != QLatin1String("code") && word != QLatin1String("__code"))
        return usageError(QStringLiteral("--keyword must be code or __code"));
    m_spec.sdccKeyword = word == QLatin1String("__code");

    const int sources =
        int(parser.isSet(o.chars)) + int(parser.isSet(o.charsFile)) + int(parser.isSet(o.set));
    if (sources != 1)
        return usageError(QStringLiteral("font needs exactly one of --chars, --chars-file, --set"));

    if (parser.isSet(o.chars)) {
        // The argument's own bytes: a text typed in a GBK terminal is not UTF-8.
        const QString given = parser.value(o.chars);
        const std::optional<QString> text =
            hasRawBytes(given) ? characterText(bytesOfPath(given)) : given;
        if (!text)
            return failure(QStringLiteral("the text of --chars is neither UTF-8 nor GBK"));
        m_characters = charactersOfText(*text);
    } else if (parser.isSet(o.charsFile)) {
        QByteArray bytes;
        QString error;
        if (!readInput(parser.value(o.charsFile), kMaxCharsFileBytes, QStringLiteral("text file"),
                       &bytes, &error))
            return failure(error);
        const std::optional<QString> text = characterText(bytes);
        if (!text)
            return failure(QStringLiteral("text file %1 is neither UTF-8 nor GBK")
                               .arg(inputName(parser.value(o.charsFile))));
        m_characters = charactersOfText(*text);
    } else {
        CharSet named;
        if (!charSetFor(parser.value(o.set), &named))
            return usageError(QStringLiteral("--set must be ascii, gb2312-1 or gb2312"));
        m_characters = charactersOfSet(named);
    }

    m_spec.family = defaultFontFamily();
    if (parser.isSet(o.font)) {
        m_spec.family = installedFamily(parser.value(o.font));
        if (m_spec.family.isEmpty())
            return failure(QStringLiteral("font not installed: %1").arg(parser.value(o.font)));
    }
    m_out = outputPath(parser.value(o.out));
    return {};
}

int FontCommand::run() {
    // Laid out and checked before anything is drawn; the glyphs are drawn one at a time as
    // they are written, so a large table needs little memory.
    FontTableResult planned = planFontTable(m_characters, m_spec);
    if (!checkOutputLimits(&planned, m_format))
        return failedWith(fontTableErrorText(planned, m_spec) +
                          QStringLiteral("; nothing written"));
    OutputStream out(m_out);
    const bool made =
        out.ok() && writeFontTable(planned.table, m_format,
                                   [&out](QByteArrayView piece) { return out.write(piece); });
    if (!made && out.ok())
        return failedWith(
            QStringLiteral("the overview picture is too large to make; nothing written"));
    return out.finish();
}

} // namespace

std::unique_ptr<CliCommand> makeFontCommand() {
    return std::make_unique<FontCommand>();
}

} // namespace led::cli
