// leddot-cli firmware: the Intel HEX file of a display kind, carrying the content's data.
#include "app/cli/commands.h"
#include "app/cli/contentoptions.h"
#include "app/cli/firmwarewords.h"
#include "app/cli/hardwarewarnings.h"
#include "app/cli/output.h"
#include "app/cli/report.h"
#include "app/cli/sharedoptions.h"
#include "hex/firmwarechecks.h"
#include "hex/hexfile.h"
#include "hex/intelhex.h"
#include <QCommandLineParser>

namespace led::cli {

namespace {

class FirmwareCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("firmware"); }
    QString summary() const override {
        return QStringLiteral("write the Intel HEX firmware file of a display kind (--kind 0..4; "
                              "4 is the\nstrip that receives send and erase, the content is its "
                              "first segment)");
    }
    QList<Opt> options() const override {
        return contentOptions() + QList<Opt>{Opt::Kind, Opt::Out, Opt::Strict};
    }
    Outcome read(const QCommandLineParser& parser) override;
    int run() override;

  private:
    ContentRequest m_content;
    FirmwareKind m_kind = FirmwareKind::CrossedCylinder;
    bool m_strict = false; // warnings make it fail
    QString m_out;         // empty: standard output
};

Outcome FirmwareCommand::read(const QCommandLineParser& parser) {
    m_strict = isSet(parser, Opt::Strict);
    if (!isSet(parser, Opt::Kind))
        return usageError(QStringLiteral("firmware needs --kind"));
    bool ok = false;
    m_kind = firmwareKindAt(value(parser, Opt::Kind).toInt(&ok));
    if (!ok || !isKnown(m_kind))
        return usageError(QStringLiteral("--kind must be 0 to 4"));
    m_content.layoutButton = firmwareLayoutButton(m_kind);
    m_content.firmware = true;
    if (Outcome o = readOut(parser, &m_out); !o.goOn())
        return o;
    return readContent(parser, {.command = name(), .out = m_out}, &m_content);
}

int FirmwareCommand::run() {
    const ContentResult c = produceCode(m_content);
    if (!c.ok) {
        report(c.error);
        return kExitFailed;
    }
    const QStringList warnings = hardwareWarnings(m_kind, c.preset, c.codeHex);
    for (const QString& w : warnings)
        report(QStringLiteral("warning: ") + w);
    if (m_strict && !warnings.isEmpty()) {
        report(QStringLiteral("--strict: no firmware file written"));
        return kExitFailed;
    }
    const HexBuild build = buildFirmwareHex(m_kind, c.codeHex);
    if (!build.ok) {
        report(hexBuildErrorText(build));
        return kExitFailed;
    }
    return writeResult(m_out, hexFileBytes(build.text));
}

} // namespace

std::unique_ptr<CliCommand> makeFirmwareCommand() {
    return std::make_unique<FirmwareCommand>();
}

} // namespace led::cli
