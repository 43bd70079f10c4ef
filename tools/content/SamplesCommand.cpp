/*
 * Builds the sample library archives. It lists one job per instrument, band and instance, plus
 * each instrument's accent instances. Worker threads then fill every job with a packed sample and
 * an eight-byte metadata entry. Once all jobs are done, one archive per instrument is written from
 * the jobs, in list order. Each sample is produced separately, so only the list order decides
 * entry order and the archive bytes.
 */
#include "tools/content/ContentCommand.h"
#include "engine/LittleEndian.h"
#include "engine/samples/MVArchiveWriter.h"
#include "engine/samples/MVPackedEncoder.h"
#include "tools/content/PercussionSynthesis.h"
#include "engine/samples/SampleLibraryLayout.h"

#include <atomic>
#include <cmath>
#include <iostream>
#include <thread>

// rumlo-content samples DIR: synthesises the whole sample library and writes
// the eight archives into DIR.
namespace
{
struct Job
{
    PercussionSynthesis::Request request;
    juce::MemoryBlock packed, metadata;
};

// Jobs come out grouped by instrument: bands 1..numBands with instances 1..instancesPerBand each,
// then the accent band's instances. run() relies on this grouping and order when it adds entries
// to each instrument's archive.
std::vector<Job> listJobs()
{
    std::vector<Job> jobs;
    for (int t = 0; t < numInstruments; ++t)
    {
        const auto& instrument = SampleLibraryLayout::instrument ((InstrumentType) t);
        for (int band = 1; band <= SampleLibraryLayout::numBands; ++band)
            for (int i = 1; i <= instrument.instancesPerBand; ++i)
                jobs.push_back ({ { (InstrumentType) t, band, i }, {}, {} });
        for (int i = 1; i <= instrument.accentInstances; ++i)
            jobs.push_back ({ { (InstrumentType) t, SampleLibraryLayout::accentBand, i }, {}, {} });
    }
    return jobs;
}

// The sample is rendered, quantised at the default bit depth and packed. The peak is searched on
// the quantised values, not the rendered floats.
void makeSample (Job& job)
{
    const auto samples = PercussionSynthesis::render (job.request);
    const auto values = MVPackedEncoder::quantise (samples.data(), samples.size(), MVPackedEncoder::defaultBitDepth);
    job.packed = MVPackedEncoder::encodeSmallest (values, 1, MVPackedEncoder::defaultBitDepth);

    // The strict ">" keeps the earliest of equal peaks. For values {3, -5, 5}, peakFrame becomes
    // 1.
    uint32_t peakFrame = 0;
    for (size_t i = 0; i < values.size(); ++i)
        if (std::abs (values[i]) > std::abs (values[peakFrame]))
            peakFrame = (uint32_t) i;

    // The metadata is the four tag bytes followed by peakFrame as a little-endian 32-bit word.
    uint8_t metadata[8] = { 'm', 'v', 'm', 'd' };
    LittleEndian::writeUInt32 (metadata + 4, peakFrame);
    job.metadata = juce::MemoryBlock (metadata, sizeof (metadata));
}

// Samples are independent, so worker threads take them in any order and the
// archives still come out identical.
void makeAllSamples (std::vector<Job>& jobs)
{
    std::atomic<size_t> next { 0 };
    // hardware_concurrency() may return 0, and the clamp turns that into one worker. It also never
    // starts more than four.
    const auto workers = juce::jlimit (1u, 4u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back ([&] {
            // Each post-increment of the atomic hands out a distinct index, so every job is
            // rendered by exactly one thread. The threads capture next and jobs by reference, so
            // they must be joined before this function returns.
            for (auto i = next++; i < jobs.size(); i = next++)
                makeSample (jobs[i]);
        });
    for (auto& thread : threads)
        thread.join();
}

int run (const juce::StringArray& args)
{
    if (args.size() != 1)
    {
        std::cerr << "usage: rumlo-content samples DIR" << std::endl;
        return 2;
    }
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);

    auto jobs = listJobs();
    makeAllSamples (jobs);

    int64_t totalBytes = 0;
    // Each instrument's archive takes only its own jobs, scanning the whole list each time. A
    // failed entry or write returns 1 at once, and the archives already written stay on disk.
    for (int t = 0; t < numInstruments; ++t)
    {
        const auto& instrument = SampleLibraryLayout::instrument ((InstrumentType) t);
        MVArchiveWriter writer;
        for (const auto& job : jobs)
        {
            if (job.request.instrument != t)
                continue;
            const auto& r = job.request;
            if (! writer.addEntry (SampleLibraryLayout::entryName (instrument, r.band, r.instance, ".mpk"), job.packed)
                || ! writer.addEntry (SampleLibraryLayout::entryName (instrument, r.band, r.instance, ".mpm"), job.metadata))
                return 1;
        }
        const auto archive = writer.write();
        // An empty result from write() counts as a failure, just like a failed file write.
        if (archive.isEmpty() || ! writeContentFile (folder.getChildFile (instrument.archiveFile), archive.getData(), archive.getSize()))
            return 1;
        totalBytes += (int64_t) archive.getSize();
    }

    std::cout << "rumlo-content: " << jobs.size() << " samples in 8 archives, " << totalBytes << " bytes, in "
              << folder.getFullPathName() << std::endl;
    return 0;
}

const ContentCommand command { "samples", "DIR", run };
const ContentCommand::Registration registration (command);
} // namespace
