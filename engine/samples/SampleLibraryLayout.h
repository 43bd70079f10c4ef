#pragma once

#include "engine/patterns/PatternTypes.h"

#include <juce_core/juce_core.h>

// What the eight sample archives hold: per instrument its archive file, the base
// name of its entries, the instances of each of the eight velocity bands and the
// accent instances (played at velocity 127 only). Entry names are
// base + "_D" + band + "_I" + two-digit instance + ".mpk" / ".mpm", and
// base + "_DX_I" + instance for accents ("Shaker_D8_I01.mpk", "Caxixi_DX_I37.mpm").
struct SampleInstrument
{
    const char* archiveFile;
    const char* baseName;
    int instancesPerBand;
    int accentInstances; // 0: no accents

    bool hasAccents() const { return accentInstances > 0; }
};

struct VelocityBand
{
    int lowest, highest; // inclusive
};

namespace SampleLibraryLayout
{
constexpr int numBands = 8;
constexpr int accentBand = 0; // band number that stands for "X"

const SampleInstrument& instrument (InstrumentType type);

// band 1..8, or accentBand; extension ".mpk" or ".mpm".
juce::String entryName (const SampleInstrument& instrument, int band, int instance, const char* extension);

// Velocities of band 1..8: hi = top - 16 x (8 - band), lo = hi - 15, limited to
// 1..127, where top is 126 for an instrument with accents and 127 otherwise.
VelocityBand bandVelocities (const SampleInstrument& instrument, int band);
} // namespace SampleLibraryLayout
