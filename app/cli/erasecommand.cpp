// leddot-cli erase: the erase frame through a serial port.
#include "app/cli/commands.h"
#include "app/cli/portsend.h"
#include "serial/frames.h"
#include <QCommandLineParser>

namespace led::cli {

namespace {

class EraseCommand : public CliCommand {
  public:
    QString name() const override { return QStringLiteral("erase"); }
    QString summary() const override {
        return QStringLiteral("send the erase frame through a serial port; it ends after %1 s of "
                              "quiet\nline, so that a send that follows is a frame of its own")
            .arg(serial::kFrameGapMs / 1000.0);
    }
    // --fit is taken by every command of the general command line; here it changes nothing.
    QList<Opt> options() const override { return portOptions() + QList<Opt>{Opt::Fit}; }
    Outcome read(const QCommandLineParser& parser) override {
        return readPort(parser, name(), &m_port);
    }
    int run() override { return sendFrameText(m_port, serial::eraseFrameText()); }

  private:
    PortSettings m_port;
};

} // namespace

std::unique_ptr<CliCommand> makeEraseCommand() {
    return std::make_unique<EraseCommand>();
}

} // namespace led::cli
