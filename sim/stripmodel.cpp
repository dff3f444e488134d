#include "sim/stripmodel.h"

#include <algorithm>

namespace led::sim {

StripModel::StripModel(const MemoryImage& memory, const SimSettings& settings)
    : m_memory(memory), m_display(m_memory, settings.widthJumper, settings.speedJumper) {}

void StripModel::sceneAt(double seconds, Scene* scene) const {
    scene->clearPlaced();
    scene->grid = true;
    // Multiplexed rows: a lit LED glows with its share of the time,
    // against the 1/16 of a strip that refreshes as fast as it can.
    scene->brightness = std::min(1.0, 16.0 * m_display.duty());
    m_display.frameAt(m_display.positionAt(seconds), &scene->frame);
    scene->extent = QSizeF(scene->frame.columns, scene->frame.rows);
}

double StripModel::stepSeconds() const {
    return 1.0 / m_display.columnsPerSecond();
}

QString StripModel::summary() const {
    return QStringLiteral("窗口 %1 列，滚动 %2 点/秒，纸带 %3 列（空白一屏＋内容＋空白 8 列）；"
                          "刷新 %4 Hz，每个 LED 只有约 1/%5 的时间点亮")
        .arg(m_display.windowColumns())
        .arg(m_display.columnsPerSecond(), 0, 'f', 1)
        .arg(m_display.tapeColumns())
        .arg(qRound(1e6 / m_display.refreshMicroseconds()))
        .arg(qRound(1.0 / m_display.duty()));
}

} // namespace led::sim
