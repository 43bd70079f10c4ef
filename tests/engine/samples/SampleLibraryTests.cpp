/*
 * Runs one test per instrument over the archive the build writes into RUMLO_BUILD_SOUNDS_DIR.
 * Every band/instance pair is analysed as its .mpk and .mpm entries. Each sample must last between
 * 882 (44100/50) and 88200 frames, peak where it is loudest, and stay below a peak of 1.0. Band
 * means of RMS in decibels and of spectral centroid must rise from band to band, and accents must
 * average louder than the top band. A separate test caps the combined size of all archives.
 */
#include "tools/content/SampleAnalysis.h"
#include "engine/samples/SampleLibraryLayout.h"

#include <gtest/gtest.h>

// The library the build synthesises: every pair the instruments register is
// there and plays, and each instrument gets louder and brighter band by band.
namespace
{
class SampleLibrary : public ::testing::TestWithParam<InstrumentType>
{
};

TEST_P (SampleLibrary, EveryPairDecodesAndLevelAndBrightnessRiseWithTheBand)
{
    const auto& instrument = SampleLibraryLayout::instrument (GetParam());
    const auto file = juce::File (RUMLO_BUILD_SOUNDS_DIR).getChildFile (instrument.archiveFile);
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes)) << file.getFullPathName();
    MVArchive archive;
    ASSERT_TRUE (archive.parse (bytes));

    // A failed ASSERT here returns only from the lambda, so that instance adds nothing to the sums
    // while the band mean still divides by the full instance count.
    auto check = [&] (int band, int instance, double& rmsDbSum, double& centroidSum) {
        const auto name = SampleLibraryLayout::entryName (instrument, band, instance, ".mpk");
        SampleStats stats;
        ASSERT_TRUE (SampleAnalysis::analyse (archive, name, SampleLibraryLayout::entryName (instrument, band, instance, ".mpm"), stats)) << name;
        EXPECT_GE (stats.frames, 44100u / 50u) << name;
        EXPECT_LE (stats.frames, 44100u * 2u) << name;
        EXPECT_EQ (stats.peakFrame, stats.loudestFrame) << name;
        EXPECT_LT (stats.peak, 1.0) << name;
        rmsDbSum += SampleAnalysis::toDecibels (stats.rms);
        centroidSum += stats.centroidHz;
    };

    // Starting at -1000 dB and 0 Hz lets band 1 pass the rise checks against no earlier band.
    double previousRmsDb = -1000.0, previousCentroid = 0.0;
    for (int band = 1; band <= SampleLibraryLayout::numBands; ++band)
    {
        double rmsDbSum = 0, centroidSum = 0;
        for (int i = 1; i <= instrument.instancesPerBand; ++i)
            check (band, i, rmsDbSum, centroidSum);
        const auto meanRmsDb = rmsDbSum / instrument.instancesPerBand;
        const auto meanCentroid = centroidSum / instrument.instancesPerBand;
        // Each band must beat the one before by more than 1 dB: if band 1 averages -30 dB, band 2
        // must average above -29 dB.
        EXPECT_GT (meanRmsDb, previousRmsDb + 1.0) << instrument.baseName << " band " << band;
        EXPECT_GT (meanCentroid, previousCentroid) << instrument.baseName << " band " << band;
        previousRmsDb = meanRmsDb;
        previousCentroid = meanCentroid;
    }

    double accentRmsDbSum = 0, accentCentroidSum = 0;
    for (int i = 1; i <= instrument.accentInstances; ++i)
        check (SampleLibraryLayout::accentBand, i, accentRmsDbSum, accentCentroidSum);
    // After the band loop previousRmsDb holds the top band's mean, so accents must average louder
    // than the loudest regular band.
    if (instrument.hasAccents())
        EXPECT_GT (accentRmsDbSum / instrument.accentInstances, previousRmsDb) << instrument.baseName << " accents";
    uint32_t size = 0;
    // The accent instance one past the registered count must be absent, so the archive holds no
    // extra accent entries; with no accents this means DX_I01 must be missing.
    EXPECT_EQ (archive.findEntry (SampleLibraryLayout::entryName (instrument, SampleLibraryLayout::accentBand, instrument.accentInstances + 1, ".mpk").toRawUTF8(), size), nullptr);
}

// Each instantiation is named after the instrument's base name, so failures name the instrument.
INSTANTIATE_TEST_SUITE_P (Instruments, SampleLibrary,
                          ::testing::Values (instrumentEgg, instrumentShaker, instrumentCaxixi, instrumentTambourine, instrumentOneShot,
                                             instrumentGhungroos, instrumentCalabash, instrumentSeeds),
                          [] (const auto& info) { return std::string (SampleLibraryLayout::instrument (info.param).baseName); });

// getSize gives 0 for a missing file, so the first check fails only if every archive is missing or
// empty; the limit is 48 × 1024 × 1024 = 50,331,648 bytes.
TEST (SampleLibraryBudget, EightArchivesFitInFortyEightMegabytes)
{
    int64_t total = 0;
    for (int t = 0; t < numInstruments; ++t)
        total += juce::File (RUMLO_BUILD_SOUNDS_DIR).getChildFile (SampleLibraryLayout::instrument ((InstrumentType) t).archiveFile).getSize();
    EXPECT_GT (total, 0);
    EXPECT_LE (total, 48ll * 1024 * 1024);
}
} // namespace
