/*
 * Draws a scene by stamping small images of an LED that the constructor renders once for the fixed
 * pitch. A full paint is paintLeds(), which covers the whole image, followed by paintArms(), which
 * draws on top; the other order would wipe the arms out. Grid scenes start from a cached picture
 * of unlit LEDs and add the lit ones; other scenes draw their marks and then each LED at its own
 * position. Scene coordinates are in pitches and become pixels here.
 */
#include "sim/ledpainter.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace led::sim {

namespace {

constexpr QRgb kBackground = 0xFF101010;
constexpr QRgb kDarkLed = 0xFF303030;
constexpr QRgb kArm = 0xFF505050;
constexpr QRgb kMark = 0xFF808080;
constexpr int kPenRed = 0xFF0000; // the pen's red, RGB(255, 0, 0)

} // namespace

QRgb LedPainter::background() {
    return kBackground;
}
QRgb LedPainter::unlit() {
    return kDarkLed;
}

// A pitch below 3 is raised to 3, so the sprites have a size even for 0 or a negative value.
LedPainter::LedPainter(int pitch) : m_pitch(std::max(3, pitch)) {
    makeSprites();
}

void LedPainter::makeSprites() {
    const int p = m_pitch;
    // fromRgb() ignores the alpha byte, so kPenRed, which has none, still gives an opaque red.
    const QColor red = QColor::fromRgb(kPenRed);
    m_lit = QImage(2 * p, 2 * p, QImage::Format_ARGB32_Premultiplied);
    m_lit.fill(Qt::transparent);
    {
        // The glow's radius is a whole pitch, hence the double width: at pitch 10 the sprite is 20
        // pixels wide, the glow reaches 10 from the centre and the LED 4. The braces end this
        // painter before m_lit is drawn into m_half.
        QPainter g(&m_lit);
        g.setRenderHint(QPainter::Antialiasing);
        QRadialGradient glow(QPointF(p, p), p);
        QColor halo = red;
        halo.setAlpha(90);
        glow.setColorAt(0.0, halo);
        halo.setAlpha(0);
        glow.setColorAt(1.0, halo);
        g.setPen(Qt::NoPen);
        g.setBrush(glow);
        g.drawEllipse(QPointF(p, p), p, p);
        g.setBrush(red);
        g.drawEllipse(QPointF(p, p), 0.4 * p, 0.4 * p);
    }
    // Half the light: the glow and the LED at half strength, over the dark LED.
    m_half = QImage(m_lit.size(), QImage::Format_ARGB32_Premultiplied);
    m_half.fill(Qt::transparent);
    {
        QPainter g(&m_half);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor::fromRgb(kDarkLed));
        g.drawEllipse(QPointF(p, p), 0.4 * p, 0.4 * p);
        // Set after the dark disc, which stays opaque. The core mixes half of red 255 with half of
        // grey 48, about (152, 24, 24).
        g.setOpacity(0.5);
        g.drawImage(0, 0, m_lit);
    }
    m_dark = QImage(p, p, QImage::Format_ARGB32_Premultiplied);
    m_dark.fill(Qt::transparent);
    {
        QPainter g(&m_dark);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor::fromRgb(kDarkLed));
        g.drawEllipse(QPointF(p / 2.0, p / 2.0), 0.4 * p, 0.4 * p);
    }
    // The cached grid is stamped from m_dark, so new sprites make it stale.
    m_gridRows = m_gridColumns = -1;
}

QSize LedPainter::imageSize(const Scene& scene) const {
    return QSize(int(std::ceil(scene.extent.width() * m_pitch)),
                 int(std::ceil(scene.extent.height() * m_pitch)));
}

QImage LedPainter::paint(const Scene& scene) {
    QImage image;
    paint(scene, &image);
    return image;
}

