/*
 * Shows one unchanging picture: the frame is decoded once on construction, and every scene is that
 * same grid at full brightness, one unit of extent per LED.
 */
#include "sim/framemodel.h"

namespace led::sim {

FrameModel::FrameModel(const QByteArray& data, const SimSettings& settings)
    : m_frame(singleFrame(data, settings.frameRows, settings.frameColumns)) {}

void FrameModel::sceneAt(double, Scene* scene) const {
    scene->clearPlaced();
    scene->grid = true;
    scene->brightness = 1.0;
    scene->frame = m_frame;
    scene->extent = QSizeF(m_frame.columns, m_frame.rows);
}

QString FrameModel::summary() const {
    return QStringLiteral("%1 × %2 点的静止画面").arg(m_frame.rows).arg(m_frame.columns);
}

} // namespace led::sim
