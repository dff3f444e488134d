#include "app/cli/commandhelp.h"
#include "app/cli/generalhelp.h"
#include "core/productinfo.h"
#include <QCommandLineParser>
#include <iterator>
#include <utility>

namespace led::cli {

namespace {

// What each display kind is, under its title in the firmware panel.
const char* const kKindNotes[] = {
    "a cylinder of 16 LEDs driven by the 89C51 itself; 旋转点阵 data",
    "a flat disc with two arms of 16 LEDs (74HC595); 旋转点阵 data",
    "a scrolling strip of 3.75 mm LEDs; 条形点阵 data",
    "a scrolling strip of 5 mm LEDs on a single-sided board; 条形点阵 data",
    "the strip that send and erase talk to, keeping eight segments through power\n"
    "     cuts; 条形点阵 data",
};
static_assert(std::size(kKindNotes) == kFirmwareKinds);

// The kinds, two lines each, under a heading.
QString kindList(bool simulated) {
    QString text = QStringLiteral("\nKinds (--kind):");
    for (int k = 0; k < kFirmwareKinds; ++k)
        text += QStringLiteral("\n  %1  %2\n     %3")
                    .arg(k)
                    .arg(product::kindTitle(firmwareKindAt(k)), QString::fromUtf8(kKindNotes[k]));
    if (simulated)
        text += QStringLiteral("\n  frame  the single frame of a strip; 条形单帧 data"
                               "\n  wand   the stick waved by hand; 摇摇棒 data");
    return text;
}

struct Help {
    QString name;
    QString usage; // after "leddot-cli NAME"
    QString about; // empty: the command's own text (font, identify)
    bool kinds = false;
    bool simulatedKinds = false;
    // The words of an option for this command, where the general help's name other commands.
    QList<std::pair<Opt, QString>> optionWords;
    // Options it takes but ignores, left out of its help.
    QList<Opt> ignored;
    QStringList examples;
};

// The inputs of code, firmware, send and simulate; pattern says what a pattern file gives.
QString inputs(const char* pattern = "a .led file, which brings its own grid, size and layout") {
    return QStringLiteral("INPUT is one of --text TEXT, --text-file FILE, --picture FILE or "
                          "--pattern FILE\n(%1).")
        .arg(QString::fromUtf8(pattern));
}

QList<Help> makeHelps() {
    QList<Help> h;
    h << Help{
        .name = QStringLiteral("code"),
        .usage = QStringLiteral("INPUT [options]"),
        .about = QStringLiteral(
                     "Prints what the window's code box holds once the input is sampled with a "
                     "layout: the db\nlines (asm), the C51 table (c51), the hex string (hex) or "
                     "the raw bytes (bin).\n") +
                 inputs() +
                 QStringLiteral(
                     " code also reads --table FILE,\na db text or C51 table, back into the grid "
                     "of --preset and --layout: C arrays as makers\nwrite them, in UTF-8 or GBK, "
                     "db lines, or bare lines of numbers; a file that is no text\ngives its bytes "
                     "as they are. Of a file with several arrays, --array picks one.\nThe export "
                     "options (--bit-order, --inverted, "
                     "--array-name, --keyword, --bytes-per-line)\nshape the asm, c51 and bin "
                     "output and say how --table was written."),
        .optionWords = {{Opt::Format, QStringLiteral("asm (db lines, the default), c51, hex or "
                                                     "bin.")},
                        {Opt::Table, QStringLiteral("Read a db text or C51 table back into the "
                                                    "grid.")},
                        {Opt::Array, QStringLiteral("The array or label NAME of the --table "
                                                    "file, or its Nth table.")}},
        .examples = {QStringLiteral("leddot-cli code --text \"欢迎光临\" --preset 16x64 --layout "
                                    "strip --format c51"),
                     QStringLiteral("leddot-cli code --picture logo.bmp --fit --layout rotate "
                                    "--format hex --out logo.txt")},
    };
    h << Help{
        .name = QStringLiteral("firmware"),
        .usage = QStringLiteral("--kind N INPUT [options]"),
        .about = QStringLiteral(
                     "Writes the Intel HEX file of a display kind, its firmware and the display "
                     "data in one\nfile for a programmer, as the window's 生成HEX panel does. The "
                     "content is sampled with\nthe layout the kind takes. A warning says what "
                     "the hardware will not show as expected. Kind 4's file carries the\n"
                     "content as its segment 1.\n") +
                 inputs("a .led file: the dots it keeps, renumbered for the kind's layout; the "
                        "file keeps no\nfont or size to draw its text again"),
        .kinds = true,
        .optionWords = {{Opt::Kind, QStringLiteral("The display kind, 0 to 4.")},
                        {Opt::Strict, QStringLiteral("Fail, writing nothing, on any warning.")}},
        .examples = {QStringLiteral("leddot-cli firmware --kind 2 --text-file message.txt --out "
                                    "display.hex")},
    };
    h << Help{
        .name = QStringLiteral("send"),
        .usage = QStringLiteral("--port DEVICE INPUT [options]"),
        .about = QStringLiteral(
                     "Sends the data of one segment through a serial port to the receiving "
                     "strip (firmware\nkind 4), which keeps it in that segment, as the window's "
                     "写入新数据 does. A warning says\nwhat that strip will not show as "
                     "expected. A long send shows its progress on a terminal. It ends after "
                     "0.3 s of\nquiet line, which the strip needs to take the frame whole, so "
                     "that runs one after\nanother write separate segments.\n") +
                 inputs(),
        .optionWords = {{Opt::Segment, QStringLiteral("The segment to write, 1 to 8 (default "
                                                      "1).")},
                        {Opt::Strict, QStringLiteral("Fail, sending nothing, on any warning.")}},
        .examples = {QStringLiteral("leddot-cli send --port /dev/ttyUSB0 --segment 2 --text "
                                    "\"你好\"")},
    };
    h << Help{
        .name = QStringLiteral("erase"),
        .usage = QStringLiteral("--port DEVICE [--baud N]"),
        .about = QStringLiteral("Sends the erase frame through a serial port: the receiving "
                                "strip (firmware kind 4)\nforgets its eight segments, as the "
                                "window's 擦除旧数据 does. It ends after 0.3 s of quiet line, "
                                "so that\na send that follows is a frame of its own."),
        // --fit is taken by every command of the general command line; here it changes nothing.
        .ignored = {Opt::Fit},
        .examples = {QStringLiteral("leddot-cli erase --port \"COM 1\"")},
    };
    h << Help{
        .name = QStringLiteral("simulate"),
        .usage = QStringLiteral("--kind KIND --out FILE.gif INPUT [options]"),
        .about = QStringLiteral(
                     "Writes an animated GIF of what a display shows with the data, as the "
                     "window's simulator\ndoes: the bytes a firmware file of the kind would "
                     "carry, played by that firmware's rules.\nThe content is sampled with the "
                     "layout the kind takes, unless --layout says otherwise;\na pattern file "
                     "keeps its own.\n") +
                 inputs(),
        .kinds = true,
        .simulatedKinds = true,
        .optionWords = {{Opt::Kind, QStringLiteral("The display: 0 to 4, frame or wand.")},
                        {Opt::Out, QStringLiteral("The GIF file to write (- for standard "
                                                  "output).")},
                        {Opt::Frames, QStringLiteral("Frames of the GIF, 1 to 10000 (default "
                                                     "200).")},
                        {Opt::Fps, QStringLiteral("Frames per second, 1 to 50 (default 25).")},
                        {Opt::Window, QStringLiteral("Kinds 2, 3 and 4: the width jumper, 8 to 128 "
                                                     "columns in steps of 8 (default 64).")},
                        {Opt::Speed, QStringLiteral("Kinds 2, 3 and 4: the speed jumper, 0 "
                                                    "(fastest) to 7 (default 7).")},
                        {Opt::Turns, QStringLiteral("Kinds 0 and 1: turns per second (default 20, "
                                                    "1200 a minute); wand: sweeps per second "
                                                    "(default 6); 0.5 to 200.")},
                        {Opt::Segment, QStringLiteral("Kind 4: the segment the data goes to, 1 "
                                                      "to 8 (default 1).")}},
        .examples = {QStringLiteral("leddot-cli simulate --kind 2 --text \"你好\" --window 48 "
                                    "--speed 3 --out scroll.gif"),
                     QStringLiteral("leddot-cli simulate --kind frame --pattern welcome.led "
                                    "--out frame.gif")},
    };
    h << Help{
        .name = QStringLiteral("font"),
        .usage = QStringLiteral("(--chars TEXT | --chars-file FILE | --set NAME) [options]"),
        .examples = {QStringLiteral("leddot-cli font --chars \"欢迎光临\" --scan row-bands --bit "
                                    "lsb --out oled.c"),
                     QStringLiteral("leddot-cli font --set gb2312-1 --size 16 --format header "
                                    "--out hz16.h")},
    };
    h << Help{
        .name = QStringLiteral("identify"),
        .usage = QStringLiteral("--table FILE [--size WxH] [--array NAME | --raw]"),
        .examples = {QStringLiteral("leddot-cli font --chars \"欢迎光临本店\" --bit lsb --format "
                                    "bin | leddot-cli identify --table -")},
    };
    return h;
}

const Help* helpOf(const QString& name) {
    static const QList<Help> helps = makeHelps();
    for (const Help& h : helps)
        if (h.name == name)
            return &h;
    return nullptr;
}

} // namespace

QString commandHelpText(const CliCommand& command) {
    static const Help none;
    const Help* found = helpOf(command.name());
    const Help& h = found ? *found : none;
    QCommandLineParser parser;
    QString about = h.about.isEmpty() ? command.ownHelp() : h.about;
    if (h.kinds)
        about += u'\n' + kindList(h.simulatedKinds);
    parser.setApplicationDescription(about);
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Displays this help.")));
    if (!command.ownOptions().isEmpty()) {
        parser.addOptions(command.ownOptions());
    } else {
        // In the general help's order, which the option table keeps.
        const QList<Opt> taken = command.options();
        for (qsizetype k = 0; k < generalOptions().size(); ++k) {
            if (!taken.contains(Opt(k)) || h.ignored.contains(Opt(k)))
                continue;
            QCommandLineOption option = cliOption(Opt(k));
            for (const auto& [id, words] : h.optionWords)
                if (id == Opt(k))
                    option.setDescription(words);
            parser.addOption(option);
        }
    }
    QString text = helpText(parser, QStringLiteral("leddot-cli ") + command.name());
    // The usage line names what the command needs, not only "[options]".
    if (!h.usage.isEmpty())
        text.replace(0, text.indexOf(u'\n'),
                     QStringLiteral("Usage: leddot-cli %1 %2").arg(command.name(), h.usage));
    if (!h.examples.isEmpty()) {
        text += h.examples.size() == 1 ? QStringLiteral("\nExample:\n")
                                       : QStringLiteral("\nExamples:\n");
        for (const QString& e : h.examples)
            text += QStringLiteral("  ") + e + u'\n';
    }
    return text;
}

QStringList commandExamples(const QString& name) {
    const Help* h = helpOf(name);
    return h ? h->examples : QStringList();
}

} // namespace led::cli
