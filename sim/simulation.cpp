#include "sim/simulation.h"
#include "serial/frames.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace led::sim {

namespace {

// Waving stick: the half-angle of its arc, in radians.
constexpr double kSweepHalfAngle = 50.0 * std::numbers::pi / 180.0;
// Rotating display: radius of the rim LED (row 0), in LED pitches.
constexpr double kDiscRim = 34.0;

QByteArray bytesOf(const QString& codeHex) {
    return QByteArray::fromHex(codeHex.toLatin1());
}

} // namespace

int layoutButtonForKind(DisplayKind kind) {
    switch (kind) {
    case DisplayKind::Waving:
    case DisplayKind::Rotating:
        return 1; // the firmware files of kinds 0 and 1 carry 旋转点阵 data
    case DisplayKind::Strip:
    case DisplayKind::Receiving:
        return 3;
    case DisplayKind::Frame:
        return 2;
    }
    return 3;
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
    }
    return {};
}

Simulation::Simulation(const QString& codeHex, const SimSettings& settings) : m_settings(settings) {
    switch (settings.kind) {
    case DisplayKind::Waving:
        m_valid = m_memory.loadFirmware(0, codeHex);
        m_waving = std::make_unique<WavingDisplay>(m_memory);
        break;
    case DisplayKind::Rotating:
        m_valid = m_memory.loadFirmware(1, codeHex);
        m_rotating = std::make_unique<RotatingDisplay>(m_memory);
        break;
    case DisplayKind::Strip:
        m_valid = m_memory.loadFirmware(2, codeHex);
        m_strip =
            std::make_unique<StripDisplay>(m_memory, settings.widthJumper, settings.speedJumper);
        break;
    case DisplayKind::Frame:
        m_data = bytesOf(codeHex);
        m_valid = true;
        break;
    case DisplayKind::Receiving:
        // a new memory chip, then the data frame a send would write
        m_receiving = std::make_unique<ReceivingStrip>(settings.widthJumper, settings.speedJumper);
        m_receiving->receive(led::serial::frameBytes(
            led::serial::dataFrameText(std::clamp(settings.segment, 0, 7), codeHex)));
        m_valid = true;
        break;
    }
}

double Simulation::stepSeconds() const {
    switch (m_settings.kind) {
    case DisplayKind::Strip:
        return 1.0 / m_strip->columnsPerSecond();
    case DisplayKind::Waving:
        return 1.0 / std::max(0.1, m_settings.sweepsPerSecond);
    case DisplayKind::Rotating:
        return 1.0 / std::max(0.1, m_settings.turnsPerSecond);
    case DisplayKind::Receiving:
        return 1.0 / m_receiving->columnsPerSecond();
    case DisplayKind::Frame:
        break;
    }
    return 1.0 / 60.0;
}

QString Simulation::summary() const {
    switch (m_settings.kind) {
    case DisplayKind::Strip:
        return QStringLiteral("窗口 %1 列，滚动 %2 点/秒，纸带 %3 列（空白一屏＋内容＋空白 8 列）；"
                              "刷新 %4 Hz，每个 LED 只有约 1/%5 的时间点亮")
            .arg(m_strip->windowColumns())
            .arg(m_strip->columnsPerSecond(), 0, 'f', 1)
            .arg(m_strip->tapeColumns())
            .arg(qRound(1e6 / m_strip->refreshMicroseconds()))
            .arg(qRound(1.0 / m_strip->duty()));
    case DisplayKind::Waving:
        return QStringLiteral(
                   "内容 %1 列；每次扫动显示 64 列（每列 %2 µs，共 %3 ms），%4 次扫动后回到第 0 列")
            .arg(m_waving->contentColumns())
            .arg(WavingDisplay::kSlotMicroseconds, 0, 'f', 0)
            .arg(WavingDisplay::kSlots * WavingDisplay::kSlotMicroseconds / 1000.0, 0, 'f', 1)
            .arg(m_waving->cycleSweeps());
    case DisplayKind::Rotating:
        return QStringLiteral("内容 %1 列，一圈 128 列，两臂各画一次；%2 转/分")
            .arg(m_rotating->contentColumns())
            .arg(qRound(m_settings.turnsPerSecond * 60));
    case DisplayKind::Receiving: {
        int stored = 0;
        for (int s = 0; s < ReceivingStrip::kSegments; ++s)
            stored += m_receiving->segment(s).isEmpty() ? 0 : 1;
        return QStringLiteral(
                   "窗口 %1 列，滚动 %2 点/秒；收到第 %3 段（%4 字节，每段最多 %5 字节），"
                   "%6 段有内容，轮流显示")
            .arg(m_receiving->windowColumns())
            .arg(m_receiving->columnsPerSecond(), 0, 'f', 1)
            .arg(m_settings.segment + 1)
            .arg(m_receiving->segment(m_settings.segment).size())
            .arg(ReceivingStrip::kSegmentBytes)
            .arg(stored);
    }
    case DisplayKind::Frame:
        return QStringLiteral("%1 × %2 点的静止画面")
            .arg(m_settings.frameRows)
            .arg(m_settings.frameColumns);
    }
    return {};
}

