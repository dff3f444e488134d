#include "sim/receivingmodel.h"
#include "serial/frames.h"

#include <algorithm>

namespace led::sim {

ReceivingModel::ReceivingModel(const QString& codeHex, const SimSettings& settings)
    : m_strip(settings.widthJumper, settings.speedJumper),
      m_segment(std::clamp(settings.segment, 0, ReceivingStrip::kSegments - 1)) {
    // a new memory chip, then the data frame a send would write
    m_strip.receive(led::serial::frameBytes(led::serial::dataFrameText(m_segment, codeHex)));
}

void ReceivingModel::sceneAt(double seconds, Scene* scene) const {
    scene->clearPlaced();
    scene->grid = true;
    // multiplexed rows, against a strip that lights each row 1/16 of the time
    scene->brightness = std::min(1.0, 16.0 * m_strip.duty());
    m_strip.frameAt(m_strip.positionAt(seconds), &scene->frame);
    scene->extent = QSizeF(scene->frame.columns, scene->frame.rows);
}

double ReceivingModel::stepSeconds() const {
    return 1.0 / m_strip.columnsPerSecond();
}

QString ReceivingModel::summary() const {
    int stored = 0;
    for (int s = 0; s < ReceivingStrip::kSegments; ++s)
        stored += m_strip.segment(s).isEmpty() ? 0 : 1;
    return QStringLiteral("窗口 %1 列，滚动 %2 点/秒；收到第 %3 段（%4 字节，每段最多 %5 字节），"
                          "%6 段有内容，轮流显示；刷新 %7 Hz，每个 LED 只有约 1/%8 的时间点亮")
        .arg(m_strip.windowColumns())
        .arg(m_strip.columnsPerSecond(), 0, 'f', 1)
        .arg(m_segment + 1)
        .arg(m_strip.segment(m_segment).size())
        .arg(ReceivingStrip::kSegmentBytes)
        .arg(stored)
        .arg(qRound(1e6 / m_strip.refreshMicroseconds()))
        .arg(qRound(1.0 / m_strip.duty()));
}

} // namespace led::sim
