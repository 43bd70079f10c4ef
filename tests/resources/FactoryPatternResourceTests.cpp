/*
 * Checks the factory pattern catalogue against its embedded slot files. For every category and
 * entry, the resource must exist, have the size the catalogue's event count predicts, keep its raw
 * parameters in 0 to 1, and load through SlotFile::read and applyPatternTo into a pattern whose
 * fields, events and instrument fit the display name. A separate test checks that the embedded
 * empty slot equals SlotFile::empty() and resets a used pattern.
 */
#include "engine/state/FactoryPatternLibrary.h"
#include "resources/ResourceTable.h"
#include "engine/state/SlotFile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Returns nullopt when the resource is missing, otherwise whatever SlotFile::read makes of its
// bytes; size is set either way by findResource.
std::optional<SlotFile> embeddedSlot (const char* resourceName, int& size)
{
    const char* data = findResource (resourceName, size);
    if (data == nullptr)
        return std::nullopt;
    return SlotFile::read (data, (size_t) size);
}

// The instrument a display name asks for; nullopt when the name names none.
std::optional<int> instrumentNamedIn (const juce::String& name)
{
    // One name fragment and the instrument it implies.
    struct Word
    {
        const char* word;
        int instrument;
    };
    // First match wins: "Bongo Bell Caxixi" is a caxixi pattern.
    const Word words[] = { { "Caxixi", instrumentCaxixi }, { "Single", instrumentOneShot }, { "Clave", instrumentOneShot },
                           { "Shake", instrumentShaker }, { "Maraca", instrumentShaker }, { "Tamb", instrumentTambourine },
                           { "Guira", instrumentTambourine }, { "Egg", instrumentEgg }, { "Seeds", instrumentSeeds },
                           { "Calabash", instrumentCalabash }, { "Shekere", instrumentCalabash }, { "Guiro", instrumentCalabash },
                           { "Guicharo", instrumentCalabash }, { "Bells", instrumentGhungroos }, { "Cymbals", instrumentGhungroos } };
    // Case-insensitive substring test in table order: "Shaker Egg" hits "Shake" before "Egg", so
    // it is a shaker pattern.
    for (const auto& w : words)
        if (name.containsIgnoreCase (w.word))
            return w.instrument;
    // Names without any listed fragment are not checked against their instrument.
    return std::nullopt;
}
} // namespace

TEST (FactoryPatterns, EveryCatalogueEntryIsAWellFormedEmbeddedSlot)
{
    for (int c = 0; c < FactoryPatternLibrary::numCategories; ++c)
        for (int e = 0; e < FactoryPatternLibrary::numEntries (c); ++e)
        {
            const juce::String name = FactoryPatternLibrary::displayName (c, e);
            SCOPED_TRACE (juce::String (c) + "/" + juce::String (e) + " " + name);
            // The catalogue's own event count, checked both against the resource size and against
            // the events actually loaded.
            const int events = FactoryPatternLibrary::eventCount (c, e);

            int size = 0;
            const char* raw = findResource (FactoryPatternLibrary::resourceName (c, e), size);
            ASSERT_NE (raw, nullptr);
            // Each event adds 32 bytes to a 104-byte base: 3 events means 200 bytes, and the empty
            // slot is exactly 104.
            ASSERT_EQ (size, 104 + 32 * events);
            for (int p = 0; p < numSlotParams; ++p)
            {
                float value;
                // Reads float p directly from byte offset 4p in host byte order, before any
                // parsing by SlotFile.
                std::memcpy (&value, raw + 4 * p, 4);
                EXPECT_TRUE (value >= 0.0f && value <= 1.0f) << "parameter " << p;
            }

            const auto slot = SlotFile::read (raw, (size_t) size);
            ASSERT_TRUE (slot.has_value());
            SEQPatternData pattern;
            ASSERT_TRUE (slot->applyPatternTo (pattern));
            ASSERT_TRUE (pattern.instrument >= 0 && pattern.instrument < numInstruments);
            ASSERT_TRUE (pattern.length >= 1 && pattern.length <= numPatternSteps);
            EXPECT_TRUE (pattern.grid >= 0 && pattern.grid < numGridIndices);
            EXPECT_TRUE (pattern.syncMode >= 0 && pattern.syncMode < numSyncModes);
            EXPECT_TRUE (pattern.shuffleMode >= 0 && pattern.shuffleMode < numShuffleModes);
            // Only runs when the display name names an instrument.
            if (const auto named = instrumentNamedIn (name))
            {
                EXPECT_EQ (pattern.instrument, *named);
            }

            // Counts events on every step, including steps past the pattern's length, so stray
            // events are both counted and reported.
            int found = 0;
            for (int s = 0; s < numPatternSteps; ++s)
                for (const auto* event : pattern.steps[(size_t) s].events)
                {
                    ++found;
                    EXPECT_LT (s, pattern.length);
                    // Event sounds are numbered one above the pattern's instrument index.
                    EXPECT_EQ (event->sound, pattern.instrument + 1);
                    EXPECT_TRUE (event->velocity >= 1.0f && event->velocity <= 127.0f);
                    EXPECT_TRUE (event->pitch >= 0.1f && event->pitch <= 1.9999f);
                    EXPECT_TRUE (event->duration >= 0.2f && event->duration <= 8.0f);
                    EXPECT_TRUE (event->gain >= 0.0f && event->gain <= 1.0f);
                }
            // The loaded event total must equal the catalogue's count, so catalogue and resource
            // agree.
            EXPECT_EQ (found, events);
        }
}

// The embedded empty slot must be byte-for-byte what SlotFile::empty().write() produces, and
// applying it must clear a used pattern.
TEST (FactoryPatterns, EmbeddedEmptySlotResetsToANewPattern)
{
    int size = 0;
    const char* raw = findResource ("basic_empty_rumloslot", size);
    ASSERT_NE (raw, nullptr);
    ASSERT_EQ (size, 104);
    // The comparison over 104 bytes relies on the size assertion just above.
    const auto expected = SlotFile::empty().write();
    EXPECT_EQ (std::memcmp (raw, expected.getData(), 104), 0);

    const auto slot = embeddedSlot ("basic_empty_rumloslot", size);
    ASSERT_TRUE (slot.has_value());
    SEQPatternData pattern;
    // Sets a non-default length and instrument and adds an event at step 3, so the reset can be
    // seen.
    pattern.length = 9;
    pattern.instrument = instrumentSeeds;
    pattern.steps[3].insertEvent ({}, 0.5f, pattern.lock);
    ASSERT_TRUE (slot->applyPatternTo (pattern));
    // After the reset: length 4, egg instrument, grid16 and no events on any step.
    EXPECT_EQ (pattern.length, 4);
    EXPECT_EQ (pattern.instrument, instrumentEgg);
    EXPECT_EQ (pattern.grid, grid16);
    for (const auto& step : pattern.steps)
        EXPECT_TRUE (step.events.isEmpty());
    EXPECT_EQ (slot->parameters, SlotFile::defaultParameters());
}
