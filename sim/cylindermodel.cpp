#include "sim/cylindermodel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace led::sim {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kRows = WavingDisplay::kRows;
constexpr int kSlots = WavingDisplay::kSlots;
// The view from the side: the cylinder's radius and its top row, in pitches.
constexpr double kRadius = 40.0;
constexpr double kFrontX = 1.0 + kRadius;
constexpr double kTopRow = 10.0;
// The view from above: its centre and the radius of the LEDs.
constexpr double kAboveX = kFrontX + kRadius + 19.0;
constexpr double kAboveY = 18.0;
constexpr double kAboveRadius = 13.0;

double radians(double degrees) {
    return degrees * kPi / 180.0;
}

// phi: degrees around the cylinder from the viewer's line of sight, the
// viewer's right positive. Seen from above (viewer at the bottom), the
// cylinder turns clockwise: phi falls as time goes on.
QPointF above(double phi, double radius) {
    return {kAboveX + radius * std::sin(radians(phi)), kAboveY + radius * std::cos(radians(phi))};
}

void line(QList<QPointF>* lines, QPointF a, QPointF b) {
    *lines << a << b;
}

// The fixed parts: the side view's outline and the magnet under it; from
// above the LEDs' circle, the magnet, the spin arrow and the viewer; and where
// the magnets and the viewer are named.
void addOutline(QList<QPointF>* m, QList<Scene::PartName>* names) {
    const double top = kTopRow - 1.0, bottom = kTopRow + kRows;
    const double left = kFrontX - kRadius, right = kFrontX + kRadius;
    line(m, {left, top}, {right, top});
    line(m, {left, bottom}, {right, bottom});
    line(m, {left, top}, {left, bottom});
    line(m, {right, top}, {right, bottom});
    const double magnetX = kFrontX + kRadius * std::sin(radians(CylinderModel::kSensorDegrees));
    line(m, {magnetX, bottom + 0.3}, {magnetX - 0.8, bottom + 1.6});
    line(m, {magnetX, bottom + 0.3}, {magnetX + 0.8, bottom + 1.6});
    line(m, {magnetX - 0.8, bottom + 1.6}, {magnetX + 0.8, bottom + 1.6});
    names->append({Scene::Part::Magnet, {magnetX + 1.4, bottom + 1.0}});

    constexpr int kSegments = 72;
    for (int i = 0; i < kSegments; ++i)
        line(m, above(360.0 * i / kSegments, kAboveRadius),
             above(360.0 * (i + 1) / kSegments, kAboveRadius));
    // the magnet, just outside the circle, pointing at it
    const double s = CylinderModel::kSensorDegrees;
    const QPointF tip = above(s, kAboveRadius + 1.2);
    const QPointF b1 = above(s - 5.0, kAboveRadius + 2.8), b2 = above(s + 5.0, kAboveRadius + 2.8);
    line(m, tip, b1);
    line(m, tip, b2);
    line(m, b1, b2);
    names->append({Scene::Part::Magnet, above(s, kAboveRadius + 2.0) + QPointF(1.6, 0.0)});
    // the spin arrow, behind the cylinder: clockwise seen from above
    constexpr double kFrom = 215.0, kTo = 145.0, kArrow = kAboveRadius + 2.5;
    for (double phi = kFrom; phi > kTo + 1e-9; phi -= 5.0)
        line(m, above(phi, kArrow), above(phi - 5.0, kArrow));
    const QPointF head = above(kTo, kArrow);
    line(m, head, above(kTo + 6.0, kArrow + 1.2));
    line(m, head, above(kTo + 6.0, kArrow - 1.2));
    // the viewer, in front
    const QPointF eye(kAboveX, kAboveY + kAboveRadius + 3.0);
    line(m, eye, eye + QPointF(-1.0, 1.5));
    line(m, eye, eye + QPointF(1.0, 1.5));
    line(m, eye + QPointF(-1.0, 1.5), eye + QPointF(1.0, 1.5));
    names->append({Scene::Part::Viewer, eye + QPointF(1.6, 0.75)});
}

} // namespace

int CylinderModel::maxRpm() {
    return int(60e6 / kReadyUs);
}

