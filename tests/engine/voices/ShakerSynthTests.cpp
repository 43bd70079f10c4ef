/*
 * Exercises how ShakerSynth loads the generated sample archives into every slot's sampler and
 * reports broken content. Each test that needs the generated library skips itself when any of the
 * eight archives is absent. PartialLibrary builds a temporary content folder that links to those
 * archives but leaves one out or swaps in given bytes. ContentScope points the content lookup at a
 * folder and counts the notices raised while it is active. Those counts show each unreadable
 * archive reported once per instance, whether or not one SampleLibrary is shared between
 * instances, and the patterns and slot values a fresh synth starts with.
 */
#include "tests/engine/voices/EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace EngineTestSupport;

namespace
{
// Indexed by instrument type, so the order must match the instrument constants: PartialLibrary
// uses the index both as the type to break and as the file to pick, and the tests read type t at
// sampler note t + 1.
const char* const archiveNames[numInstruments] = { "Egg.mva",      "Shaker.mva",    "Caxixi.mva",   "Tambourine.mva",
                                                   "OneShot.mva",  "GhungRoos.mva", "Calabash.mva", "Seeds.mva" };

juce::File generatedLibrary() { return juce::File (RUMLO_BUILD_CONTENT_DIR); }

bool libraryPresent()
{
    // Stops at the first archive that is not a regular file, so one missing archive makes every
    // dependent test skip rather than fail.
    const auto sounds = generatedLibrary().getChildFile ("appdata/sounds");
    for (auto* name : archiveNames)
        if (! sounds.getChildFile (name).existsAsFile())
            return false;
    return true;
}

// A content folder whose sounds link to the generated archives, with one of them
// replaced by the given bytes (or left out).
struct PartialLibrary
{
    // replaced is an instrument index. Every other archive becomes a link to its generated file,
    // overwriting what is there. A null replacement writes nothing, so that archive is simply
    // absent, while an out-of-range index links all eight.
    PartialLibrary (int replaced, const juce::MemoryBlock* replacement)
    {
        const auto sounds = root.getFile().getChildFile ("appdata/sounds");
        sounds.createDirectory();
        const auto generated = generatedLibrary().getChildFile ("appdata/sounds");
        for (int type = 0; type < numInstruments; ++type)
        {
            const auto target = sounds.getChildFile (archiveNames[type]);
            if (type != replaced)
                generated.getChildFile (archiveNames[type]).createSymbolicLink (target, true);
            else if (replacement != nullptr)
                target.replaceWithData (replacement->getData(), replacement->getSize());
        }
    }
    // The temporary path holds a whole folder tree, so it is removed recursively before the
    // member's own destructor runs.
    ~PartialLibrary() { root.getFile().deleteRecursively(); }

    juce::TemporaryFile root;
};

// True only when each velocity from 1 to 127 maps to at least one sample of the note. Velocity 0
// is left out, because notes never hold samples there.
bool hasEveryVelocity (const MVSampler& sampler, int note)
{
    for (int velocity = 1; velocity <= 127; ++velocity)
        if (sampler.notes[(size_t) note].count (velocity) == 0)
            return false;
    return true;
}
} // namespace

