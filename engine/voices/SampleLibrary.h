#pragma once

#include "engine/samples/MVArchive.h"
#include "engine/samples/MVSample.h"
#include "engine/voices/MVSamplerNote.h"
#include "engine/patterns/PatternTypes.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <vector>

// The sample data of the eight instruments, read from the content folder's
// archives: the archives, a sample for every entry pair and, per sampler note,
// its samples listed by velocity. Read-only once built, so every instance in the
// process plays from one copy: the first to ask loads it, the last to let go
// frees it. Instruments whose archive could not be read have no samples.
class SampleLibrary
{
public:
    // The library of the content folder as it is now on disk: the one another
    // instance already holds, or a freshly loaded one.
    static std::shared_ptr<const SampleLibrary> acquire();

    // Loads the archives of a "sounds" folder; folderFound false when the folder
    // or one of its parents is missing.
    SampleLibrary (const juce::File& soundsFolder, bool folderFound);

    // Whether the folders and all eight archives were there and readable.
    bool isComplete() const noexcept { return complete; }

    // The sample lists of sampler note 1..8 (InstrumentType + 1); nullptr for other notes.
    const MVSampleLists* listsOf (int note) const noexcept;

    // Samples made from the archive of one instrument.
    int numSamplesOf (InstrumentType type) const noexcept { return sampleCounts[(size_t) type]; }

private:
    static bool loadArchive (const juce::File& folder, const juce::String& fileName, MVArchive& archive);
    void registerInstrument (InstrumentType type);
    void registerSample (const juce::String& packedName, const juce::String& metadataName, InstrumentType type, int lo,
                         int hi);

    std::array<MVArchive, numInstruments> archives;
    std::vector<std::unique_ptr<MVSample>> samples;
    std::array<MVSampleLists, numInstruments> lists;
    std::array<int, numInstruments> sampleCounts {};
    bool complete = false;

    JUCE_DECLARE_NON_COPYABLE (SampleLibrary)
};
