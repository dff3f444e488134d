#pragma once
// One display running the current display data: the model of the chosen
// kind, fed the bytes that a firmware file (or, for the single frame, the
// code hex string) gives, and the picture the eye sees at any moment.
#include "sim/displaymodel.h"
#include "sim/receivingstrip.h"
#include "sim/rotatingdisplay.h"
#include "sim/scene.h"
#include "sim/simsettings.h"
#include "sim/stripdisplay.h"
#include "sim/wavingdisplay.h"

#include <QString>
#include <memory>

namespace led::sim {

class Simulation {
  public:
    // codeHex: the code hex string; the kind's firmware file is built from it
    // (the receiving strip takes the data frame of settings.segment instead).
    Simulation(const QString& codeHex, const SimSettings& settings);
    ~Simulation();

    const SimSettings& settings() const { return m_settings; }
    bool valid() const { return m_valid; }
    void sceneAt(double seconds, Scene* scene) const { m_model->sceneAt(seconds, scene); }
    Scene sceneAt(double seconds) const;
    double stepSeconds() const { return m_model->stepSeconds(); }
    QString summary() const { return m_model->summary(); }
    SimWarning warning() const { return m_model->warning(); }

    // The firmware rules behind the model, where the kind has them.
    const StripDisplay* strip() const;
    const WavingDisplay* waving() const;
    const RotatingDisplay* rotating() const;
    const ReceivingStrip* receiving() const;

  private:
    SimSettings m_settings;
    bool m_valid = false;
    std::unique_ptr<DisplayModel> m_model;
};

} // namespace led::sim
