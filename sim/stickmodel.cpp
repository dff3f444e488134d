#include "sim/stickmodel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace led::sim {

namespace {

// The half-angle of the stick's arc, in radians.
constexpr double kSweepHalfAngle = 50.0 * std::numbers::pi / 180.0;

} // namespace

StickModel::StickModel(const MemoryImage& memory, const SimSettings& settings)
    : m_memory(memory), m_display(m_memory), m_sweeps(std::max(0.1, settings.sweepsPerSecond)),
      m_length(std::max(WavingDisplay::kRows, settings.stickLength)) {}

double StickModel::stepSeconds() const {
    return 1.0 / m_sweeps;
}

QString StickModel::summary() const {
    return QStringLiteral(
               "内容 %1 列；每次扫动显示 64 列（每列 %2 µs，共 %3 ms），%4 次扫动后回到第 0 列")
        .arg(m_display.contentColumns())
        .arg(WavingDisplay::kSlotMicroseconds, 0, 'f', 0)
        .arg(WavingDisplay::kSlots * WavingDisplay::kSlotMicroseconds / 1000.0, 0, 'f', 1)
        .arg(m_display.cycleSweeps());
}

SimWarning StickModel::warning() const {
    SimWarning w;
    if (m_sweeps > kHandSweepsPerSecond) {
        w.issue = SimIssue::StickBeyondHand;
        w.sweeps = m_sweeps;
    }
    return w;
}

// The stick swings from the right end of its arc to the left and back once
// per sensor pulse, at an even pace. The firmware starts the window at the
// pulse (right end), so its last column is drawn on the right; slots that
// outlast the half sweep fall on the way back, mirrored.
void StickModel::sceneAt(double seconds, Scene* scene) const {
    const double f = m_sweeps;
    const int length = m_length;
    const double half = 0.5 / f;
    const double width = 2.0 * (length + 1) * std::sin(kSweepHalfAngle) + 2.0;
    const QPointF pivot(width / 2.0, length + 1.0);
    scene->clearPlaced();
    scene->grid = false;
    scene->brightness = 1.0;
    scene->extent = QSizeF(width, length + 2.0);
    auto angleAt = [&](double t) {
        const double u = t / half;
        return u <= 1.0 ? kSweepHalfAngle * (1.0 - 2.0 * u)
                        : kSweepHalfAngle * (-1.0 + 2.0 * (u - 1.0));
    };
    auto at = [&](double angle, double radius) {
        return QPointF(pivot.x() + radius * std::sin(angle), pivot.y() - radius * std::cos(angle));
    };
    const double phase = seconds * f;
    const int sweep = int(std::floor(phase));
    for (int k = 0; k < WavingDisplay::kSlots; ++k) {
        const double t = k * WavingDisplay::kSlotMicroseconds * 1e-6;
        if (t >= 2.0 * half)
            break; // the next pulse comes before the window is done
        const double angle = angleAt(t);
        const quint16 v = m_display.slot(sweep, k);
        for (int r = 0; r < WavingDisplay::kRows; ++r)
            scene->leds.append({at(angle, length - r), bool((v >> (15 - r)) & 1)});
    }
    const double now = angleAt((phase - sweep) / f);
    scene->arms << pivot << at(now, length + 0.5);
}

} // namespace led::sim
