// leddot-cli identify: the readings of a table of unknown layout, best first.
#include "app/cli/commands.h"
#include "app/cli/fonttablewords.h"
#include "app/cli/glyphsize.h"
#include "app/cli/inputfile.h"
#include "app/cli/output.h"
#include "app/cli/plural.h"
#include "app/cli/report.h"
#include "app/cli/tablewords.h"
#include "codegen/tablefile.h"
#include "fonttable/fonttable.h"
#include "fonttable/layoutfinder.h"
#include <QCommandLineParser>
#include <QSize>
#include <algorithm>

namespace led::cli {

namespace {

constexpr qint64 kMaxTableFileBytes = 1024 * 1024;
// An 8051 addresses 64 KiB of code: no table of its firmware is longer.
constexpr qsizetype kMaxTableBytes = 65536;
constexpr int kReadingsShown = 6;

const char* const kIdentifyHelp =
    "Reads a table of unknown layout: tries every scan order, bit order and polarity, every\n"
    "glyph size whose bytes divide the table, and the display layouts, and prints the readings\n"
    "that look most like drawn glyphs, best first, each as the options that reproduce the\n"
    "table. A reading that is an earlier one upside down from the same bytes says so: the\n"
    "bytes cannot tell which way up the picture is.\n"
    "The table is text as makers write it, UTF-8 or GBK: C arrays of one or two dimensions,\n"
    "with or without inner braces, arrays of structs that pair a glyph's string with its\n"
    "bytes, db, .db, DEFB or .byte lines, or bare lines of numbers; decimal, hex (0x1f, 0FFh),\n"
    "octal (017) or binary (0b101, 101B). Every array or label is a table: each is read in\n"
    "turn, or the one --array names. The glyph names that its strings or comments give are\n"
    "shown. A file that is no text is read as its raw bytes, and so is any file with --raw.\n"
    "Exit status: 0 done, 1 bad input or failed operation, 2 usage error.";

class IdentifyCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("identify"); }
    QString summary() const override {
        return QStringLiteral("read a table of unknown layout (see identify --help)");
    }
    QString ownHelp() const override { return QString::fromUtf8(kIdentifyHelp); }
    QList<QCommandLineOption> ownOptions() const override {
        return {QCommandLineOption(QStringLiteral("table"),
                                   QStringLiteral("The table (- for standard input)."),
                                   QStringLiteral("FILE")),
                QCommandLineOption(QStringLiteral("size"),
                                   QStringLiteral("Only glyphs of WxH dots, width x height."),
                                   QStringLiteral("WxH")),
                QCommandLineOption(QStringLiteral("array"),
                                   QStringLiteral("Only the array or label NAME, or the Nth "
                                                  "table of the file."),
                                   QStringLiteral("NAME")),
                QCommandLineOption(QStringLiteral("raw"),
                                   QStringLiteral("Read the file's bytes as they are, even when "
                                                  "it is text."))};
    }
    Outcome read(const QCommandLineParser& parser) override;
    int run() override;

  private:
    // The readings of one table as lines, or a failure.
    bool identify(const Table& table, QString* text, QString* error) const;

    QString m_table;
    QSize m_glyph; // invalid: any size
    QString m_array;
    bool m_raw = false;
};

Outcome IdentifyCommand::read(const QCommandLineParser& parser) {
    const QString table = QStringLiteral("table");
    const QString size = QStringLiteral("size");
    const QString array = QStringLiteral("array");
    if (!parser.isSet(table))
        return usageError(QStringLiteral("identify needs --table"));
    m_table = parser.value(table);
    if (parser.isSet(size)) {
        int w = 0, h = 0;
        if (!parseSize(parser.value(size), &w, &h) || w < 1 || h < 1 ||
            w > FontTableSpec::kMaxCell || h > FontTableSpec::kMaxCell)
            return usageError(
                QStringLiteral("--size must be WxH, width x height, 1 to %1 dots each")
                    .arg(FontTableSpec::kMaxCell));
        m_glyph = QSize(w, h);
    }
    m_raw = parser.isSet(QStringLiteral("raw"));
    if (parser.isSet(array)) {
        m_array = parser.value(array);
        if (m_array.isEmpty())
            return usageError(QStringLiteral("--array needs the name or number of a table"));
        if (m_raw)
            return usageError(QStringLiteral("--array names a table of a text; --raw reads the "
                                             "file's bytes as they are"));
    }
    return {};
}

