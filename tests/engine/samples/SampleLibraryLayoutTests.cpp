/*
 * Checks how sample library entries are named and sliced. An entry name joins the instrument's
 * base name, a D with the band number (or DX for the accent band), a two-digit instance number and
 * the extension. Velocity ranges per band are checked for two instruments. Each instrument type,
 * taken in enum order, is matched to its archive file and to its counts of regular and accent
 * instances.
 */
#include "engine/samples/SampleLibraryLayout.h"

#include <gtest/gtest.h>

namespace
{
TEST (SampleLibraryLayout, EntryNamesAndVelocityBands)
{
    const auto& shaker = SampleLibraryLayout::instrument (instrumentShaker);
    const auto& caxixi = SampleLibraryLayout::instrument (instrumentCaxixi);
    const auto& seeds = SampleLibraryLayout::instrument (instrumentSeeds);

    // Instance 1 is padded to two digits, so the name ends in I01 rather than I1.
    EXPECT_EQ (SampleLibraryLayout::entryName (shaker, 8, 1, ".mpk"), "Shaker_D8_I01.mpk");
    EXPECT_EQ (SampleLibraryLayout::entryName (seeds, 1, 21, ".mpm"), "Seeds_D1_I21.mpm");
    EXPECT_EQ (SampleLibraryLayout::entryName (caxixi, SampleLibraryLayout::accentBand, 37, ".mpk"), "Caxixi_DX_I37.mpk");

    const struct
    {
        const SampleInstrument& instrument;
        int band, lowest, highest;
    } bands[] = { { shaker, 8, 112, 127 }, { shaker, 2, 16, 31 }, { shaker, 1, 1, 15 },
                  { caxixi, 8, 111, 126 }, { caxixi, 2, 15, 30 }, { caxixi, 1, 1, 14 } };
    // Caxixi's ranges sit one velocity below the shaker's from band 2 up, so its band 1 spans only
    // 1..14.
    for (const auto& b : bands)
    {
        const auto range = SampleLibraryLayout::bandVelocities (b.instrument, b.band);
        EXPECT_EQ (range.lowest, b.lowest) << b.instrument.baseName << " D" << b.band;
        EXPECT_EQ (range.highest, b.highest) << b.instrument.baseName << " D" << b.band;
    }

    const char* archives[] = { "Egg.mva", "Shaker.mva", "Caxixi.mva", "Tambourine.mva", "OneShot.mva", "GhungRoos.mva", "Calabash.mva", "Seeds.mva" };
    const int instances[] = { 32, 34, 34, 34, 34, 34, 34, 21 };
    const int accents[] = { 0, 0, 37, 38, 0, 33, 0, 0 };
    // The three tables are indexed by the InstrumentType value, so their order must follow the
    // enum; an accent count of 0 means the instrument has no accent instances.
    for (int t = 0; t < numInstruments; ++t)
    {
        const auto& instrument = SampleLibraryLayout::instrument ((InstrumentType) t);
        EXPECT_STREQ (instrument.archiveFile, archives[t]);
        EXPECT_EQ (instrument.instancesPerBand, instances[t]) << archives[t];
        EXPECT_EQ (instrument.accentInstances, accents[t]) << archives[t];
    }
}
} // namespace
