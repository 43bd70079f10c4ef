/*
 * Checks the embedded reverb presets and room impulse responses. The nine preset resources must
 * decode to exact stored parameter values, one preset must drive an MVReverb to known engine
 * settings through applyReverbPreset, and the four impulse waves must be stereo 44.1 kHz integer
 * files whose lengths, levels, channel correlation and decay times fit each room.
 */
#include "resources/ResourceTable.h"
#include "engine/state/ReverbPresets.h"
#include "engine/dsp/MVReverb.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

// Each preset index maps to a resource name whose bytes, read by readReverbPresetData, must hold
// these values exactly.
TEST (ReverbPresetResources, NineResourcesDecodeToTheirStoredValues)
{
    // Per-preset expectations; the floats are compared with EXPECT_EQ, so they must match the
    // stored bits exactly, not just approximately.
    struct Case
    {
        int preset;
        float preDelay, damping, diffusion, spread, mix, type;
        int32_t trailingWord;
    };
    const Case cases[] = {
        { 0, 1.7777761e-2f, 0.50055665f, 0.07750004f, 0.81f, 0.7749998f, 1.0f, 0 },
        { 1, 2.2144206e-2f, 0.2902515f, 0.13499999f, 0.55000025f, 0.8199999f, 0.5f, 1 },
        { 2, 5.5477537e-2f, 0.50055665f, 0.43749982f, 1.0f, 0.92125f, 0.0f, 1 },
        { 3, 1.1111111e-2f, 0.82810104f, 0.1787503f, 0.7074998f, 0.71874994f, 1.0f, 1 },
        { 4, 2.2144206e-2f, 0.82810104f, 0.5162501f, 0.7074998f, 0.85375f, 0.5f, 1 },
        { 5, 5.5555556e-2f, 0.82810104f, 0.6287503f, 1.0f, 0.94375f, 0.0f, 1 },
        { 6, 9.921978e-3f, 0.30250007f, 0.7074998f, 0.55000025f, 0.7862497f, 1.0f, 0 },
        { 7, 2.2144206e-2f, 0.7678148f, 0.5387497f, 0.55000025f, 0.8424998f, 0.5f, 0 },
        { 8, 5.5477537e-2f, 0.890665f, 0.87625027f, 0.9100003f, 0.95500004f, 0.0f, 0 },
    };
    for (const auto& c : cases)
    {
        // Names the failing preset by its resource name.
        SCOPED_TRACE (reverbPresetResourceName (c.preset));
        int size = 0;
        const char* data = findResource (reverbPresetResourceName (c.preset), size);
        ASSERT_NE (data, nullptr);
        // The size must equal ReverbPresetData::sizeInBytes before the reader is given the data.
        ASSERT_EQ (size, ReverbPresetData::sizeInBytes);

        const auto preset = readReverbPresetData (data, size);
        EXPECT_EQ (preset.values[ReverbPreDelay], c.preDelay);
        EXPECT_EQ (preset.values[ReverbDamping], c.damping);
        EXPECT_EQ (preset.values[ReverbDiffusion], c.diffusion);
        EXPECT_EQ (preset.values[ReverbSpread], c.spread);
        EXPECT_EQ (preset.values[ReverbEarlyLateMix], c.mix);
        EXPECT_EQ (preset.values[ReverbTypeChoice], c.type);
        // These three values are the same in every preset: dry 1, ducker threshold 0.81757796 and
        // bypass 0.
        EXPECT_EQ (preset.values[ReverbDry], 1.0f);
        EXPECT_EQ (preset.values[ReverbDuckerThreshold], 0.81757796f);
        EXPECT_EQ (preset.values[ReverbBypass], 0.0f);
        int32_t word;
        // memcpy reads the word without needing aligned storage; swapIfBigEndian then treats the
        // stored bytes as little-endian on any host.
        std::memcpy (&word, data + 104, 4);
        EXPECT_EQ (juce::ByteOrder::swapIfBigEndian (word), c.trailingWord);
    }
}

// Loads "standard_small_drp" into a fresh reverb; its diffusion 0.0775, spread 0.81 and early/late
// mix 0.775 match preset 0 above, while the other stored values come out mapped to engine units
// such as 5.33333 and 10021.1.
TEST (ReverbPresetResources, StandardSmallSetsTheEngineValues)
{
    int size = 0;
    const char* data = findResource ("standard_small_drp", size);
    auto reverb = std::make_unique<MVReverb> (0.01f, 1.3f, 0.8f, 0.7f, 0.2f);
    applyReverbPreset (*reverb, readReverbPresetData (data, size));

    EXPECT_NEAR (reverb->preDelay.getTarget(), 5.33333f, 1e-4f);
    EXPECT_EQ (reverb->preEqType, EqHighShelf);
    EXPECT_NEAR (reverb->preEqFrequency, 5601.79f, 0.01f);
    EXPECT_NEAR (reverb->preEqQ, 0.414103f, 1e-6f);
    EXPECT_NEAR (reverb->preEqGainDb, -6.5641f, 1e-4f);
    EXPECT_FALSE (reverb->preEqBypassed);
    EXPECT_EQ (reverb->postEqType, EqHighShelf);
    EXPECT_NEAR (reverb->postEqFrequency, 5168.15f, 0.01f);
    EXPECT_NEAR (reverb->postEqQ, 0.225641f, 1e-6f);
    EXPECT_NEAR (reverb->postEqGainDb, -0.8205f, 1e-4f);
    EXPECT_FALSE (reverb->postEqBypassed);
    EXPECT_NEAR (reverb->damping.getTarget(), 10021.1f, 0.05f);
    EXPECT_NEAR (reverb->diffusion.getTarget(), 0.0775f, 1e-6f);
    EXPECT_NEAR (reverb->spread.getTarget(), 0.81f, 1e-6f);
    EXPECT_NEAR (reverb->modRate.getTarget(), 0.668688f, 1e-6f);
    EXPECT_NEAR (reverb->modDepth.getTarget(), 0.975375f, 1e-6f);
    EXPECT_NEAR (reverb->earlyLateMix.getTarget(), 0.775f, 1e-6f);
    EXPECT_EQ (reverb->reverbType, ReverbTypeThree);
    // Decay is compared exactly with 1.3f, the value passed to the constructor, so applying the
    // preset must leave it unchanged.
    EXPECT_EQ (reverb->decay.getTarget(), 1.3f);
}

