/*
 * Loads the instruments' archives from the content folder's sounds folder and shares the result
 * between instances. acquire keys a library by the folder and each archive's size and modification
 * time. It returns a live library with that key or builds a new one, whose constructor loads every
 * archive and then registers each instrument's samples into velocity lists. The samples vector
 * owns the samples, and the lists hold raw pointers into it.
 */
#include "engine/voices/SampleLibrary.h"

#include "engine/samples/MVContentFolder.h"
#include "engine/samples/MVSampleEntry.h"
#include "engine/samples/SampleLibraryLayout.h"

#include <mutex>
#include <utility>

namespace
{
bool isDirectory (const juce::File& folder) { return folder.exists() && folder.isDirectory(); }

// What identifies the library on disk: the folder and, per archive, its size and time.
juce::String describeOnDisk (const juce::File& soundsFolder)
{
    auto key = soundsFolder.getFullPathName();
    for (int type = 0; type < numInstruments; ++type)
    {
        const auto file = soundsFolder.getChildFile (SampleLibraryLayout::instrument ((InstrumentType) type).archiveFile);
        // A rewritten archive changes its size or time, so the next acquire loads afresh instead
        // of reusing a held library.
        key << "|" << file.getSize() << "@" << file.getLastModificationTime().toMilliseconds();
    }
    return key;
}
} // namespace

std::shared_ptr<const SampleLibrary> SampleLibrary::acquire()
{
    MVContentFolder content ("Rumlo", rumloAppGroupId);
    const auto root = content.getRootFolder();
    const auto appData = root.getChildFile ("appdata");
    const auto sounds = appData.getChildFile ("sounds");
    const bool folderFound = isDirectory (root) && isDirectory (appData) && isDirectory (sounds);
    // Missing folders all give the empty key, so instances without content share one incomplete
    // library.
    const auto key = folderFound ? describeOnDisk (sounds) : juce::String();

    // Libraries in use, by what they were loaded from; an entry dies with its last holder.
    static std::mutex mutex;
    static std::vector<std::pair<juce::String, std::weak_ptr<const SampleLibrary>>> inUse;

    // The lock is held through the load below, so two instances asking at once load the library
    // only once.
    const std::lock_guard<std::mutex> lock (mutex);
    for (auto it = inUse.begin(); it != inUse.end();)
    {
        if (auto library = it->second.lock())
        {
            if (it->first == key)
                return library;
            ++it;
        }
        else
        {
            // Expired entries are pruned as the scan passes them.
            it = inUse.erase (it);
        }
    }

    auto library = std::make_shared<const SampleLibrary> (sounds, folderFound);
    inUse.emplace_back (key, library);
    return library;
}

SampleLibrary::SampleLibrary (const juce::File& soundsFolder, bool folderFound)
{
    complete = folderFound;
    // With loadArchive before the && every archive is still loaded after one fails; with complete
    // first, a failure would skip the archives after it.
    if (folderFound)
        for (int type = 0; type < numInstruments; ++type)
            complete = loadArchive (soundsFolder, SampleLibraryLayout::instrument ((InstrumentType) type).archiveFile,
                                   archives[(size_t) type])
                       && complete;

    // This runs even when loading failed: the entries are then not found and the instrument gets
    // no samples.
    for (int type = 0; type < numInstruments; ++type)
        registerInstrument ((InstrumentType) type);
}

const MVSampleLists* SampleLibrary::listsOf (int note) const noexcept
{
    // Note 1 maps to index 0; note 0 and notes past numInstruments have no lists.
    return note >= 1 && note <= numInstruments ? &lists[(size_t) note - 1] : nullptr;
}

bool SampleLibrary::loadArchive (const juce::File& folder, const juce::String& fileName, MVArchive& archive)
{
    const auto file = folder.getChildFile (fileName);
    if (! file.existsAsFile())
        return false;

    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes) || bytes.getSize() == 0)
        return false;

    return archive.parse (bytes);
}

void SampleLibrary::registerInstrument (InstrumentType type)
{
    using namespace SampleLibraryLayout;
    const auto& layout = instrument (type);

    // Accent samples go only to velocity 127, ahead of any band samples listed there.
    for (int instance = 1; instance <= layout.accentInstances; ++instance)
        registerSample (entryName (layout, accentBand, instance, ".mpk"), entryName (layout, accentBand, instance, ".mpm"),
                        type, 127, 127);

    for (int band = numBands; band >= 1; --band)
    {
        const auto velocities = bandVelocities (layout, band);
        for (int instance = 1; instance <= layout.instancesPerBand; ++instance)
            registerSample (entryName (layout, band, instance, ".mpk"), entryName (layout, band, instance, ".mpm"), type,
                            velocities.lowest, velocities.highest);
    }
}

void SampleLibrary::registerSample (const juce::String& packedName, const juce::String& metadataName, InstrumentType type,
                                    int lo, int hi)
{
    // Velocity 0 never gets samples: lo 0 and hi 200 become 1 and 127.
    lo = juce::jmax (lo, 1);
    hi = juce::jmin (hi, 127);

    // Both entries must be there and the packed one fit to play.
    MVSampleEntry entry;
    if (! MVSampleEntry::find (archives[(size_t) type], packedName.toRawUTF8(), metadataName.toRawUTF8(), entry))
        return;

    auto sample = MVSample::fromPackedEntry (entry.packed, entry.packedSize);
    if (sample == nullptr)
        return;
    // peakFrame is clamped to 0..frames, so the level curve's peak lies within the sample.
    sample->peakFrame = (int32_t) juce::jmin<uint32_t> (entry.peakFrame, (uint32_t) juce::jmax (0, sample->frames));

    for (int velocity = lo; velocity <= hi; ++velocity)
        lists[(size_t) type].add (velocity, sample.get());
    samples.push_back (std::move (sample));
    ++sampleCounts[(size_t) type];
}