bool IdentifyCommand::identify(const Table& table, QString* text, QString* error) const {
    const QByteArray& bytes = table.bytes;
    if (bytes.size() > kMaxTableBytes) {
        *error = QStringLiteral("the table holds %1 bytes; identify reads at most %2, an 8051's "
                                "whole code memory")
                     .arg(bytes.size())
                     .arg(kMaxTableBytes);
        return false;
    }
    const QList<Reading> readings = findLayouts(bytes, m_glyph, kReadingsShown);
    if (readings.isEmpty()) {
        if (m_glyph.isValid())
            *error = QStringLiteral("the table holds %1, no whole number of %2x%3 glyphs in any "
                                    "scan order")
                         .arg(counted(bytes.size(), QStringLiteral("byte")))
                         .arg(m_glyph.width())
                         .arg(m_glyph.height());
        else
            *error = QStringLiteral("no layout fits the table's %1")
                         .arg(counted(bytes.size(), QStringLiteral("byte")));
        return false;
    }
    // Which way up such a pair is shows only in the picture, so the user is told.
    const QList<int> upsideDownOf = upsideDownOfEarlier(bytes, readings);
    for (qsizetype i = 0; i < readings.size(); ++i) {
        const Reading& r = readings[i];
        const QString what = r.isDisplay()
                                 ? counted(r.height, QStringLiteral("row")) + QStringLiteral(", ") +
                                       counted(r.width, QStringLiteral("column"))
                                 : counted(bytes.size() / r.glyphBytes(), QStringLiteral("glyph"));
        *text +=
            QStringLiteral("%1\t# %2; %3; %4 bits a dot")
                .arg(readingOptions(r), what, scanFormatWords(r.scan.lsbFirst, r.scan.negative))
                .arg(r.cost, 0, 'f', 3);
        if (upsideDownOf[i] >= 0)
            *text += QStringLiteral("; reading %1 upside down, from the same bytes")
                         .arg(upsideDownOf[i] + 1);
        *text += u'\n';
    }
    // After the readings, so that the best one stays the first line.
    if (const QString names = glyphNamesText(table); !names.isEmpty())
        *text += QStringLiteral("# ") + names + u'\n';
    return true;
}

int IdentifyCommand::run() {
    QByteArray bytes;
    QString error;
    if (!readInput(m_table, kMaxTableFileBytes, QStringLiteral("table"), &bytes, &error))
        return failedWith(error);
    const TableRead read = readTableFile(bytes, m_array, m_raw);
    const QString name = inputName(m_table);
    if (!read.ok() && read.error != TableError::SeveralTables)
        return failedWith(tableFailureText(name, read));
    // Arrays of numbers that are no bytes are no tables to tell of; the others are.
    if (m_array.isEmpty())
        for (const TableFault& f : read.unread)
            if (f.error != TableError::NotBytes)
                report(QStringLiteral("note: ") + unreadTableNote(f));
    if (read.ok()) {
        QString text;
        if (!identify(read.tables[read.chosen], &text, &error))
            return failedWith(error);
        return writeResult(QString(), text.toUtf8());
    }
    // Several tables: each in turn under its title, with the --array that picks it.
    QString text;
    bool any = false;
    for (qsizetype i = 0; i < read.tables.size(); ++i) {
        const Table& t = read.tables[i];
        if (i > 0)
            text += u'\n';
        const bool nameTellsIt =
            !t.name.isEmpty() &&
            std::count_if(read.tables.begin(), read.tables.end(),
                          [&](const Table& other) { return other.name == t.name; }) == 1;
        text += QStringLiteral("# table %1 of %2 (--array %3): %4\n")
                    .arg(i + 1)
                    .arg(read.tables.size())
                    .arg(nameTellsIt ? t.name : QString::number(i + 1), tableTitle(t));
        QString readings;
        if (identify(t, &readings, &error)) {
            text += readings;
            any = true;
        } else {
            text += QStringLiteral("# ") + error + u'\n';
        }
    }
    if (!any)
        return failedWith(QStringLiteral("no table of %1 fits a layout").arg(name));
    return writeResult(QString(), text.toUtf8());
}

} // namespace

std::unique_ptr<CliCommand> makeIdentifyCommand() {
    return std::make_unique<IdentifyCommand>();
}

} // namespace led::cli
