#include "sim/simulation.h"
#include "hex/firmwarechecks.h"
#include "sim/cylindermodel.h"
#include "sim/discmodel.h"
#include "sim/framemodel.h"
#include "sim/receivingmodel.h"
#include "sim/stickmodel.h"
#include "sim/stripmodel.h"

namespace led::sim {

std::optional<FirmwareKind> firmwareKindOf(DisplayKind kind) {
    switch (kind) {
    case DisplayKind::Waving: // the stick draws with the cylinder's column rules
    case DisplayKind::Cylinder:
        return FirmwareKind::CrossedCylinder;
    case DisplayKind::Rotating:
        return FirmwareKind::FlatDisc;
    case DisplayKind::Strip:
        return FirmwareKind::NarrowStrip;
    case DisplayKind::Receiving:
        return FirmwareKind::ReceivingStrip;
    case DisplayKind::Frame:
        break;
    }
    return std::nullopt;
}

LayoutButton layoutButtonForKind(DisplayKind kind) {
    const auto firmware = firmwareKindOf(kind);
    return firmware ? firmwareLayoutButton(*firmware) : LayoutButton::StripFrame;
}

QString kindCaption(DisplayKind kind) {
    switch (kind) {
    case DisplayKind::Waving:
        return QStringLiteral("摇摇棒");
    case DisplayKind::Rotating:
        return QStringLiteral("旋转点阵（固件 1）");
    case DisplayKind::Strip:
        return QStringLiteral("条形点阵（固件 2、3）");
    case DisplayKind::Frame:
        return QStringLiteral("条形单帧");
    case DisplayKind::Receiving:
        return QStringLiteral("串口接收条形屏（固件 4）");
    case DisplayKind::Cylinder:
        return QStringLiteral("立体交叉旋转屏（固件 0）");
    }
    return {};
}

namespace {

MemoryImage firmwareImage(FirmwareKind firmwareKind, const QString& codeHex, bool* valid) {
    MemoryImage m;
    *valid = m.loadFirmware(firmwareKind, codeHex);
    return m;
}

// The one place that picks the model of a kind.
std::unique_ptr<DisplayModel> makeModel(const QString& codeHex, const SimSettings& s, bool* valid) {
    *valid = true;
    switch (s.kind) {
    case DisplayKind::Waving:
        // the stick drawn with the cylinder firmware's rules
        return std::make_unique<StickModel>(
            firmwareImage(FirmwareKind::CrossedCylinder, codeHex, valid), s);
    case DisplayKind::Rotating:
        return std::make_unique<DiscModel>(firmwareImage(FirmwareKind::FlatDisc, codeHex, valid),
                                           s);
    case DisplayKind::Frame:
        return std::make_unique<FrameModel>(QByteArray::fromHex(codeHex.toLatin1()), s);
    case DisplayKind::Receiving:
        return std::make_unique<ReceivingModel>(codeHex, s);
    case DisplayKind::Cylinder:
        return std::make_unique<CylinderModel>(
            firmwareImage(FirmwareKind::CrossedCylinder, codeHex, valid), s);
    case DisplayKind::Strip:
        break;
    }
    return std::make_unique<StripModel>(firmwareImage(FirmwareKind::NarrowStrip, codeHex, valid),
                                        s);
}

} // namespace

Simulation::Simulation(const QString& codeHex, const SimSettings& settings)
    : m_settings(settings), m_model(makeModel(codeHex, settings, &m_valid)) {}

Simulation::~Simulation() = default;

Scene Simulation::sceneAt(double seconds) const {
    Scene s;
    sceneAt(seconds, &s);
    return s;
}

const StripDisplay* Simulation::strip() const {
    const auto* m = dynamic_cast<const StripModel*>(m_model.get());
    return m ? &m->display() : nullptr;
}

const WavingDisplay* Simulation::waving() const {
    const auto* m = dynamic_cast<const StickModel*>(m_model.get());
    return m ? &m->display() : nullptr;
}

const RotatingDisplay* Simulation::rotating() const {
    const auto* m = dynamic_cast<const DiscModel*>(m_model.get());
    return m ? &m->display() : nullptr;
}

const ReceivingStrip* Simulation::receiving() const {
    const auto* m = dynamic_cast<const ReceivingModel*>(m_model.get());
    return m ? &m->display() : nullptr;
}

} // namespace led::sim