QString Simulation::warning() const {
    switch (m_settings.kind) {
    case DisplayKind::Rotating: {
        const int rpm = qRound(m_settings.turnsPerSecond * 60);
        if (rpm < kRotatingMinRpm)
            return QStringLiteral("%1 转/分低于固件的工作范围（%2～%3 转/分）：一圈超过 65.5 ms，"
                                  "定时器 0 溢出，测得的时间偏短，128 个时隙挤在一圈的前一部分，"
                                  "其余部分停在最后一列。")
                .arg(rpm)
                .arg(kRotatingMinRpm)
                .arg(kRotatingMaxRpm);
        if (rpm > kRotatingMaxRpm)
            return QStringLiteral("%1 转/分高于固件的工作范围（%2～%3 转/分）：最后一个时隙来不及"
                                  "准备下一圈，第 0 个时隙一圈比一圈推迟，画面会漂移、错位。")
                .arg(rpm)
                .arg(kRotatingMinRpm)
                .arg(kRotatingMaxRpm);
        return {};
    }
    case DisplayKind::Waving:
        if (m_settings.sweepsPerSecond > kHandSweepsPerSecond)
            return QStringLiteral("每秒 %1 次扫动，手摇达不到（一般每秒 2～8 次）；这里只为看清"
                                  "每次扫动画出的内容。")
                .arg(m_settings.sweepsPerSecond, 0, 'f', 0);
        return {};
    case DisplayKind::Strip:
    case DisplayKind::Frame:
        break;
    }
    return {};
}

Scene Simulation::sceneAt(double seconds) const {
    Scene s;
    sceneAt(seconds, &s);
    return s;
}

void Simulation::sceneAt(double seconds, Scene* scene) const {
    // A scene is reused from view to view: the strip and the frame have no arm and no LED list
    // of their own, so none may be left over from the stick or the disc.
    if (m_settings.kind == DisplayKind::Strip || m_settings.kind == DisplayKind::Frame) {
        scene->arms.clear();
        scene->leds.clear();
    }
    switch (m_settings.kind) {
    case DisplayKind::Strip:
        scene->grid = true;
        // Multiplexed rows: a lit LED glows with its share of the time,
        // against the 1/16 of a strip that refreshes as fast as it can.
        scene->brightness = std::min(1.0, 16.0 * m_strip->duty());
        m_strip->frameAt(m_strip->positionAt(seconds), &scene->frame);
        scene->extent = QSizeF(scene->frame.columns, scene->frame.rows);
        return;
    case DisplayKind::Receiving:
        scene->grid = true;
        m_receiving->frameAt(m_receiving->positionAt(seconds), &scene->frame);
        scene->extent = QSizeF(scene->frame.columns, scene->frame.rows);
        return;
    case DisplayKind::Frame:
        scene->grid = true;
        scene->frame = singleFrame(m_data, m_settings.frameRows, m_settings.frameColumns);
        scene->extent = QSizeF(scene->frame.columns, scene->frame.rows);
        return;
    case DisplayKind::Waving:
        wavingScene(seconds, scene);
        return;
    case DisplayKind::Rotating:
        rotatingScene(seconds, scene);
        return;
    }
}

// The stick swings from the right end of its arc to the left and back once
// per sensor pulse, at an even pace. The firmware starts the window at the
// pulse (right end), so its last column is drawn on the right; slotCount that
// outlast the half sweep fall on the way back, mirrored.
void Simulation::wavingScene(double seconds, Scene* scene) const {
    const double f = std::max(0.1, m_settings.sweepsPerSecond);
    const int length = std::max(WavingDisplay::kRows, m_settings.stickLength);
    const double half = 0.5 / f;
    const double width = 2.0 * (length + 1) * std::sin(kSweepHalfAngle) + 2.0;
    const QPointF pivot(width / 2.0, length + 1.0);
    scene->grid = false;
    scene->extent = QSizeF(width, length + 2.0);
    scene->leds.clear();
    scene->arms.clear();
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
        const quint16 v = m_waving->slot(sweep, k);
        for (int r = 0; r < WavingDisplay::kRows; ++r)
            scene->leds.append({at(angle, length - r), bool((v >> (15 - r)) & 1)});
    }
    const double now = angleAt((phase - sweep) / f);
    scene->arms << pivot << at(now, length + 0.5);
}

// Display position d lies 2 pi d / 128 clockwise from the magnet, drawn at
// the top; row 0 on the rim. The arms are drawn where they are now: arm A
// is over position k in slot k.
void Simulation::rotatingScene(double seconds, Scene* scene) const {
    const double f = std::max(0.1, m_settings.turnsPerSecond);
    const double size = 2.0 * kDiscRim + 2.0;
    const QPointF centre(size / 2.0, size / 2.0);
    scene->grid = false;
    scene->extent = QSizeF(size, size);
    scene->leds.clear();
    scene->arms.clear();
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
        const quint16 a = m_rotating->armAAt(turn, d), b = m_rotating->armBAt(turn, d);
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

} // namespace led::sim
