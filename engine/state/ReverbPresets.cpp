/*
 * Describes the reverb's parameters as a table of 26 rows, names the reverb presets, reads a
 * preset blob as consecutive little-endian floats and pushes those values into an MVReverb. Preset
 * values are taken as positions in 0..1 and mapped onto each row's range by mapReverbParam, except
 * where applyReverbPreset passes the raw value straight through. The row table is looked up by
 * position, so its order is what ties a preset float to its meaning, and only the rows named in
 * applyReverbPreset reach the reverb from here.
 */
#include "engine/state/ReverbPresets.h"

#include "engine/LittleEndian.h"
#include "engine/dsp/MVReverb.h"

#include <cmath>

namespace
{
MVParamSpec floatRow (int index, const char* name, float minimum, float maximum, float defaultValue,
                      const char* unit, const char* label)
{
    MVParamSpec spec;
    spec.index = index;
    spec.type = ParamType::Float;
    spec.minimum.asFloat = minimum;
    spec.maximum.asFloat = maximum;
    spec.defaultValue.asFloat = defaultValue;
    spec.name = name;
    spec.unit = unit;
    spec.label = label;
    return spec;
}

MVParamSpec optionRow (int index, ParamType type, const char* name, int32_t defaultValue, const char* label,
                       const juce::StringArray& options)
{
    MVParamSpec spec;
    spec.index = index;
    spec.type = type;
    spec.minimum.asInt = 0;
    // The maximum is the last option index: five EQ types give 0..4, a two-text toggle gives 0..1.
    spec.maximum.asInt = options.size() - 1;
    spec.defaultValue.asInt = defaultValue;
    spec.name = name;
    spec.label = label;
    spec.optionNames = options;
    return spec;
}

std::vector<MVParamSpec> makeReverbParamSpecs()
{
    // Option 0 is "Enabled", which is the default of every toggle row built from this list.
    const juce::StringArray enabled { "Enabled", "Disabled" };
    const juce::StringArray eqTypes { "HIGH_PASS", "LOW SHELF", "PEAK", "HIGH SHELF", "LOW PASS" };
    const auto choice = ParamType::Choice;
    const auto toggle = ParamType::Bool;

    // Rows are read by position in this vector, so each row's first argument has to stay equal to
    // its place in the list.
    return {
        floatRow (0, "Pre-Delay", 0.0f, 300.0f, 19.976595f, "ms", "Pre-Delay time"),
        optionRow (1, toggle, "Pre EQ Bypass On/Off", 0, "Pre EQ Bypass", enabled),
        optionRow (2, choice, "Pre EQ Type", 2, "", eqTypes),
        floatRow (3, "Pre EQ Freq", 20.0f, 20000.0f, 234.39494f, "Hz", ""),
        floatRow (4, "Pre EQ Q Factor", 0.1f, 5.0f, 0.414103f, "", ""),
        floatRow (5, "Pre EQ Gain", -16.0f, 16.0f, -3.035925f, "dB", ""),
        optionRow (6, toggle, "Post EQ Bypass On/Off", 0, "Post EQ Bypass", enabled),
        optionRow (7, choice, "Post EQ Type", 2, "", eqTypes),
        floatRow (8, "Post EQ Freq", 20.0f, 20000.0f, 5009.8164f, "Hz", ""),
        floatRow (9, "Post EQ Q Factor", 0.1f, 5.0f, 0.225641f, "", ""),
        floatRow (10, "Post EQ Gain", -16.0f, 16.0f, 2.871815f, "dB", ""),
        floatRow (11, "Decay", 0.0f, 25.0f, 1.799198f, "s", "Decay time"),
        floatRow (12, "Damping", 20.0f, 20000.0f, 13825.726f, "Hz", "Damping"),
        floatRow (13, "Diffusion", 0.0f, 100.0f, 80.03124f, "%", "Diffusion amount"),
        floatRow (14, "Spread", 0.0f, 100.0f, 71.08744f, "%", "Spread amount"),
        floatRow (15, "Mod Rate", 0.05f, 1.0f, 0.080875f, "Hz", "Modulation rate"),
        floatRow (16, "Mod Depth", 0.0f, 100.0f, 12.037494f, "%", "Modulation depth"),
        optionRow (17, choice, "Reverb Type", 1, "", { "Type One", "Type Two", "Type Three" }),
        floatRow (18, "ER/LR Mix", 0.0f, 100.0f, 62.04377f, "%", "Early/Late reflections mix"),
        floatRow (19, "Dry", 0.0f, 100.0f, 89.999985f, "%", "Dry mix"),
        floatRow (20, "Wet", 0.0f, 100.0f, 72.00002f, "%", "Wet mix"),
        optionRow (21, toggle, "Ducker On/Off", 0, "Ducker On/Off", enabled),
        floatRow (22, "Ducker Threshold", -96.0f, 0.0f, -17.512512f, "dB", "Ducker threshold"),
        floatRow (23, "Ducker Attack", 0.1f, 200.0f, 2.385792f, "ms", "Ducker attack"),
        floatRow (24, "Ducker Release", 1.0f, 800.0f, 15.527211f, "ms", "Ducker release"),
        optionRow (25, toggle, "Bypass On/Off", 0, "Bypass on/off", { "Off", "On" }),
    };
}

struct PresetName
{
    const char* resource;
    const char* label;
};

// Position in this array is the preset number, pairing the embedded resource name with the label
// shown for it.
constexpr PresetName presetNames[numReverbPresets] = {
    { "standard_small_drp", "Small" },         { "standard_medium_drp", "Medium" },
    { "standard_large_drp", "Large" },         { "bright_small_drp", "Bright Small" },
    { "bright_medium_drp", "Bright Medium" },  { "bright_large_drp", "Bright Large" },
    { "dark_small_drp", "Dark Small" },        { "dark_medium_drp", "Dark Medium" },
    { "dark_large_drp", "Dark Large" },
};

// An integer for a choice row; values beyond any choice (or NaN) stay harmless.
int32_t clampedInt (float value) noexcept
{
    // NaN fails both comparisons, so the negated test returns -1 for NaN as well as for magnitudes
    // of a million or more, and the cast below only ever sees values well inside int32; e.g. 2.0
    // gives 2 and 1e7 gives -1.
    if (! (value > -1.0e6f && value < 1.0e6f))
        return -1;
    return (int32_t) value;
}
} // namespace

