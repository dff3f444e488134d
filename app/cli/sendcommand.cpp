// leddot-cli send: the content as the data frame of one segment, through a serial port.
#include "app/cli/commands.h"
#include "app/cli/contentoptions.h"
#include "app/cli/firmwarewords.h"
#include "app/cli/portsend.h"
#include "app/cli/report.h"
#include "app/cli/sharedoptions.h"
#include "hex/firmwarechecks.h"
#include "serial/frames.h"
#include <QCommandLineParser>

namespace led::cli {

namespace {

class SendCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("send"); }
    QString summary() const override {
        return QStringLiteral("send the data of one segment through a serial port, as the "
                              "receiving\nstrip (firmware kind 4) keeps it; it warns when that "
                              "strip cannot show it.\nIt ends after %1 s of quiet line, which "
                              "the strip needs to take a frame\nas whole: runs one after another "
                              "write separate segments")
            .arg(serial::kFrameGapMs / 1000.0);
    }
    QList<Opt> options() const override {
        return contentOptions() + portOptions() +
               QList<Opt>{Opt::Layout, Opt::Segment, Opt::Strict};
    }
    Outcome read(const QCommandLineParser& parser) override;
    int run() override;

  private:
    ContentRequest m_content;
    PortSettings m_port;
    bool m_strict = false; // warnings make it fail
    int m_segment = 0;     // 0 to 7
};

Outcome SendCommand::read(const QCommandLineParser& parser) {
    if (Outcome o = readPort(parser, name(), &m_port); !o.goOn())
        return o;
    m_strict = isSet(parser, Opt::Strict);
    if (Outcome o = readSegment(parser, &m_segment); !o.goOn())
        return o;
    if (Outcome o = readLayout(parser, &m_content); !o.goOn())
        return o;
    m_content.segment = m_segment;
    return readContent(parser, {.command = name()}, &m_content);
}

int SendCommand::run() {
    const ContentResult c = produceCode(m_content);
    if (!c.ok) {
        report(c.error);
        return kExitFailed;
    }
    // The display that listens to these frames is the receiving strip.
    const QList<FirmwareWarning> warnings =
        receivingWarnings(c.rows, c.orientation, int(c.codeHex.size() / 2));
    for (const FirmwareWarning& w : warnings)
        report(QStringLiteral("warning: ") + firmwareWarningText(w));
    if (m_strict && !warnings.isEmpty()) {
        report(QStringLiteral("--strict: nothing sent"));
        return kExitFailed;
    }
    return sendFrameText(m_port, serial::dataFrameText(m_segment, c.codeHex));
}

} // namespace

std::unique_ptr<CliCommand> makeSendCommand() {
    return std::make_unique<SendCommand>();
}

} // namespace led::cli