// Each room impulse must open as a 2-channel 44100 Hz integer wave of the listed bit depth and
// frame count.
TEST (RoomImpulseResources, StereoWavesOfTheirFormatAndLength)
{
    struct Case
    {
        const char* name;
        int bits;
        juce::int64 frames;
    };
    // The order of these cases matters: the decay-time comparisons after the loop address rooms by
    // index.
    const Case cases[] = {
        { "bright_room_wav", 16, 12352 },
        { "large_room_wav", 16, 20384 },
        { "studio_wav", 16, 10792 },
        { "small_booth_wav", 24, 12874 },
    };
    // One format object serves every case; each case gets its own reader.
    juce::WavAudioFormat wav;
    std::vector<double> thirtyDecibelTimes;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        int size = 0;
        const char* data = findResource (c.name, size);
        ASSERT_NE (data, nullptr);
        // A chunk between "fmt " and "data" that readers skip.
        ASSERT_GT (size, 44);
        EXPECT_EQ (std::memcmp (data + 12, "fmt ", 4), 0);
        EXPECT_EQ (std::memcmp (data + 36, "LIST", 4), 0);

        std::unique_ptr<juce::AudioFormatReader> reader (
            wav.createReaderFor (new juce::MemoryInputStream (data, (size_t) size, false), true));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->numChannels, 2u);
        EXPECT_EQ (reader->sampleRate, 44100.0);
        EXPECT_EQ ((int) reader->bitsPerSample, c.bits);
        EXPECT_EQ (reader->lengthInSamples, c.frames);
        EXPECT_FALSE (reader->usesFloatingPointData);

        // Sized to hold the whole file so one read fills it.
        juce::AudioBuffer<float> buffer (2, (int) reader->lengthInSamples);
        // Reads every frame from the start of the file into the start of the buffer, both
        // channels.
        ASSERT_TRUE (reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true));
        // Peak absolute sample level must exceed 0.5 and not exceed full scale 1.0.
        EXPECT_GT (buffer.getMagnitude (0, buffer.getNumSamples()), 0.5f);
        EXPECT_LE (buffer.getMagnitude (0, buffer.getNumSamples()), 1.0f);

        // Left and right decorrelated.
        double cross = 0.0, energyLeft = 0.0, energyRight = 0.0, total = 0.0;
        // Accumulates the zero-lag cross product and each channel's energy over the whole file.
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const double l = buffer.getSample (0, i), r = buffer.getSample (1, i);
            cross += l * r;
            energyLeft += l * l;
            energyRight += r * r;
        }
        // The normalised correlation lies between 0 and 1; identical channels give 1, so staying
        // under 0.5 requires the channels to differ substantially.
        EXPECT_LT (std::abs (cross) / std::sqrt (energyLeft * energyRight), 0.5);

        // Where the energy has dropped by 30 dB, backward integrated.
        total = energyLeft + energyRight;
        // Holds the energy still to come after sample i, which is what backward integration gives,
        // obtained here by subtracting from the total.
        double remaining = total;
        int i = 0;
        // Stops when the remaining energy falls to a thousandth of the total (10 log10 of 1e-3 is
        // -30 dB) or the file ends.
        for (; i < buffer.getNumSamples() && remaining > total * 1.0e-3; ++i)
            remaining -= (double) buffer.getSample (0, i) * buffer.getSample (0, i) + (double) buffer.getSample (1, i) * buffer.getSample (1, i);
        // Converts the stopping sample to seconds; stopping at sample 22050 gives 0.5 s.
        thirtyDecibelTimes.push_back (i / 44100.0);
    }
    // Each room sounds different: the large room rings longest, the booth shortest.
    EXPECT_GT (thirtyDecibelTimes[1], thirtyDecibelTimes[0]);
    // Bright room must outlast the studio, and the studio the small booth.
    EXPECT_GT (thirtyDecibelTimes[0], thirtyDecibelTimes[2]);
    EXPECT_GT (thirtyDecibelTimes[2], thirtyDecibelTimes[3]);
}
