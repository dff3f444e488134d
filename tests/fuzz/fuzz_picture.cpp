// Fuzz target: picture loading and sampling the loaded picture into dots.
#include "render/picture.h"
#include "render/sampling.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const led::PictureLoad loaded = led::decodePicture(bytes, QStringLiteral("fuzz"));
    if (loaded.error != led::PictureError::None || loaded.image.width() > 512 ||
        loaded.image.height() > 512)
        return 0;
    led::SamplingParams p;
    p.width = loaded.image.width();
    p.height = loaded.image.height();
    p.picture = true;
    p.pictureWidth = loaded.image.width();
    p.wholeContent = true;
    (void)led::sampleBits(loaded.image, p);
    return 0;
}