TEST (ShakerSynth, RegistersTheWholeGeneratedLibrary)
{
    if (! libraryPresent())
        GTEST_SKIP() << "no generated library at " << RUMLO_BUILD_CONTENT_DIR;

    // A complete library must raise no notice at all.
    ContentScope content (generatedLibrary());
    ShakerSynth synth;
    synth.setUpInstruments();
    EXPECT_EQ (content.notices, 0);

    // perBand is the number of samples in each of the eight velocity bands, and accents the number
    // of extra samples heard only at velocity 127 (0 for none).
    struct Case
    {
        int type;
        int perBand;
        int accents;
    };
    for (const auto& c : { Case { instrumentEgg, 32, 0 }, Case { instrumentShaker, 34, 0 }, Case { instrumentCaxixi, 34, 37 },
                           Case { instrumentTambourine, 34, 38 }, Case { instrumentOneShot, 34, 0 },
                           Case { instrumentGhungroos, 34, 33 }, Case { instrumentCalabash, 34, 0 },
                           Case { instrumentSeeds, 21, 0 } })
    {
        // Instrument type t sits at sampler note t + 1, so Egg, type 0, is note 1.
        const int note = c.type + 1;
        for (int slot = 0; slot < numSlots; ++slot)
        {
            const auto& notes = synth.samplers[(size_t) slot].notes[(size_t) note];
            EXPECT_TRUE (hasEveryVelocity (synth.samplers[(size_t) slot], note)) << c.type << " slot " << slot;
            EXPECT_EQ (notes.mode, (int32_t) RoundRobinMode::Cycle);
            EXPECT_EQ (notes.count (0), 0);
            EXPECT_EQ (notes.count (64), c.perBand);
            // Where there are accents, velocity 127 holds only them. Without accents it is simply
            // the top band, with perBand samples.
            EXPECT_EQ (notes.count (127), c.accents > 0 ? c.accents : c.perBand) << c.type;
        }
        // The library holds each instrument's samples once; all twelve samplers play them.
        EXPECT_EQ (synth.getSampleLibrary().numSamplesOf ((InstrumentType) c.type), 8 * c.perBand + c.accents);
        // The first and last samplers return the same sample at velocity 90, which shows the
        // samplers use shared samples rather than copies of their own.
        EXPECT_EQ (synth.samplers[0].notes[(size_t) note].sampleAt (90, 0), synth.samplers[11].notes[(size_t) note].sampleAt (90, 0));
    }

    // Caxixi at 127 has only its accents: none of them plays at 126.
    const auto& caxixi = synth.samplers[0].notes[instrumentCaxixi + 1];
    // Compares every sample at 127 against every sample at 126, so an accent that leaked into the
    // top band would fail here.
    for (int i = 0; i < caxixi.count (127); ++i)
        for (int j = 0; j < caxixi.count (126); ++j)
            EXPECT_NE (caxixi.sampleAt (127, i), caxixi.sampleAt (126, j));
    // Bands of instruments with accents are one lower: 111..126 is the top band.
    EXPECT_EQ (caxixi.sampleAt (111, 0), caxixi.sampleAt (126, 0));
    // Velocity 110 already falls in the band below, so it must differ from 111.
    EXPECT_NE (caxixi.sampleAt (110, 0), caxixi.sampleAt (111, 0));
    const auto& egg = synth.samplers[0].notes[instrumentEgg + 1];
    // Without accents the eight bands are 16 velocities wide on a 0..127 scale, so the top band is
    // 112..127: 112 and 127 match, and 111 belongs to the band below.
    EXPECT_EQ (egg.sampleAt (112, 0), egg.sampleAt (127, 0));
    EXPECT_NE (egg.sampleAt (111, 0), egg.sampleAt (112, 0));
}

// Three ways one archive can fail: absent, present with a bad header, and too short to hold one.
// Each must give exactly one notice and silence only that instrument.
TEST (ShakerSynth, MissingContentIsReportedOnceAndTheRestPlays)
{
    if (! libraryPresent())
        GTEST_SKIP() << "no generated library at " << RUMLO_BUILD_CONTENT_DIR;

    // 4096 zeroed bytes whose first four bytes are overwritten with "xxxx".
    juce::MemoryBlock wrongMagic (4096, true);
    wrongMagic.copyFrom ("xxxx", 0, 4);
    // 20 zeroed bytes.
    juce::MemoryBlock tooShort (20, true);
    struct Case
    {
        int broken;
        const juce::MemoryBlock* replacement; // nullptr: the file is missing
    };
    for (const auto& c : { Case { instrumentCaxixi, nullptr }, Case { instrumentSeeds, &wrongMagic },
                           Case { instrumentEgg, &tooShort } })
    {
        PartialLibrary library (c.broken, c.replacement);
        ContentScope content (library.root.getFile());
        ShakerSynth synth;
        synth.setUpInstruments();
        EXPECT_EQ (content.notices, 1) << c.broken;
        for (int type = 0; type < numInstruments; ++type)
            EXPECT_EQ (hasEveryVelocity (synth.samplers[5], type + 1), type != c.broken) << c.broken << " " << type;
    }
}

// Needs no generated library, because nothing creates a file at this temporary path, so the
// content folder does not exist. Constructing the processor alone is enough to raise the notice.
TEST (ShakerSynth, MissingFolderIsReportedOnceAndEverythingIsSilent)
{
    juce::TemporaryFile nowhere;
    ContentScope content (nowhere.getFile());
    RumloAudioProcessor processor;
    EXPECT_EQ (content.notices, 1);
    for (int type = 0; type < numInstruments; ++type)
        EXPECT_EQ (processor.synth.samplers[0].notes[(size_t) type + 1].count (100), 0);

    // It still plays its (silent) default patterns.
    processor.prepareToPlay (44100.0, 512);
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    // Note 60 starts slot 0's pattern. Only the first block carries it, because the buffer is
    // cleared after each block.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    for (int i = 0; i < 50; ++i)
    {
        processor.processBlock (block, midi);
        midi.clear();
    }
    // This overload spans all channels but only the final rendered block, which must be exactly
    // zero.
    EXPECT_EQ (block.getMagnitude (0, 512), 0.0f);
}