void LedPainter::paintGrid(const Scene& scene, QImage* image) {
    const LedFrame& f = scene.frame;
    // Only rows and columns are compared, since the pitch never changes. The cache takes its size
    // from the image, so the scene's extent must match the frame's columns and rows.
    if (m_gridRows != f.rows || m_gridColumns != f.columns) {
        m_gridBackground = QImage(image->size(), QImage::Format_RGB32);
        m_gridBackground.fill(kBackground);
        QPainter g(&m_gridBackground);
        for (int r = 0; r < f.rows; ++r)
            for (int c = 0; c < f.columns; ++c)
                g.drawImage(c * m_pitch, r * m_pitch, m_dark);
        m_gridRows = f.rows;
        m_gridColumns = f.columns;
    }
    *image = m_gridBackground.copy();
    QPainter g(image);
    // Dim LEDs keep a visible core: below a fifth they would vanish on screen.
    g.setOpacity(std::clamp(scene.brightness, 0.2, 1.0));
    // Centres the double-width sprite on its cell: at pitch 10, column 3 covers pixels 30 to 39
    // and the sprite 25 to 44.
    const int half = m_pitch / 2;
    for (int r = 0; r < f.rows; ++r)
        for (int c = 0; c < f.columns; ++c)
            if (f.lit[r * f.columns + c])
                g.drawImage(c * m_pitch - half, r * m_pitch - half, m_lit);
}

void LedPainter::paint(const Scene& scene, QImage* image) {
    paintLeds(scene, image);
    paintArms(scene, image);
}

// Arms are left out, as paintLeds() doesn't draw them; so is the brightness of a scene without a
// grid, which it doesn't use. The LEDs are compared in list order.
bool LedPainter::sameLeds(const Scene& a, const Scene& b) {
    if (a.grid != b.grid || a.extent != b.extent)
        return false;
    if (a.grid)
        return a.frame == b.frame && a.brightness == b.brightness;
    if (a.leds.size() != b.leds.size())
        return false;
    for (qsizetype i = 0; i < a.leds.size(); ++i)
        if (a.leds[i].lit != b.leds[i].lit || a.leds[i].half != b.leds[i].half ||
            a.leds[i].at != b.leds[i].at)
            return false;
    return a.marks == b.marks;
}

void LedPainter::paintArms(const Scene& scene, QImage* image) const {
    if (scene.arms.isEmpty())
        return;
    QPainter g(image);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor::fromRgb(kArm), 0.3 * m_pitch, Qt::SolidLine, Qt::RoundCap));
    // Points come in pairs, inner and outer end in DiscModel; an odd one left over is not drawn.
    for (qsizetype i = 0; i + 1 < scene.arms.size(); i += 2)
        g.drawLine(scene.arms[i] * m_pitch, scene.arms[i + 1] * m_pitch);
}

void LedPainter::paintLeds(const Scene& scene, QImage* image) {
    const QSize size = imageSize(scene);
    if (image->size() != size || image->format() != QImage::Format_RGB32)
        *image = QImage(size, QImage::Format_RGB32);
    if (scene.grid) {
        paintGrid(scene, image);
        return;
    }
    image->fill(kBackground);
    QPainter g(image);
    if (!scene.marks.isEmpty()) {
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor::fromRgb(kMark), std::max(1.0, 0.15 * m_pitch), Qt::SolidLine,
                      Qt::RoundCap));
        for (qsizetype i = 0; i + 1 < scene.marks.size(); i += 2)
            g.drawLine(scene.marks[i] * m_pitch, scene.marks[i + 1] * m_pitch);
        g.setRenderHint(QPainter::Antialiasing, false);
    }
    const int half = m_pitch / 2;
    // Unlit LEDs go first, or a dark neighbour drawn later would cut into a lit LED's glow.
    for (const Scene::Led& led : scene.leds)
        if (!led.lit)
            g.drawImage(int(led.at.x() * m_pitch) - half, int(led.at.y() * m_pitch) - half, m_dark);
    // The position is the LED's centre, so the sprite starts half its width before it: at pitch
    // 10, (35, 1) is pixel (350, 10), and a lit sprite starts at (340, 0), a dark one at (345, 5).
    for (const Scene::Led& led : scene.leds)
        if (led.lit)
            g.drawImage(int(led.at.x() * m_pitch) - m_pitch, int(led.at.y() * m_pitch) - m_pitch,
                        led.half ? m_half : m_lit);
}

} // namespace led::sim
