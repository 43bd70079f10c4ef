#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

// Fixed sizes of the instrument.
constexpr int numSlots = 12;
constexpr int numSlotParams = 11;
constexpr int numMasterParams = 5;
constexpr int numHostParams = numMasterParams + numSlots * numSlotParams; // 137

// The five master parameters, at the start of the host parameter list.
enum MasterParam : int
{
    RoomLevel = 0,
    ReverbLevel = 1,
    ReverbDecay = 2,
    HiShelf = 3,
    OutputVolume = 4
};

// The eleven parameters of each note slot, in table order.
enum class SlotParam : int
{
    Pan = 0,
    Gain,
    Filter,
    Reverb,
    FadeIn,
    FadeOut,
    Pitch,
    Duration,
    Delay,
    Humanize,
    Shuffle
};

// Host parameter index of a slot's parameter.
constexpr int slotParamIndex (int slot, SlotParam param) noexcept
{
    return numMasterParams + numSlotParams * slot + static_cast<int> (param);
}

enum class ParamType : int32_t
{
    Float = 0,
    Choice = 1,
    Bool = 2
};

// A range end or default: float for float parameters, int32 for choices and switches.
union ParamNumber
{
    float asFloat;
    int32_t asInt;
};

// Describes one parameter: the host table and the reverb's table are lists of these,
// and the editor formats values from them.
struct MVParamSpec
{
    int32_t index;
    ParamType type;
    ParamNumber minimum;
    ParamNumber maximum;
    ParamNumber defaultValue;
    juce::String name;
    juce::String unit;
    juce::String label;
    juce::StringArray optionNames; // maximum + 1 texts for choices and switches

    // The default mapped to 0..1 over the range.
    float normalisedDefault() const noexcept;
};

// The note names of the twelve slots: "Note C" ... "Note B".
const juce::String& slotName (int slot);

// The 137 host parameters, row i describing host parameter i.
const std::vector<MVParamSpec>& hostParamSpecs();

// The host's parameter ID of row i: its index immediately followed by its name.
juce::String hostParamID (const MVParamSpec& spec);
