/*
 * Implements the "describe" subcommand. It loads each instrument's archive from the given folder
 * and analyses every expected sample pair in each velocity band, plus the accent band when the
 * instrument has one. describeBand averages the stats of the pairs that analyse successfully. run
 * adds up found and expected counts and checks that RMS and centroid strictly increase from band
 * to band. It prints one row per band, a verdict per instrument and a summary. The exit code is 0
 * only when every expected pair was found.
 */
#include "tools/content/ContentCommand.h"
#include "tools/content/SampleAnalysis.h"
#include "engine/samples/SampleLibraryLayout.h"

#include <iomanip>
#include <iostream>

// rumlo-content describe DIR: a listening aid. Per instrument and velocity band
// the samples found, their mean length, peak and RMS level and spectral
// centroid, so anyone can see that the library is whole and rises with velocity.
namespace
{
// expected counts the instances asked for and found those that analysed; the four means are over
// found pairs only and stay 0 when none were found.
struct BandSummary
{
    int expected = 0, found = 0;
    double lengthMs = 0, peakDb = 0, rmsDb = 0, centroidHz = 0;
};

BandSummary describeBand (const MVArchive& archive, const SampleInstrument& instrument, int band, int instances)
{
    BandSummary summary;
    summary.expected = instances;
    for (int i = 1; i <= instances; ++i)
    {
        SampleStats stats;
        // A pair whose .mpk or .mpm entry cannot be analysed is skipped: it lowers found but not
        // expected.
        if (! SampleAnalysis::analyse (archive, SampleLibraryLayout::entryName (instrument, band, i, ".mpk"),
                                       SampleLibraryLayout::entryName (instrument, band, i, ".mpm"), stats))
            continue;
        ++summary.found;
        // Frames are converted at a fixed 44100 Hz: 22050 frames give 500 ms.
        summary.lengthMs += 1000.0 * stats.frames / 44100.0;
        // The means are taken over decibel values, not over amplitudes converted afterwards.
        summary.peakDb += SampleAnalysis::toDecibels (stats.peak);
        summary.rmsDb += SampleAnalysis::toDecibels (stats.rms);
        summary.centroidHz += stats.centroidHz;
    }
    // Guards the division when no pair was found.
    if (summary.found > 0)
    {
        summary.lengthMs /= summary.found;
        summary.peakDb /= summary.found;
        summary.rmsDb /= summary.found;
        summary.centroidHz /= summary.found;
    }
    return summary;
}

int run (const juce::StringArray& args)
{
    // Exit 2 marks a usage error, kept apart from exit 1, which means samples are missing.
    if (args.size() != 1)
    {
        std::cerr << "usage: rumlo-content describe DIR" << std::endl;
        return 2;
    }
    // A relative DIR is resolved against the current working directory.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);

    std::cout << std::fixed << std::setprecision (1);
    std::cout << "instrument  band  samples  length ms  peak dBFS  RMS dBFS  centroid Hz\n";

    int expectedPairs = 0, foundPairs = 0, risingInstruments = 0;
    int64_t totalBytes = 0;
    for (int t = 0; t < numInstruments; ++t)
    {
        const auto& instrument = SampleLibraryLayout::instrument ((InstrumentType) t);
        const auto file = folder.getChildFile (instrument.archiveFile);
        juce::MemoryBlock bytes;
        MVArchive archive;
        // A missing or unreadable archive leaves the archive empty, so all of its pairs count as
        // missing and the run goes on.
        if (file.loadFileAsData (bytes))
            archive.parse (bytes);
        totalBytes += file.getSize();

        bool rising = true;
        // Starting at -1000 dB and 0 Hz lets the first band pass any real RMS and any positive
        // centroid.
        double previousRms = -1000, previousCentroid = 0;
        // The loop runs one step past numBands; that extra step is the accent band, and it ends
        // the loop at once for instruments without accents.
        for (int band = 1; band <= SampleLibraryLayout::numBands + 1; ++band)
        {
            const auto isAccent = band > SampleLibraryLayout::numBands;
            if (isAccent && ! instrument.hasAccents())
                break;
            const auto bandNumber = isAccent ? SampleLibraryLayout::accentBand : band;
            const auto summary = describeBand (archive, instrument, bandNumber, isAccent ? instrument.accentInstances : instrument.instancesPerBand);
            expectedPairs += summary.expected;
            foundPairs += summary.found;
            if (! isAccent)
            {
                // Once false, rising stays false. A band with no samples, or one that only equals
                // the band before, makes it false. The accent band takes no part in this check.
                rising = rising && summary.found > 0 && summary.rmsDb > previousRms && summary.centroidHz > previousCentroid;
                previousRms = summary.rmsDb;
                previousCentroid = summary.centroidHz;
            }

            // Bands are labelled D1, D2 and so on; the accent band is labelled DX.
            std::cout << std::left << std::setw (12) << instrument.baseName << std::right << "  D" << (isAccent ? juce::String ("X") : juce::String (band))
                      << std::setw (6) << summary.found << "/" << std::left << std::setw (3) << summary.expected << std::right
                      << std::setw (10) << summary.lengthMs << std::setw (11) << summary.peakDb << std::setw (10) << summary.rmsDb
                      << std::setw (13) << summary.centroidHz << "\n";
        }
        risingInstruments += rising ? 1 : 0;
        std::cout << std::left << std::setw (12) << instrument.baseName << std::right << "  "
                  << (rising ? "level and brightness rise with every band" : "level or brightness does NOT rise with every band")
                  << ", archive " << file.getSize() << " bytes\n";
    }

    // setprecision(2) applies only from here on, so the MiB figure gets two decimals, while the
    // table above uses one.
    std::cout << "summary: " << foundPairs << " of " << expectedPairs << " sample pairs usable; " << risingInstruments
              << " of 8 instruments rise with every band; 8 archives, " << totalBytes << " bytes ("
              << std::setprecision (2) << (double) totalBytes / (1024.0 * 1024.0) << " MiB)" << std::endl;
    // Exit 1 when any expected pair was missing or could not be analysed.
    return foundPairs == expectedPairs ? 0 : 1;
}

const ContentCommand command { "describe", "DIR", run };
// Constructed during static initialisation, this adds the command to ContentCommand::all(), so
// main can find it by name.
const ContentCommand::Registration registration (command);
} // namespace
