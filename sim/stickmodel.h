#pragma once
// The hand-waved stick (摇摇棒 data), drawn with the column rules of
// firmware kind 0: one window of 64 columns after each sensor pulse.
#include "sim/displaymodel.h"
#include "sim/memoryimage.h"
#include "sim/wavingdisplay.h"

namespace led::sim {

class StickModel : public DisplayModel {
  public:
    StickModel(const MemoryImage& memory, const SimSettings& settings);
    void sceneAt(double seconds, Scene* scene) const override;
    double stepSeconds() const override;
    QString summary() const override;
    SimWarning warning() const override;
    const WavingDisplay& display() const { return m_display; }

  private:
    MemoryImage m_memory;
    WavingDisplay m_display; // reads m_memory
    double m_sweeps = 6.0;
    int m_length = 40;
};

} // namespace led::sim
