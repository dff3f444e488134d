#include "sim/simulation.h"
#include "hex/firmwarechecks.h"
#include "sim/cylindermodel.h"
#include "sim/discmodel.h"
#include "sim/framemodel.h"
#include "sim/receivingmodel.h"
#include "sim/stickmodel.h"
#include "sim/stripmodel.h"

namespace led::sim {

int firmwareKindOf(DisplayKind kind) {
    switch (kind) {
    case DisplayKind::Waving: // the stick draws with kind 0's column rules
    case DisplayKind::Cylinder:
        return 0;
    case DisplayKind::Rotating:
        return 1;
    case DisplayKind::Strip:
        return 2;
    case DisplayKind::Receiving:
        return 4;
    case DisplayKind::Frame:
        break;
    }
    return -1;
}

int layoutButtonForKind(DisplayKind kind) {
    const int firmware = firmwareKindOf(kind);
    return firmware < 0 ? 2 : firmwareLayoutButton(firmware);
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

MemoryImage firmwareImage(int firmwareKind, const QString& codeHex, bool* valid) {
    MemoryImage m;
    *valid = m.loadFirmware(firmwareKind, codeHex);
    return m;
}

// The one place that picks the model of a kind.
std::unique_ptr<DisplayModel> makeModel(const QString& codeHex, const SimSettings& s, bool* valid) {
    *valid = true;
    switch (s.kind) {
    case DisplayKind::Waving:
        // the stick drawn with firmware kind 0's rules
        return std::make_unique<StickModel>(firmwareImage(0, codeHex, valid), s);
    case DisplayKind::Rotating:
        return std::make_unique<DiscModel>(firmwareImage(1, codeHex, valid), s);
    case DisplayKind::Frame:
        return std::make_unique<FrameModel>(QByteArray::fromHex(codeHex.toLatin1()), s);
    case DisplayKind::Receiving:
        return std::make_unique<ReceivingModel>(codeHex, s);
    case DisplayKind::Cylinder:
        return std::make_unique<CylinderModel>(firmwareImage(0, codeHex, valid), s);
    case DisplayKind::Strip:
        break;
    }
    return std::make_unique<StripModel>(firmwareImage(2, codeHex, valid), s);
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