const std::vector<MVParamSpec>& reverbParamSpecs()
{
    // Built once on first call; later calls return the same vector.
    static const auto specs = makeReverbParamSpecs();
    return specs;
}

int32_t validReverbPreset (int32_t index) noexcept
{
    // Any index outside 0..numReverbPresets - 1, such as -1, falls back to StandardSmall.
    return (index >= 0 && index < numReverbPresets) ? index : (int32_t) StandardSmall;
}

// Both lookups go through validReverbPreset, so an out-of-range preset number gives the
// StandardSmall texts instead of reading past the array.
const char* reverbPresetResourceName (int32_t preset) noexcept { return presetNames[validReverbPreset (preset)].resource; }
const char* reverbPresetLabel (int32_t preset) noexcept { return presetNames[validReverbPreset (preset)].label; }

ReverbPresetData readReverbPresetData (const void* data, int size) noexcept
{
    ReverbPresetData preset;
    // A null or empty buffer returns the preset exactly as default-constructed.
    if (data == nullptr || size <= 0)
        return preset;

    const auto* bytes = static_cast<const uint8_t*> (data);
    for (int row = 0; row < numReverbParams; ++row)
    {
        const int offset = 4 * row;
        // Row r occupies bytes 4r..4r+3; with size 10, rows 0 and 1 are read and the loop stops at
        // row 2, which would need bytes 8..11.
        if (offset + 4 > size)
            break; // a partial value is consumed and reads as 0, like the rows after it

        preset.values[(size_t) row] = LittleEndian::readFloat32 (bytes + offset);
    }
    return preset;
}

float mapReverbParam (int row, float raw) noexcept
{
    // The row indexes the spec table directly, so callers pass a row in 0..numReverbParams - 1.
    const auto& spec = reverbParamSpecs()[(size_t) row];
    const bool isFloat = spec.type == ParamType::Float;
    const float low = isFloat ? spec.minimum.asFloat : (float) spec.minimum.asInt;
    const float high = isFloat ? spec.maximum.asFloat : (float) spec.maximum.asInt;
    // Linear mapping of a 0..1 position: Pre EQ Freq at 0.5 gives 20 + 0.5 x 19980 = 10010 Hz, and
    // a choice row over 0..4 at 0.5 gives 2.0.
    return low + raw * (high - low);
}

void applyReverbPreset (MVReverb& reverb, const ReverbPresetData& preset) noexcept
{
    const auto raw = [&preset] (int row) { return preset.values[(size_t) row]; };
    // raw hands over the stored 0..1 value; value maps it onto the row's range first.
    const auto value = [&preset] (int row) { return mapReverbParam (row, preset.values[(size_t) row]); };
    // Nearest integer, halves to even.
    const auto nearest = [] (float v) { return clampedInt (std::nearbyint (v)); };

    reverb.preEqFrequency = value (ReverbPreEqFrequency);
    reverb.preEqQ = value (ReverbPreEqQ);
    reverb.preEqGainDb = value (ReverbPreEqGain);
    // The mapped choice is rounded and then passed through clampedInt, so a NaN or huge stored
    // value becomes -1 rather than an arbitrary integer.
    reverb.preEqType = nearest (value (ReverbPreEqType));
    // A toggle reads as on above 0.5 of the stored value, without mapping to its option range.
    reverb.preEqBypassed = raw (ReverbPreEqBypass) > 0.5f;
    reverb.preDelay.setTarget (value (ReverbPreDelay));
    // Diffusion, spread, mod depth and early/late mix receive the stored 0..1 value, not the
    // 0..100 percent of their rows.
    reverb.diffusion.setTarget (raw (ReverbDiffusion));
    reverb.spread.setTarget (raw (ReverbSpread));
    reverb.damping.setTarget (value (ReverbDamping));
    reverb.modRate.setTarget (value (ReverbModRate));
    reverb.modDepth.setTarget (raw (ReverbModDepth));
    reverb.postEqFrequency = value (ReverbPostEqFrequency);
    reverb.postEqQ = value (ReverbPostEqQ);
    reverb.postEqGainDb = value (ReverbPostEqGain);
    reverb.postEqType = nearest (value (ReverbPostEqType));
    reverb.postEqBypassed = raw (ReverbPostEqBypass) > 0.5f;
    reverb.earlyLateMix.setTarget (raw (ReverbEarlyLateMix));
    // Unlike the EQ types this truncates toward zero without rounding: a stored 0.5 maps to 1.0
    // and gives 1, while 0.49 maps to 0.98 and gives 0.
    reverb.reverbType = clampedInt (value (ReverbTypeChoice));
}