CylinderModel::CylinderModel(const MemoryImage& memory, const SimSettings& settings)
    : m_memory(memory), m_display(m_memory),
      m_turnUs(1e6 / std::max(0.1, settings.turnsPerSecond)) {
    // Edges are periodic, so the firmware takes every n-th: the first that
    // comes after it is ready again.
    m_edgesPerWindow = std::max(1, int(std::ceil(kReadyUs / m_turnUs - 1e-9)));
}

double CylinderModel::stepSeconds() const {
    return m_turnUs * 1e-6;
}

double CylinderModel::degreesAfterSensor(double startUs) const {
    const double turns = (startUs + kColumnUs / 2.0) / m_turnUs;
    return 360.0 * (turns - std::floor(turns));
}

QList<CylinderModel::Column> CylinderModel::columnsBetween(double fromUs, double toUs) const {
    QList<Column> out;
    const double windowUs = m_edgesPerWindow * m_turnUs; // window to window
    const int first =
        std::max(0, int(std::floor((fromUs - kLatencyUs - kSlots * kColumnUs) / windowUs)));
    for (int w = first; w * windowUs < toUs; ++w) {
        const double start = w * windowUs + kLatencyUs;
        for (int k = 0; k < kSlots; ++k) {
            const double t = start + k * kColumnUs;
            if (t >= fromUs && t < toUs)
                out.append({t, w, k, m_display.slot(w, k)});
        }
    }
    return out;
}

QString CylinderModel::summary() const {
    const double windowUs = kLatencyUs + kSlots * kColumnUs;
    return QStringLiteral("内容 %1 列；每次经过传感器后画 64 列（每列 %2 µs，连同延时共 %3 ms），"
                          "%4 转/分时从传感器起占约 %5°，其余部分不亮；%6 个窗口后回到第 0 列")
        .arg(m_display.contentColumns())
        .arg(kColumnUs, 0, 'f', 0)
        .arg(windowUs / 1000.0, 0, 'f', 1)
        .arg(qRound(60e6 / m_turnUs))
        .arg(qRound(360.0 * windowUs / m_turnUs))
        .arg(m_display.cycleSweeps());
}

SimWarning CylinderModel::warning() const {
    if (m_edgesPerWindow == 1)
        return {};
    SimWarning w;
    w.issue = SimIssue::CylinderTooFast;
    w.rpm = qRound(60e6 / m_turnUs);
    w.highestRpm = maxRpm();
    w.readyMs = kReadyUs / 1000.0;
    w.turnMs = m_turnUs / 1000.0;
    w.turnsPerWindow = m_edgesPerWindow;
    return w;
}

// What the eye keeps of one turn: the columns drawn since the last time the
// LEDs passed the magnet.
void CylinderModel::sceneAt(double seconds, Scene* scene) const {
    scene->clearPlaced();
    scene->grid = false;
    scene->brightness = 1.0;
    scene->extent = QSizeF(kAboveX + kAboveRadius + 5.0, 2.0 * kAboveY);
    addOutline(&scene->marks, &scene->names);
    const double nowUs = seconds * 1e6;
    const double turnStart = std::floor(nowUs / m_turnUs) * m_turnUs;
    for (const Column& c :
         columnsBetween(turnStart - kColumnUs / 2.0, turnStart + m_turnUs - kColumnUs / 2.0)) {
        const double phi = kSensorDegrees - degreesAfterSensor(c.startUs);
        line(&scene->marks, above(phi, kAboveRadius - 1.0), above(phi, kAboveRadius + 0.6));
        if (std::cos(radians(phi)) <= 0)
            continue; // on the far side, turned away from the viewer
        const double x = kFrontX + kRadius * std::sin(radians(phi));
        for (int r = 0; r < kRows; ++r)
            scene->leds.append({QPointF(x, kTopRow + r), bool((c.leds >> (15 - r)) & 1)});
    }
    // where the LEDs are now
    const double now = kSensorDegrees - 360.0 * (nowUs - turnStart) / m_turnUs;
    scene->arms << QPointF(kAboveX, kAboveY) << above(now, kAboveRadius + 0.8);
    if (std::cos(radians(now)) > 0) {
        const double x = kFrontX + kRadius * std::sin(radians(now));
        scene->arms << QPointF(x, kTopRow - 0.8) << QPointF(x, kTopRow + kRows - 0.2);
    }
}

} // namespace led::sim
