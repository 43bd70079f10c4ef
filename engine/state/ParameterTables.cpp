/*
 * Builds the host parameter table once on first use: five master rows, then eleven rows for each
 * of the twelve note slots, all floats over 0..1, and derives host IDs and normalised defaults
 * from those rows.
 */
#include "engine/state/ParameterTables.h"

float MVParamSpec::normalisedDefault() const noexcept
{
    const bool isFloat = type == ParamType::Float;
    const float low = isFloat ? minimum.asFloat : (float) minimum.asInt;
    const float high = isFloat ? maximum.asFloat : (float) maximum.asInt;
    const float value = isFloat ? defaultValue.asFloat : (float) defaultValue.asInt;
    // For the 0..1 host rows this returns the default itself; for a reverb row such as Pre EQ Gain
    // (-16..16, default -3.035925) it gives 12.964075 / 32, about 0.405.
    return (value - low) / (high - low);
}

const juce::String& slotName (int slot)
{
    static const juce::String names[numSlots] = {
        "Note C", "Note C#", "Note D", "Note D#", "Note E", "Note F",
        "Note F#", "Note G", "Note G#", "Note A", "Note A#", "Note B"
    };
    jassert (slot >= 0 && slot < numSlots);
    // A bad slot asserts in debug builds and is clamped in release, so the result always refers to
    // one of the twelve names.
    return names[juce::jlimit (0, numSlots - 1, slot)];
}

namespace
{
MVParamSpec makeUnitSpec (int index, const juce::String& name, float defaultValue)
{
    MVParamSpec spec;
    spec.index = index;
    spec.type = ParamType::Float;
    spec.minimum.asFloat = 0.0f;
    spec.maximum.asFloat = 1.0f;
    spec.defaultValue.asFloat = defaultValue;
    spec.name = name;
    // Host rows always carry "%" as unit and reuse the full name as label.
    spec.unit = "%";
    spec.label = name;
    return spec;
}

std::vector<MVParamSpec> makeHostParamSpecs()
{
    struct Row
    {
        const char* name;
        float defaultValue;
    };

    static constexpr Row masterRows[numMasterParams] = {
        { "Room Level", 0.5f },
        { "Reverb Level", 0.5f },
        { "Reverb Decay", 0.3f },
        { "Hi Shelf", 0.5f },
        { "Output Volume", 0.7072f },
    };

    static constexpr Row slotRows[numSlotParams] = {
        { "Pan", 0.5f },
        { "Gain", 0.707946f },
        { "Filter", 1.0f },
        { "Reverb", 0.2f },
        { "Fade In", 0.01f },
        { "Fade Out", 0.05f },
        { "Pitch", 0.5f },
        { "Duration", 1.0f },
        { "Delay", 0.5f },
        { "Humanize", 0.0f },
        { "Shuffle", 0.0f },
    };

    std::vector<MVParamSpec> specs;
    specs.reserve (numHostParams);

    for (const auto& row : masterRows)
        specs.push_back (makeUnitSpec ((int) specs.size(), row.name, row.defaultValue));

    for (int slot = 0; slot < numSlots; ++slot)
        for (const auto& row : slotRows)
            specs.push_back (makeUnitSpec ((int) specs.size(), slotName (slot) + " " + row.name, row.defaultValue));

    return specs;
}
} // namespace

const std::vector<MVParamSpec>& hostParamSpecs()
{
    // A function-local static, built on the first call only; the standard makes that first
    // initialisation safe against concurrent callers.
    static const std::vector<MVParamSpec> specs = makeHostParamSpecs();
    return specs;
}

juce::String hostParamID (const MVParamSpec& spec)
{
    // Index and name are joined without a separator, e.g. "0Room Level" and "5Note C Pan", spaces
    // kept.
    return juce::String (spec.index) + spec.name;
}
