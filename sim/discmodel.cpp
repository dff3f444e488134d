#include "sim/discmodel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace led::sim {

namespace {

// Radius of the rim LED (row 0), in LED pitches.
constexpr double kDiscRim = 34.0;

} // namespace

DiscModel::DiscModel(const MemoryImage& memory, const SimSettings& settings)
    : m_memory(memory), m_display(m_memory), m_turns(std::max(0.1, settings.turnsPerSecond)),
      m_timing(1e6 / m_turns, m_display.contentColumns()) {
    const int rpm = qRound(m_turns * 60);
    m_inRange = rpm >= kRotatingMinRpm && rpm <= kRotatingMaxRpm;
}

double DiscModel::stepSeconds() const {
    return 1.0 / m_turns;
}

QString DiscModel::summary() const {
    return QStringLiteral("内容 %1 列，一圈 128 列，两臂各画一次；%2 转/分")
        .arg(m_display.contentColumns())
        .arg(qRound(m_turns * 60));
}

SimWarning DiscModel::warning() const {
    const int rpm = qRound(m_turns * 60);
    if (rpm >= kRotatingMinRpm && rpm <= kRotatingMaxRpm)
        return {};
    SimWarning w;
    w.issue = rpm < kRotatingMinRpm ? SimIssue::DiscTooSlow : SimIssue::DiscTooFast;
    w.rpm = rpm;
    w.lowestRpm = kRotatingMinRpm;
    w.highestRpm = kRotatingMaxRpm;
    return w;
}

// Display position d lies 2 pi d / 128 clockwise from the magnet, drawn at
// the top; row 0 on the rim. The arms are drawn where they are now: arm A
// is over position k in slot k.
void DiscModel::sceneAt(double seconds, Scene* scene) const {
    if (!m_inRange) {
        driftingScene(seconds, scene);
        return;
    }
    const double f = m_turns;
    const double size = 2.0 * kDiscRim + 2.0;
    const QPointF centre(size / 2.0, size / 2.0);
    scene->clearPlaced();
    scene->grid = false;
    scene->brightness = 1.0;
    scene->extent = QSizeF(size, size);
    const double phase = seconds * f;
    const int turn = int(std::floor(phase));
    auto at = [&](double angle, double radius) {
        return QPointF(centre.x() + radius * std::sin(angle),
                       centre.y() - radius * std::cos(angle));
    };
    constexpr int slotCount = RotatingDisplay::kSlots;
    for (int d = 0; d < slotCount; ++d) {
        const double angle = 2.0 * std::numbers::pi * d / slotCount;
        // Both arms pass every position once a turn; a dot drawn by one arm
        // only shows at half the brightness.
        const quint16 a = m_display.armAAt(turn, d), b = m_display.armBAt(turn, d);
        for (int r = 0; r < RotatingDisplay::kRows; ++r) {
            const bool litA = (a >> (15 - r)) & 1, litB = (b >> (15 - r)) & 1;
            scene->leds.append({at(angle, kDiscRim - r), litA || litB, litA != litB});
        }
    }
    const double armAngle = 2.0 * std::numbers::pi * (phase - turn);
    const double inner = kDiscRim - RotatingDisplay::kRows - 0.5;
    scene->arms << at(armAngle, inner) << at(armAngle, kDiscRim + 0.5);
    scene->arms << at(armAngle + std::numbers::pi, inner)
                << at(armAngle + std::numbers::pi, kDiscRim + 0.5);
}

// What the eye keeps of one turn, from the magnet round: each slot from its
// latch to the next, drawn a position apart over the angle it stays lit, by
// both arms (arm B opposite arm A). Each arm draws its own picture here, so
// each dot shows at the brightness of one arm.
void DiscModel::driftingScene(double seconds, Scene* scene) const {
    const double turnUs = 1e6 / m_turns;
    const double size = 2.0 * kDiscRim + 2.0;
    const QPointF centre(size / 2.0, size / 2.0);
    scene->clearPlaced();
    scene->grid = false;
    scene->brightness = 1.0;
    scene->extent = QSizeF(size, size);
    auto at = [&](double angle, double radius) {
        return QPointF(centre.x() + radius * std::sin(angle),
                       centre.y() - radius * std::cos(angle));
    };
    const double nowUs = seconds * 1e6;
    const double from = std::floor(nowUs / turnUs) * turnUs, to = from + turnUs;
    const QList<DiscTiming::Latch> latches = m_timing.latchesBetween(from, to);
    constexpr double kStep = 2.0 * std::numbers::pi / RotatingDisplay::kSlots;
    auto angleOf = [&](double us) { return 2.0 * std::numbers::pi * (us - from) / turnUs; };
    for (qsizetype i = 0; i < latches.size(); ++i) {
        const DiscTiming::Latch& l = latches[i];
        const double start = angleOf(std::max(l.us, from));
        const double end = angleOf(i + 1 < latches.size() ? latches[i + 1].us : to);
        const quint16 arms[2] = {m_display.armA(l.turn, l.slot), m_display.armB(l.turn, l.slot)};
        for (double a = start; a < end || a == start; a += kStep)
            for (int arm = 0; arm < 2; ++arm)
                for (int r = 0; r < RotatingDisplay::kRows; ++r) {
                    const bool lit = (arms[arm] >> (15 - r)) & 1;
                    scene->leds.append({at(a + arm * std::numbers::pi, kDiscRim - r), lit, lit});
                }
    }
    const double armAngle = angleOf(nowUs);
    const double inner = kDiscRim - RotatingDisplay::kRows - 0.5;
    scene->arms << at(armAngle, inner) << at(armAngle, kDiscRim + 0.5);
    scene->arms << at(armAngle + std::numbers::pi, inner)
                << at(armAngle + std::numbers::pi, kDiscRim + 0.5);
}

} // namespace led::sim