TEST (ShakerSynth, InstancesShareOneSampleLibraryWhileAnyHoldsIt)
{
    if (! libraryPresent())
        GTEST_SKIP() << "no generated library at " << RUMLO_BUILD_CONTENT_DIR;

    juce::MemoryBlock wrongMagic (4096, true);
    wrongMagic.copyFrom ("xxxx", 0, 4);
    // Seeds is broken, so the shared library is incomplete and the test can count one notice per
    // instance.
    PartialLibrary library (instrumentSeeds, &wrongMagic);
    ContentScope content (library.root.getFile());

    // A weak pointer can watch the shared library without keeping it alive.
    std::weak_ptr<const SampleLibrary> released;
    {
        ShakerSynth first, second;
        first.setUpInstruments();
        second.setUpInstruments();
        // One copy of the samples, and still one notice per instance for the broken archive.
        EXPECT_EQ (&first.getSampleLibrary(), &second.getSampleLibrary());
        // Two instances share one library but raise two notices, so a notice is not suppressed by
        // the sharing.
        EXPECT_EQ (content.notices, 2);
        EXPECT_EQ (first.samplers[3].notes[instrumentShaker + 1].sampleAt (64, 0),
                   second.samplers[7].notes[instrumentShaker + 1].sampleAt (64, 0));
        // The missing instrument is absent from the shared library for every instance.
        EXPECT_EQ (second.samplers[0].notes[instrumentSeeds + 1].count (64), 0);

        // acquire hands back the library the instances already share for as long as one holds it.
        // This handle keeps it alive through the rest of the block.
        auto held = SampleLibrary::acquire();
        EXPECT_EQ (held.get(), &first.getSampleLibrary());
        released = held;

        // An archive changed on disk is a new library for the instances that come after.
        const auto seeds = library.root.getFile().getChildFile ("appdata/sounds/Seeds.mva");
        seeds.deleteFile();
        // The broken archive is replaced by a full copy, so the files on disk no longer match the
        // library still held.
        generatedLibrary().getChildFile ("appdata/sounds/Seeds.mva").copyFileTo (seeds);
        ShakerSynth third;
        third.setUpInstruments();
        // The third instance gets a new library built from the changed files, even though the old
        // one is still alive.
        EXPECT_NE (&third.getSampleLibrary(), &first.getSampleLibrary());
        EXPECT_TRUE (third.getSampleLibrary().isComplete());
        // The complete library raises no notice, so the count stays at 2.
        EXPECT_EQ (content.notices, 2);
    }
    // Freed with the last instance that held it.
    EXPECT_TRUE (released.expired());
}

// NoLibrary keeps the real library out, so only the default state is checked.
TEST (ShakerSynth, StartsWithTheDefaultPatternsAndSlotValues)
{
    NoLibrary noLibrary;
    ShakerSynth synth;
    synth.setUpInstruments();
    for (int slot = 0; slot < numSlots; ++slot)
    {
        const auto& pattern = synth.patterns[(size_t) slot];
        EXPECT_EQ (pattern.tempo, 110.0f);
        EXPECT_EQ (pattern.sampleRate, 44100.0f);
        // 44100 * 60 / 110 is about 24054.5 samples per beat.
        EXPECT_DOUBLE_EQ (pattern.samplesPerBeat, 44100.0 * 60.0 / 110.0);
        EXPECT_FALSE (pattern.playing);
        for (int step = 0; step < 4; ++step)
        {
            std::vector<float> offsets;
            // Each step holds its events as a singly linked list, walked here through next.
            for (auto* event = pattern.steps[(size_t) step].first; event != nullptr; event = event->next)
            {
                offsets.push_back (event->offset);
                EXPECT_EQ (event->sound, 1);
                EXPECT_EQ (event->velocity, 5.0f);
                EXPECT_EQ (event->pitch, 1.0f);
                EXPECT_EQ (event->duration, 0.2f);
                EXPECT_EQ (event->gain, 0.75f);
            }
            // Every default step holds four events at quarter-step offsets.
            EXPECT_EQ (offsets, (std::vector<float> { 0.0f, 0.25f, 0.5f, 0.75f }));
        }
        EXPECT_EQ (synth.slotFadeIn[(size_t) slot], 0.01f);
        EXPECT_EQ (synth.slotFadeOut[(size_t) slot], 0.05f);
        EXPECT_EQ (synth.slotPitch[(size_t) slot], 0.5f);
        EXPECT_EQ (synth.slotDuration[(size_t) slot], 1.0f);
        EXPECT_EQ (synth.slotDelay[(size_t) slot], 0.5f);
    }

    RumloAudioProcessor processor;
    // The processor's synth has 24 voices and one sound.
    EXPECT_EQ (processor.synth.getNumVoices(), 24);
    EXPECT_EQ (processor.synth.getNumSounds(), 1);
}
