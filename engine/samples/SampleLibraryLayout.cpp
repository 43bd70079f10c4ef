/*
 * Holds the fixed table of eight instruments and derives archive entry names and per-band velocity
 * ranges from it.
 */
#include "engine/samples/SampleLibraryLayout.h"

namespace
{
const SampleInstrument instruments[numInstruments] = {
    { "Egg.mva", "Egg", 32, 0 },
    { "Shaker.mva", "Shaker", 34, 0 },
    { "Caxixi.mva", "Caxixi", 34, 37 },
    { "Tambourine.mva", "Tambourine", 34, 38 },
    { "OneShot.mva", "OneShot", 34, 0 },
    { "GhungRoos.mva", "GhungRoos", 34, 33 },
    { "Calabash.mva", "Calabash", 34, 0 },
    { "Seeds.mva", "Seeds", 21, 0 },
};
} // namespace

const SampleInstrument& SampleLibraryLayout::instrument (InstrumentType type)
{
    // The type is clamped into the table, so a value outside the enum gets the first or last
    // instrument instead of reading past the array.
    return instruments[juce::jlimit (0, (int) numInstruments - 1, (int) type)];
}

juce::String SampleLibraryLayout::entryName (const SampleInstrument& instrument, int band, int instance, const char* extension)
{
    // Band 0 is written as "X"; bands 1..8 as their number.
    const auto bandText = band == accentBand ? juce::String ("X") : juce::String (band);
    // Instance 1 becomes "01", so Shaker band 8 instance 1 with ".mpk" gives "Shaker_D8_I01.mpk".
    return juce::String (instrument.baseName) + "_D" + bandText + "_I" + juce::String (instance).paddedLeft ('0', 2) + extension;
}

VelocityBand SampleLibraryLayout::bandVelocities (const SampleInstrument& instrument, int band)
{
    const auto top = instrument.hasAccents() ? 126 : 127;
    // Without accents band 8 gives 127 and lo 112; band 1 gives hi 15 and lo max(1, 0) = 1. With
    // accents every band sits one lower (band 8: 111..126), leaving 127 to the accents.
    const auto hi = top - 16 * (numBands - band);
    return { juce::jmax (1, hi - 15), juce::jmin (127, hi) };
}
