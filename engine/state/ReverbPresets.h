#pragma once

#include "engine/state/ParameterTables.h"

#include <array>
#include <cstdint>

class MVReverb;

// The reverb's parameter table: 26 rows, each preset resource holds one normalised
// value per row. Only some rows reach the engine (see applyReverbPreset).
constexpr int numReverbParams = 26;
const std::vector<MVParamSpec>& reverbParamSpecs();

enum ReverbParam : int
{
    ReverbPreDelay = 0,
    ReverbPreEqBypass,
    ReverbPreEqType,
    ReverbPreEqFrequency,
    ReverbPreEqQ,
    ReverbPreEqGain,
    ReverbPostEqBypass,
    ReverbPostEqType,
    ReverbPostEqFrequency,
    ReverbPostEqQ,
    ReverbPostEqGain,
    ReverbDecayTime,
    ReverbDamping,
    ReverbDiffusion,
    ReverbSpread,
    ReverbModRate,
    ReverbModDepth,
    ReverbTypeChoice,
    ReverbEarlyLateMix,
    ReverbDry,
    ReverbWet,
    ReverbDuckerOn,
    ReverbDuckerThreshold,
    ReverbDuckerAttack,
    ReverbDuckerRelease,
    ReverbBypass
};

// The nine embedded reverb presets; the value of RumloAudioProcessor::reverbPreset.
enum ReverbPreset : int32_t
{
    StandardSmall = 0,
    StandardMedium,
    StandardLarge,
    BrightSmall,
    BrightMedium,
    BrightLarge,
    DarkSmall,
    DarkMedium,
    DarkLarge,
    numReverbPresets
};

// An index outside 0..8 selects preset 0.
int32_t validReverbPreset (int32_t index) noexcept;
const char* reverbPresetResourceName (int32_t preset) noexcept; // "standard_small_drp" ...
const char* reverbPresetLabel (int32_t preset) noexcept;        // "Small" ...

// A preset resource: 26 little-endian float32 values, then an int32 nothing reads.
struct ReverbPresetData
{
    static constexpr int sizeInBytes = 108;
    std::array<float, numReverbParams> values {};
};

// Reads the values; rows the data does not fully hold read as 0. Never reads
// outside (data, size); null data or a negative size count as empty.
ReverbPresetData readReverbPresetData (const void* data, int size) noexcept;

// Row i's value mapped into its range: minimum + raw × (maximum − minimum), unclamped.
float mapReverbParam (int row, float raw) noexcept;

// Hands a preset to the reverb: ramps by setTarget, the rest by assignment.
// Decay, dry, wet, ducker and bypass rows are not applied.
void applyReverbPreset (MVReverb& reverb, const ReverbPresetData& preset) noexcept;
