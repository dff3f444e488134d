#pragma once
// An animated GIF built in memory with giflib: frames painted by LedPainter
// (pure red over greys) map exactly onto a palette of 16 red by 16 grey
// levels, so no colour search or dithering is needed.
#include <QByteArray>
#include <QImage>
#include <QString>

struct GifFileType;

namespace led::sim {

class GifWriter {
  public:
    GifWriter() = default;
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // size: every frame's size; delay: hundredths of a second per frame. The
    // animation loops forever.
    bool begin(const QSize& size, int delayCentiseconds);
    bool addFrame(const QImage& frame);
    // The whole file; empty on failure (see error()).
    QByteArray finish();
    QString error() const { return m_error; }

  private:
    bool fail(const char* what, int code);
    GifFileType* m_gif = nullptr;
    QByteArray m_bytes;
    QSize m_size;
    int m_delay = 4;
    QString m_error;
    QByteArray m_line;
};

} // namespace led::sim
