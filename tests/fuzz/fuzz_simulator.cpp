// Fuzz target: the display simulator's models run on random firmware bytes and settings. The
// first bytes are the settings, within the ranges the window and leddot-cli allow; the rest is
// the display data of a firmware file, a whole HEX text burnt as it is, or the chip's bytes.
#include "core/presets.h"
#include "sim/memoryimage.h"
#include "sim/rotatingdisplay.h"
#include "sim/simulation.h"
#include "sim/stripdisplay.h"
#include "sim/wavingdisplay.h"
#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace led::sim;

namespace {

constexpr size_t kSettingsBytes = 8;

// A time to look at: from 0 to about 27 hours, in steps that reach the models' wrap-arounds.
double secondsFrom(const uint8_t* d) {
    quint32 v;
    std::memcpy(&v, d, sizeof v);
    return double(v % 100'000'000u) / 1000.0;
}

// The models of a memory image burnt from an arbitrary HEX text, asked at many places.
void runModels(const MemoryImage& memory, const uint8_t* s) {
    const StripDisplay strip(memory, s[1] % 16, s[2] % 8);
    LedFrame frame;
    strip.frameAt(strip.positionAt(secondsFrom(s + 4)), &frame);
    strip.frameAt(strip.tapeColumns() - 1, &frame);
    (void)strip.columnsPerSecond();
    const WavingDisplay waving(memory);
    for (int k : {0, 31, 63})
        (void)waving.slot(int(s[3]) * 977 + k, k);
    (void)waving.column(waving.contentColumns() - 1);
    const RotatingDisplay rotating(memory);
    for (int k : {0, 64, 127}) {
        (void)rotating.armAAt(int(s[3]) * 131, k);
        (void)rotating.armBAt(int(s[3]) * 131, k);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kSettingsBytes)
        return 0;
    const uint8_t* s = data;
    const QByteArray rest(reinterpret_cast<const char*>(data) + kSettingsBytes,
                          qsizetype(size - kSettingsBytes));
    // Most inputs go to the models straight, as the chip's bytes; building and reading a whole
    // firmware file for each would make the run a hundred times slower.
    if (s[0] & 0x80) {
        MemoryImage memory;
        if (s[0] & 0x40)
            memory.loadBytes(int(s[6]) << 8 | s[7], rest);
        else if (!memory.loadHexText(QString::fromLatin1(rest)))
            return 0;
        runModels(memory, s);
        return 0;
    }
    if ((s[0] & 0x70) != 0)
        return 0;
    SimSettings settings;
    settings.kind = DisplayKind(s[0] % kDisplayKinds);
    settings.widthJumper = s[1] % 16;
    settings.speedJumper = s[2] % 8;
    settings.sweepsPerSecond = settings.turnsPerSecond = 0.5 + (s[3] % 200);
    const int preset = s[5] % led::kPresetCount;
    settings.frameRows = led::presetRows(preset);
    settings.frameColumns = led::presetCols(preset);
    const Simulation simulation(QString::fromLatin1(rest.toHex()), settings);
    if (!simulation.valid())
        return 0;
    Scene scene;
    simulation.sceneAt(secondsFrom(s + 4), &scene);
    simulation.sceneAt(simulation.stepSeconds() * 3, &scene);
    (void)simulation.summary();
    return 0;
}
