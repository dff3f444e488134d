#pragma once
// The flat rotating display of firmware kind 1 as the simulator shows it:
// the disc seen from the front, both arms drawn where they are now. Within
// the working range each position shows its column; outside it each slot
// is drawn where the firmware really latches it (DiscTiming), over the
// angle it stays lit.
#include "sim/disctiming.h"
#include "sim/displaymodel.h"
#include "sim/memoryimage.h"
#include "sim/rotatingdisplay.h"

namespace led::sim {

class DiscModel : public DisplayModel {
  public:
    DiscModel(const MemoryImage& memory, const SimSettings& settings);
    void sceneAt(double seconds, Scene* scene) const override;
    double stepSeconds() const override;
    QString summary() const override;
    SimWarning warning() const override;
    const RotatingDisplay& display() const { return m_display; }

  private:
    MemoryImage m_memory;
    RotatingDisplay m_display; // reads m_memory
    void driftingScene(double seconds, Scene* scene) const;
    double m_turns = 20.0;
    bool m_inRange = true;
    DiscTiming m_timing;
};

} // namespace led::sim
