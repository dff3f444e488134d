#include "app/cli/generalhelp.h"
#include "app/cli/registry.h"
#include <QCommandLineParser>

namespace led::cli {

namespace {

const char* const kIntro =
    "Turns a text, a picture or a pattern file into LED dot-matrix display data, exactly as the\n"
    "editor's window does.\n";

const char* const kInputs =
    "Input (exactly one, for code, firmware, send and simulate): --text, --text-file (UTF-8,\n"
    "one line break at its end is dropped), --picture (BMP, JPG, GIF or PNG, shown at the\n"
    "top-left of the preview box; --picture-mode says how it becomes dots, --fit fits it to\n"
    "the grid) or --pattern (a .led file: its own grid, size and layout; --layout, --font and\n"
    "--size do not apply; firmware burns the saved dots in the kind's layout). code also\n"
    "takes --table, a db text or C51 table read back into the grid of --preset and --layout.\n"
    "The export options (--bit-order, --inverted, --array-name, --keyword, --bytes-per-line)\n"
    "shape only the asm, c51 and bin output and how --table is read. The hex string, the\n"
    "serial frames and the firmware files always keep the bytes the displays need.\n"
    "Layouts: 摇摇棒 (wand), 旋转点阵 (rotate), 条形单帧 (strip-frame), 条形点阵 (strip).\n"
    "Firmware kinds 0 and 1 use 旋转点阵, kinds 2, 3 and 4 条形点阵.\n"
    "Sizes: --preset is RxC, rows x columns (16x64: 16 rows of 64 dots), as the window's\n"
    "buttons; font --cell and identify --size are WxH, width x height.\n"
    "Bit orders: msb or 顺向 (高位在前), lsb or 逆向 (低位在前). 阴码: lit dots are 1;\n"
    "阳码 (--inverted, font --negative): lit dots are 0.\n"
    "A FILE of - is standard input (--text-file, --picture, --pattern, --table) or standard\n"
    "output (--out).\n"
    "Output is written as the window holds it, with CR LF line breaks: code output has no\n"
    "final line break, a firmware file ends with one CR LF as the window writes it.\n"
    "Messages go to standard error, in English. Exit status: 0 done, 1 bad input or failed\n"
    "operation, 2 usage error.\n"
    "Options may come before or after the command. Each command has a help of its own, with\n"
    "its options and examples: leddot-cli COMMAND --help, or leddot-cli help COMMAND. font\n"
    "and identify take only the options their help lists, none of those below.";

// The commands' names and summaries line up in two columns.
constexpr int kNameColumn = 10;

} // namespace

QString generalDescription() {
    QString text = QString::fromUtf8(kIntro) + QStringLiteral("\nCommands:\n");
    const QString indent = QString(2 + kNameColumn, u' ');
    for (const CliCommand* c : commandRegistry()) {
        QString summary = c->summary();
        summary.replace(u'\n', QLatin1Char('\n') + indent);
        text += QStringLiteral("  ") + c->name().leftJustified(kNameColumn) + summary + u'\n';
    }
    return text + u'\n' + QString::fromUtf8(kInputs);
}

QString generalCommandNames() {
    QStringList names;
    for (const CliCommand* c : commandRegistry())
        names << c->name();
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

QString helpText(const QCommandLineParser& parser, const QString& usageName) {
    QString text = parser.helpText();
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const qsizetype options = text.indexOf(QLatin1String(" [options]"));
    if (text.startsWith(QLatin1String("Usage: ")) && options > 0 && options < lineEnd)
        text.replace(0, options, QStringLiteral("Usage: ") + usageName);
    return text;
}

} // namespace led::cli
