#pragma once
// Paints a scene as round LEDs: lit ones in the pen's red with a soft glow,
// unlit ones dark; the scene's fixed marks as thin grey lines under them.
// The LEDs are stamped from two small pre-drawn sprites, so a frame costs
// one copy per LED and the glow costs nothing more.
#include "sim/scene.h"

#include <QImage>

namespace led::sim {

class LedPainter {
  public:
    explicit LedPainter(int pitch = 10);
    int pitch() const { return m_pitch; }
    QSize imageSize(const Scene& scene) const;
    // Paints the scene into image, which is resized to imageSize() as needed
    // (format RGB32).
    void paint(const Scene& scene, QImage* image);
    QImage paint(const Scene& scene);
    // The LEDs alone, and the stick or arms over them: a window that keeps
    // the LEDs of a turn redraws only the moving arms.
    void paintLeds(const Scene& scene, QImage* image);
    void paintArms(const Scene& scene, QImage* image) const;
    // True when two scenes light the same LEDs at the same places.
    static bool sameLeds(const Scene& a, const Scene& b);

    // Colours, kept grey or pure red so that a GIF palette of red and grey
    // levels holds every pixel.
    static QRgb background();
    static QRgb unlit();

  private:
    void makeSprites();
    void paintGrid(const Scene& scene, QImage* image);
    int m_pitch = 10;
    QImage m_lit;  // a lit LED and its glow, 2 pitches wide, premultiplied
    QImage m_half; // a LED lit half of the time, 2 pitches wide
    QImage m_dark; // an unlit LED, 1 pitch wide
    QImage m_gridBackground;
    int m_gridRows = -1, m_gridColumns = -1;
};

} // namespace led::sim
