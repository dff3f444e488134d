#pragma once
// The strip that receives its segments (firmware kind 4), fed the data frame
// that a send of the code writes into one segment.
#include "sim/displaymodel.h"
#include "sim/receivingstrip.h"

namespace led::sim {

class ReceivingModel : public DisplayModel {
  public:
    ReceivingModel(const QString& codeHex, const SimSettings& settings);
    void sceneAt(double seconds, Scene* scene) const override;
    double stepSeconds() const override;
    QString summary() const override;
    const ReceivingStrip& display() const { return m_strip; }

  private:
    ReceivingStrip m_strip;
    int m_segment = 0;
};

} // namespace led::sim
