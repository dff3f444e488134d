#pragma once
// The scrolling strip (firmware kinds 2 and 3) as the simulator shows it.
#include "sim/displaymodel.h"
#include "sim/memoryimage.h"
#include "sim/stripdisplay.h"

namespace led::sim {

class StripModel : public DisplayModel {
  public:
    StripModel(const MemoryImage& memory, const SimSettings& settings);
    void sceneAt(double seconds, Scene* scene) const override;
    double stepSeconds() const override;
    QString summary() const override;
    const StripDisplay& display() const { return m_display; }

  private:
    MemoryImage m_memory;
    StripDisplay m_display; // reads m_memory
};

} // namespace led::sim
