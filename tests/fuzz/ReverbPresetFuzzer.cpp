// Reverb presets: the reader takes one little-endian value per whole four bytes
// (0 past the data), and the reverb runs with whatever a preset holds without
// touching memory outside its buffers.
#include "tests/fuzz/FuzzSupport.h"
#include "engine/LittleEndian.h"
#include "engine/dsp/MVReverb.h"
#include "engine/state/ReverbPresets.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const int length = (int) juce::jmin (size, (size_t) 4096);
    const auto preset = readReverbPresetData (data, length);
    for (int row = 0; row < numReverbParams; ++row)
    {
        const float value = preset.values[(size_t) row];
        if (4 * row + 4 <= length)
        {
            const float stored = LittleEndian::readFloat32 (data + 4 * row);
            FUZZ_CHECK (std::memcmp (&value, &stored, 4) == 0);
        }
        else
        {
            FUZZ_CHECK (value == 0.0f);
        }
    }

    // One reverb for the run (building one costs far more than a run), brought
    // back to the same settings and silence before each input.
    static MVReverb reverb { 0.01f, 1.3f, 0.8f, 0.7f, 0.2f };
    static const ReverbPresetData middle = [] {
        ReverbPresetData values;
        values.values.fill (0.5f);
        return values;
    }();
    if (reverb.getSampleRate() == 0.0f)
        reverb.prepare (44100.0f);
    applyReverbPreset (reverb, middle);
    for (auto* ramp : { &reverb.preDelay, &reverb.decay, &reverb.damping, &reverb.spread, &reverb.modRate,
                        &reverb.modDepth, &reverb.diffusion, &reverb.earlyLateMix })
        ramp->finish();
    float settle[1] {};
    float* settleChannels[2] = { settle, settle };
    reverb.process (settleChannels, 0);
    reverb.clear();

    applyReverbPreset (reverb, preset);

    // An impulse, then the tail over more than the settings' glide.
    float left[300] {}, right[300] {};
    left[0] = right[7] = 1.0f;
    float* channels[2] = { left, right };
    reverb.process (channels, 300);
    std::fill (left, left + 300, 0.0f);
    std::fill (right, right + 300, 0.0f);
    reverb.process (channels, 300);
    return 0;
}
