/*
 * Tests how reverb preset data becomes engine settings. readReverbPresetData takes one 4-byte
 * float per row from raw bytes, and rows without a whole word of data read as 0. applyReverbPreset
 * turns the stored 0..1 values into EQ types, reverb type and bypass flags by scaling and
 * rounding, and leaves the engine's decay at its constructed value. Further tests pin the
 * parameter table's names, options and value mapping, and the preset index fallback and names.
 */
#include "engine/state/ReverbPresets.h"
#include "engine/dsp/MVReverb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
// The floats are copied in host byte order, then the vector is cut or zero-extended to size.
std::vector<uint8_t> presetBytes (const std::vector<float>& values, size_t size)
{
    std::vector<uint8_t> bytes (4 * values.size());
    std::memcpy (bytes.data(), values.data(), bytes.size());
    bytes.resize (size); // exactly `size` bytes, so a read past the end is caught by the sanitizers
    return bytes;
}

std::vector<float> countingValues()
{
    std::vector<float> values;
    for (int i = 0; i < numReverbParams; ++i)
        values.push_back (0.01f * (float) (i + 1));
    values.push_back (0.0f); // the trailing word
    return values;
}
} // namespace

TEST (ReverbPresetData, ShortDataReadsAsZerosWithoutReadingPastItsEnd)
{
    struct Case
    {
        int size;
        int rowsFromData;
    };
    // Only whole 4-byte words become rows: 102 bytes give 25 rows and drop the half word, 7 bytes
    // give 1 row and 3 bytes give none.
    const Case cases[] = { { 108, 26 }, { 104, 26 }, { 102, 25 }, { 100, 25 }, { 7, 1 }, { 3, 0 }, { 0, 0 } };
    const auto values = countingValues();
    for (const auto& c : cases)
    {
        const auto bytes = presetBytes (values, (size_t) c.size);
        // An empty buffer is passed as a null pointer with size 0, which must also give all zeros.
        const auto preset = readReverbPresetData (bytes.empty() ? nullptr : bytes.data(), c.size);
        for (int row = 0; row < numReverbParams; ++row)
            EXPECT_EQ (preset.values[(size_t) row], row < c.rowsFromData ? values[(size_t) row] : 0.0f) << c.size << " row " << row;
    }

    const uint8_t one[4] = { 0, 0, 0x80, 0x3f };
    // A negative size or a null pointer with a positive size both read as zeros; the same four
    // bytes with size 4 read as 1.0f.
    EXPECT_EQ (readReverbPresetData (one, -4).values[0], 0.0f);
    EXPECT_EQ (readReverbPresetData (nullptr, 108).values[0], 0.0f);
    EXPECT_EQ (readReverbPresetData (one, 4).values[0], 1.0f);
}

TEST (ReverbPresetData, ParameterTableRanges)
{
    const auto& specs = reverbParamSpecs();
    ASSERT_EQ (specs.size(), (size_t) numReverbParams);
    EXPECT_EQ (specs[0].name, "Pre-Delay");
    EXPECT_EQ (specs[25].optionNames, juce::StringArray ({ "Off", "On" }));
    EXPECT_EQ (specs[17].maximum.asInt, 2);
    EXPECT_EQ (specs[2].optionNames[0], "HIGH_PASS");
    EXPECT_FLOAT_EQ (mapReverbParam (ReverbPreEqGain, 0.25f), -8.0f);
    // 2.0 lies outside the stored 0..1 range and is mapped through to 1.95 rather than clamped.
    EXPECT_FLOAT_EQ (mapReverbParam (ReverbModRate, 2.0f), 1.95f); // not clamped
    // Rows with option names are exactly the non-float rows, so choices and switches carry labels
    // and floats none.
    for (const auto& spec : specs)
        EXPECT_EQ (spec.type == ParamType::Float, spec.optionNames.isEmpty()) << spec.name;
}

TEST (ReverbPresetData, RoundingAndThresholdsOfTheAppliedValues)
{
    struct Case
    {
        float eqType, reverbType, bypass;
        int32_t expectedEqType, expectedReverbType;
        bool expectedBypass;
    };
    // EQ type is the stored value times 4 rounded half to even (0.625 → 2.5 → 2, 0.875 → 3.5 → 4).
    // Reverb type is times 2 and truncated (0.75 → 1.5 → 1). Bypass is on only above 0.5: 0.5
    // stays off and 0.51 turns on.
    const Case cases[] = {
        { 0.625f, 0.75f, 0.5f, 2, 1, false },  // 2.5 -> 2 (halves to even), 1.5 -> 1 (truncated)
        { 0.875f, 1.0f, 0.51f, 4, 2, true },   // 3.5 -> 4
        { 0.75f, 0.5f, 0.0f, 3, 1, false },
        { 0.0f, 0.0f, 1.0f, 0, 0, true },
    };
    for (const auto& c : cases)
    {
        ReverbPresetData preset;
        preset.values[ReverbPreEqType] = c.eqType;
        preset.values[ReverbPostEqType] = c.eqType;
        preset.values[ReverbTypeChoice] = c.reverbType;
        preset.values[ReverbPreEqBypass] = c.bypass;
        preset.values[ReverbPostEqBypass] = c.bypass;
        preset.values[ReverbDecayTime] = 0.9f;

        auto reverb = std::make_unique<MVReverb> (0.01f, 1.3f, 0.8f, 0.7f, 0.2f);
        applyReverbPreset (*reverb, preset);
        EXPECT_EQ (reverb->preEqType, c.expectedEqType) << c.eqType;
        EXPECT_EQ (reverb->postEqType, c.expectedEqType) << c.eqType;
        EXPECT_EQ (reverb->reverbType, c.expectedReverbType) << c.reverbType;
        EXPECT_EQ (reverb->preEqBypassed, c.expectedBypass) << c.bypass;
        EXPECT_EQ (reverb->postEqBypassed, c.expectedBypass) << c.bypass;
        // The decay row never reaches the engine; zeros map to the bottom of their ranges.
        EXPECT_EQ (reverb->decay.getTarget(), 1.3f);
        EXPECT_EQ (reverb->preEqFrequency, 20.0f);
        EXPECT_EQ (reverb->preDelay.getTarget(), 0.0f);
    }

    // Garbage values stay harmless integers.
    ReverbPresetData wild;
    wild.values[ReverbTypeChoice] = std::numeric_limits<float>::quiet_NaN();
    wild.values[ReverbPreEqType] = 1.0e30f;
    auto reverb = std::make_unique<MVReverb> (0.01f, 1.3f, 0.8f, 0.7f, 0.2f);
    applyReverbPreset (*reverb, wild);
    // NaN and 1e30 both come out as -1 rather than as a large or unpredictable index.
    EXPECT_EQ (reverb->reverbType, -1);
    EXPECT_EQ (reverb->preEqType, -1);
}

TEST (ReverbPresetData, PresetIndexAndNames)
{
    // Preset indices run 0..8. An index outside that range falls back to 0, and a name lookup out
    // of range gives preset 0's resource name.
    EXPECT_EQ (validReverbPreset (9), 0);
    EXPECT_EQ (validReverbPreset (-1), 0);
    EXPECT_EQ (validReverbPreset (8), 8);
    EXPECT_STREQ (reverbPresetResourceName (0), "standard_small_drp");
    EXPECT_STREQ (reverbPresetResourceName (8), "dark_large_drp");
    EXPECT_STREQ (reverbPresetResourceName (42), "standard_small_drp");
    EXPECT_STREQ (reverbPresetLabel (4), "Bright Medium");
}
