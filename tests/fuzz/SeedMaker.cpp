// rumlo-fuzz-seeds OUTPUT CONTENT: writes the seed inputs of every fuzz target
// into OUTPUT/<target>/, made from our own generated content: the embedded
// factory patterns, default state and reverb presets, the factory presets and
// sample archives of the build's content folder CONTENT (archives cut small),
// and states saved by the processor after each factory preset.
#include "engine/samples/MVArchive.h"
#include "engine/samples/MVArchiveWriter.h"
#include "engine/samples/MVPackedDecoder.h"
#include "engine/samples/MVPackedEncoder.h"
#include "engine/samples/SampleLibraryLayout.h"
#include "engine/state/FactoryPatternLibrary.h"
#include "engine/state/ReverbPresets.h"
#include "engine/state/SlotFile.h"
#include "plugin/RumloAudioProcessor.h"
#include "presets/PresetFile.h"
#include "resources/ResourceTable.h"

#include <cmath>
#include <iostream>
#include <map>
#include <vector>

namespace
{
// cutSmall keeps at most this many frames of each packed sample, so the archive and packed-sample
// seeds stay small.
constexpr int framesKeptPerSample = 256;

// Writes each seed as seed-NNN in its target's folder, numbering from 000 in the order seeds are
// added; counts is public so main can report how many seeds each target got.
class SeedWriter
{
public:
    explicit SeedWriter (juce::File outputFolder) : output (std::move (outputFolder)) {}

    void add (const juce::String& target, const void* data, size_t size)
    {
        const auto folder = output.getChildFile (target);
        folder.createDirectory();
        // std::map inserts 0 the first time a target is used, so the third seed for a target is
        // named seed-002; paddedLeft pads to at least three digits, so a thousandth seed would be
        // seed-1000.
        const auto number = counts[target]++;
        folder.getChildFile ("seed-" + juce::String (number).paddedLeft ('0', 3)).replaceWithData (data, size);
    }

    void add (const juce::String& target, const juce::MemoryBlock& block) { add (target, block.getData(), block.getSize()); }

