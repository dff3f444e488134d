// leddot-cli identify: the readings of a table of unknown layout, best first.
#include "app/cli/commands.h"
#include "app/cli/glyphsize.h"
#include "app/cli/inputfile.h"
#include "app/cli/output.h"
#include "app/cli/plural.h"
#include "app/cli/report.h"
#include "app/cli/tablewords.h"
#include "codegen/tableread.h"
#include "fonttable/fonttable.h"
#include "fonttable/layoutfinder.h"
#include <QCommandLineParser>
#include <QSize>
#include <QStringDecoder>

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
    "table. The table is a db text or C array (as the code command's --table takes), or raw\n"
    "bytes. A reading that is an earlier one upside down from the same bytes says so: the\n"
    "bytes cannot tell which way up the picture is.\n"
    "Exit status: 0 done, 1 bad input or failed operation, 2 usage error.";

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
                                   QStringLiteral("Only glyphs of WxH dots."),
                                   QStringLiteral("WxH"))};
    }
    Outcome read(const QCommandLineParser& parser) override;
    int run() override;

  private:
    QString m_table;
    QSize m_glyph; // invalid: any size
};

Outcome IdentifyCommand::read(const QCommandLineParser& parser) {
    const QString table = QStringLiteral("table");
    const QString size = QStringLiteral("size");
    if (!parser.isSet(table))
        return usageError(QStringLiteral("identify needs --table"));
    m_table = parser.value(table);
    if (parser.isSet(size)) {
        int w = 0, h = 0;
        if (!parseSize(parser.value(size), &w, &h) || w < 1 || h < 1 ||
            w > FontTableSpec::kMaxCell || h > FontTableSpec::kMaxCell)
            return usageError(QStringLiteral("--size must be WxH, 1 to %1 dots each")
                                  .arg(FontTableSpec::kMaxCell));
        m_glyph = QSize(w, h);
    }
    return {};
}

int IdentifyCommand::run() {
    QByteArray bytes;
    QString error;
    if (!tableBytes(m_table, &bytes, &error))
        return failedWith(error);
    if (bytes.size() > kMaxTableBytes)
        return failedWith(QStringLiteral("the table holds %1 bytes; identify reads at most %2, an "
                                         "8051's whole code memory")
                              .arg(bytes.size())
                              .arg(kMaxTableBytes));
    const QList<Reading> readings = findLayouts(bytes, m_glyph, kReadingsShown);
    if (readings.isEmpty()) {
        if (m_glyph.isValid())
            return failedWith(QStringLiteral("the table holds %1, no whole number of %2x%3 "
                                             "glyphs in any scan order")
                                  .arg(counted(bytes.size(), QStringLiteral("byte")))
                                  .arg(m_glyph.width())
                                  .arg(m_glyph.height()));
        return failedWith(QStringLiteral("no layout fits the table's %1")
                              .arg(counted(bytes.size(), QStringLiteral("byte"))));
    }
    // Which way up such a pair is shows only in the picture, so the user is told.
    const QList<int> upsideDownOf = upsideDownOfEarlier(bytes, readings);
    QString text;
    for (qsizetype i = 0; i < readings.size(); ++i) {
        const Reading& r = readings[i];
        const QString what = r.isDisplay()
                                 ? counted(r.height, QStringLiteral("row")) + QStringLiteral(", ") +
                                       counted(r.width, QStringLiteral("column"))
                                 : counted(bytes.size() / r.glyphBytes(), QStringLiteral("glyph"));
        text += QStringLiteral("%1\t# %2; %3 bits a dot")
                    .arg(readingOptions(r), what)
                    .arg(r.cost, 0, 'f', 3);
        if (upsideDownOf[i] >= 0)
            text += QStringLiteral("; reading %1 upside down, from the same bytes")
                        .arg(upsideDownOf[i] + 1);
        text += u'\n';
    }
    return writeResult(QString(), text.toUtf8());
}

} // namespace

std::unique_ptr<CliCommand> makeIdentifyCommand() {
    return std::make_unique<IdentifyCommand>();
}

} // namespace led::cli
