#pragma once
// The crossed rotating display of firmware kind 0 (立体交叉旋转屏): one
// column of 16 LEDs on a spinning cylinder. After each sensor edge the
// firmware draws a window of 64 columns, one column time each (the column
// rules are WavingDisplay's), and keeps the LEDs dark until the next edge it
// waits for; so the columns cover the angle that 64 column times take at
// the speed, the rest of the turn stays dark. An edge that comes while a
// window is still being drawn is lost: above the working range the firmware
// draws a window only every few turns, and the window wraps past a turn.
//
// The picture: the cylinder seen from the viewer's side (its front half),
// and beside it the view from above with the window's columns, the magnet
// of the sensor, the spin direction (clockwise from above, as the firmware
// needs) and the viewer.
#include "sim/displaymodel.h"
#include "sim/memoryimage.h"
#include "sim/wavingdisplay.h"

#include <QList>

namespace led::sim {

class CylinderModel : public DisplayModel {
  public:
    // Sensor edge to the first column, as measured on the pins.
    static constexpr double kLatencyUs = 192.0;
    static constexpr double kColumnUs = WavingDisplay::kSlotMicroseconds;
    // Sensor edge to the moment the firmware waits for the next edge: the
    // window, the dark column after it and the next window's address.
    static constexpr double kReadyUs = 12110.0;
    // The fastest turn the firmware follows edge by edge, in turns a minute.
    static int maxRpm();
    // Where the magnet sits, clockwise from the viewer's line of sight seen
    // from above (degrees, the viewer's right positive): a window at 1200
    // turns a minute then faces the viewer.
    static constexpr double kSensorDegrees = 44.0;

    CylinderModel(const MemoryImage& memory, const SimSettings& settings);
    void sceneAt(double seconds, Scene* scene) const override;
    double stepSeconds() const override;
    QString summary() const override;
    SimWarning warning() const override;
    const WavingDisplay& display() const { return m_display; }

    // Sensor edges come once a turn from time 0 on; the firmware takes one
    // edge of this many (1 within the working range).
    int edgesPerWindow() const { return m_edgesPerWindow; }
    double turnMicroseconds() const { return m_turnUs; }
    // One column the LEDs show: from startUs for one column time; window
    // is the number of the window (the scroll position), slot its column.
    struct Column {
        double startUs = 0;
        int window = 0;
        int slot = 0;
        quint16 leds = 0; // bit 15 - r = row r (row 0 at the top)
    };
    // The columns that start within [fromUs, toUs); the LEDs are dark
    // between them.
    QList<Column> columnsBetween(double fromUs, double toUs) const;
    // The angle a column shown from startUs covers, from the sensor,
    // against the spin (degrees, 0 to 360): its middle.
    double degreesAfterSensor(double startUs) const;

  private:
    MemoryImage m_memory;
    WavingDisplay m_display; // reads m_memory
    double m_turnUs = 50000.0;
    int m_edgesPerWindow = 1;
};

} // namespace led::sim