    std::map<juce::String, int> counts;

private:
    juce::File output;
};

// Copies an embedded resource by name; a name that findResource does not know gives an empty
// block, which callers still add as a seed.
juce::MemoryBlock resource (const char* name)
{
    int size = 0;
    const auto* data = findResource (name, size);
    return data != nullptr ? juce::MemoryBlock (data, (size_t) size) : juce::MemoryBlock();
}

// Every fifth factory pattern, as slot files and as pattern blobs.
void addPatterns (SeedWriter& seeds)
{
    // index runs across all categories, so every fifth pattern overall is taken (indices 0, 5, 10,
    // ...), not every fifth within each category.
    int index = 0;
    for (int category = 0; category < FactoryPatternLibrary::numCategories; ++category)
        for (int entry = 0; entry < FactoryPatternLibrary::numEntries (category); ++entry)
            if (index++ % 5 == 0)
            {
                const auto slotData = resource (FactoryPatternLibrary::resourceName (category, entry));
                seeds.add ("slot_file", slotData);
                // Only a slot file that SlotFile::read accepts yields a pattern_blob seed; the raw
                // slot file is added either way.
                if (const auto slot = SlotFile::read (slotData.getData(), slotData.getSize()))
                    seeds.add ("pattern_blob", slot->patternBlob);
            }

    // The empty slot is added unconditionally, so both slot_file and pattern_blob get at least one
    // seed even when no factory pattern is found.
    const auto empty = SlotFile::empty();
    seeds.add ("slot_file", empty.write());
    seeds.add ("pattern_blob", empty.patternBlob);
}

// The default state, every factory preset and the states the processor saves after each.
void addStatesAndPresets (SeedWriter& seeds, const juce::File& content)
{
    const auto defaultState = resource ("default_rumlo");
    for (const auto* target : { "state_chunk", "processor_state", "preset_file" })
        seeds.add (target, defaultState);

    juce::Array<juce::File> presetFiles;
    for (const auto& entry : juce::RangedDirectoryIterator (content.getChildFile ("Factory Presets"), true,
                                                             juce::String ("*.") + PresetFile::extension))
        presetFiles.add (entry.getFile());
    // Sorting fixes the order of the directory walk, so the seed numbering, and which presets fall
    // on i < 3 and i % 4 == 0, do not depend on the file system.
    presetFiles.sort();

    // One processor serves all presets; each setStateInformation replaces the previous state, and
    // the state it saves back becomes a second state_chunk seed.
    RumloAudioProcessor processor;
    for (int i = 0; i < presetFiles.size(); ++i)
    {
        const auto file = PresetFile::readWholeFile (presetFiles[i]);
        if (! file)
            continue;
        seeds.add ("preset_file", *file);
        if (i < 3)
            seeds.add ("preset_library", *file);

        const auto state = PresetFile::extractState (file->getData(), file->getSize());
        if (! state)
            continue;
        seeds.add ("state_chunk", *state);
        processor.setStateInformation (state->getData(), (int) state->getSize());
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        seeds.add ("state_chunk", saved);
        // i counts every preset file, including unreadable ones, so presets 0, 4, 8, ... of the
        // sorted list also seed processor_state with both the original and the re-saved state.
        if (i % 4 == 0)
        {
            seeds.add ("processor_state", *state);
            seeds.add ("processor_state", saved);
        }
    }
}

void addReverbPresets (SeedWriter& seeds)
{
    for (int preset = 0; preset < numReverbPresets; ++preset)
        seeds.add ("reverb_preset", resource (reverbPresetResourceName (preset)));
}

// The first frames of a packed sample, packed again: a small entry of the same kind.
juce::MemoryBlock cutSmall (const uint8_t* packed, uint32_t size)
{
    // An entry that does not start as a packed sample gives an empty block, which the caller still
    // adds as a packed_sample seed and an archive entry.
    MVPackedDecoder decoder;
    if (! decoder.start (packed, size))
        return {};
    const int channels = decoder.getNumChannels();
    // An entry shorter than framesKeptPerSample keeps all of its frames: 100 frames stay 100,
    // while 1000 become 256.
    const auto frames = (int) juce::jmin ((uint32_t) framesKeptPerSample, decoder.getNumFrames());
    std::vector<float> samples ((size_t) (frames * channels));
    // Frames are interleaved, so frame f fills samples from f * channels through f * channels +
    // channels - 1.
    for (int f = 0; f < frames; ++f)
        decoder.decodeFrame (samples.data() + f * channels);
    // The decoded floats are re-encoded through MVPackedEncoder at its default bit depth, so the
    // result is a fresh packed entry rather than a byte prefix of the original.
    const auto values = MVPackedEncoder::quantise (samples.data(), samples.size(), MVPackedEncoder::defaultBitDepth);
    return MVPackedEncoder::encodeSmallest (values, channels, MVPackedEncoder::defaultBitDepth);
}

// Per instrument, an archive of its first two velocity bands' first samples, cut small.
void addSampleArchives (SeedWriter& seeds, const juce::File& content)
{
    // Instruments whose archive is missing or does not parse are skipped; otherwise an archive
    // seed is written even when neither band's entries are found, which gives an archive with no
    // entries.
    for (int type = 0; type < numInstruments; ++type)
    {
        const auto& layout = SampleLibraryLayout::instrument ((InstrumentType) type);
        juce::MemoryBlock archiveData;
        if (! content.getChildFile ("appdata/sounds").getChildFile (layout.archiveFile).loadFileAsData (archiveData))
            continue;
        MVArchive archive;
        if (! archive.parse (archiveData))
            continue;

        MVArchiveWriter writer;
        for (int band = 1; band <= 2; ++band)
        {
            const auto packedName = SampleLibraryLayout::entryName (layout, band, 1, ".mpk");
            const auto metadataName = SampleLibraryLayout::entryName (layout, band, 1, ".mpm");
            uint32_t packedSize = 0, metadataSize = 0;
            const auto* packed = archive.findEntry (packedName.toRawUTF8(), packedSize);
            const auto* metadata = archive.findEntry (metadataName.toRawUTF8(), metadataSize);
            // A band is copied only when both its .mpk and its .mpm entries are present, so each
            // cut sample in the written archive keeps its metadata entry beside it.
            if (packed == nullptr || metadata == nullptr)
                continue;
            const auto small = cutSmall (packed, packedSize);
            seeds.add ("packed_sample", small);
            writer.addEntry (packedName, small);
            writer.addEntry (metadataName, juce::MemoryBlock (metadata, metadataSize));
        }
        seeds.add ("sample_archive", writer.write());
    }
}

void addContentPaths (SeedWriter& seeds)
{
    // Each seed is a pair of texts joined by a newline and written without a terminating null,
    // including one with an empty first part and one with a nested path.
    for (const char* path : { "User Presets\nMine.rumlopreset", "appdata/sounds\nEgg.mva",
                              "Factory Presets/01_Factory Presets\n01_Default.rumlopreset", "\nplain.txt",
                              "a/b/c\nd", "User Presets\nMy Beat 1.2.rumlopreset" })
        seeds.add ("content_folder", path, std::strlen (path));
}
} // namespace

int main (int argc, char* argv[])
{
    // Exits with status 2 unless exactly the output and content paths are given.
    if (argc != 3)
    {
        std::cerr << "usage: rumlo-fuzz-seeds OUTPUT CONTENT" << std::endl;
        return 2;
    }
    // The initialiser stays alive for the whole of main, so the processor created later in
    // addStatesAndPresets runs with JUCE initialised.
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const auto content = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);
    // The output folder is wiped first, so seeds numbered from 000 never mix with files left by an
    // earlier run.
    output.deleteRecursively();
    // Set before any seed is made, so everything built afterwards sees CONTENT through the
    // variable.
    setenv ("RUMLO_CONTENT_DIR", content.getFullPathName().toRawUTF8(), 1);

    SeedWriter seeds (output);
    addPatterns (seeds);
    addStatesAndPresets (seeds, content);
    addReverbPresets (seeds);
    addSampleArchives (seeds, content);
    addContentPaths (seeds);

    // std::map iterates in sorted key order, so the report lists the targets in a stable order.
    for (const auto& [target, count] : seeds.counts)
        std::cout << target << ": " << count << " seeds" << std::endl;
    return 0;
}
