#pragma once
// The single-frame strip: the code hex string's row bytes, standing still.
#include "sim/displaymodel.h"

#include <QByteArray>

namespace led::sim {

class FrameModel : public DisplayModel {
  public:
    FrameModel(const QByteArray& data, const SimSettings& settings);
    void sceneAt(double seconds, Scene* scene) const override;
    double stepSeconds() const override { return 1.0 / 60.0; }
    QString summary() const override;

  private:
    LedFrame m_frame;
};

} // namespace led::sim
