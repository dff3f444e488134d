// leddot-cli code: the code box as the window holds it, in one of its formats.
#include "app/cli/commands.h"
#include "app/cli/contentoptions.h"
#include "app/cli/formatoptions.h"
#include "app/cli/output.h"
#include "app/cli/report.h"
#include "app/cli/sharedoptions.h"
#include "codegen/codeformat.h"
#include "codegen/codetext.h"
#include <QCommandLineParser>

namespace led::cli {

namespace {

enum class Format { Asm, C51, Hex, Bin };

class CodeCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("code"); }
    QString summary() const override {
        return QStringLiteral("print the code box: the db text (asm), its C51 table (c51), the hex "
                              "string\n(hex) or the raw bytes (bin)");
    }
    QList<Opt> options() const override {
        return contentOptions() + exportOptions() +
               QList<Opt>{Opt::Layout, Opt::Format, Opt::Out, Opt::Table, Opt::Array};
    }
    Outcome read(const QCommandLineParser& parser) override;
    int run() override;

  private:
    ContentRequest m_content;
    Format m_format = Format::Asm;
    CodeFormat m_codeFormat;
    QString m_out; // empty: standard output
};

Outcome CodeCommand::read(const QCommandLineParser& parser) {
    if (Outcome o = readLayout(parser, &m_content); !o.goOn())
        return o;
    if (Outcome o = readOut(parser, &m_out); !o.goOn())
        return o;
    const QString f = value(parser, Opt::Format);
    if (f == QLatin1String("asm"))
        m_format = Format::Asm;
    else if (f == QLatin1String("c51"))
        m_format = Format::C51;
    else if (f == QLatin1String("hex"))
        m_format = Format::Hex;
    else if (f == QLatin1String("bin"))
        m_format = Format::Bin;
    else
        return usageError(QStringLiteral("unknown format: %1").arg(f));
    if (Outcome o = readCodeFormat(parser, &m_codeFormat); !o.goOn())
        return o;
    // The hex string is the displays' own data: no option changes it.
    if (m_format == Format::Hex)
        for (Opt option : exportOptions())
            if (isSet(parser, option))
                return usageError(QStringLiteral("--%1 does not apply to --format hex: the hex "
                                                 "string always keeps the displays' bytes")
                                      .arg(optionName(option)));
    // A table is read back as it was written.
    m_content.format = m_codeFormat;
    return readContent(parser, {.command = name(), .takesTable = true, .out = m_out}, &m_content);
}

int CodeCommand::run() {
    const ContentResult c = produceCode(m_content);
    if (!c.ok) {
        report(c.error);
        return kExitFailed;
    }
    QByteArray bytes;
    switch (m_format) {
    case Format::Asm:
        bytes = formattedCodeText(c.codeHex, m_codeFormat).toUtf8();
        break;
    case Format::C51:
        bytes = formattedC51(formattedCodeText(c.codeHex, m_codeFormat), m_codeFormat).toUtf8();
        break;
    case Format::Hex:
        bytes = c.codeHex.toUtf8();
        break;
    case Format::Bin:
        bytes = exportBytes(c.codeHex, m_codeFormat);
        break;
    }
    return writeResult(m_out, bytes);
}

} // namespace

std::unique_ptr<CliCommand> makeCodeCommand() {
    return std::make_unique<CodeCommand>();
}

} // namespace led::cli
