// The embedded default state and the factory presets built from their sources.
#include "engine/state/FactoryPatternLibrary.h"
#include "engine/LittleEndian.h"
#include "engine/patterns/PatternBlob.h"
#include "presets/PresetLibrary.h"
#include "resources/ResourceTable.h"
#include "plugin/RumloAudioProcessor.h"
#include "engine/state/StateChunk.h"

#include <gtest/gtest.h>

namespace
{
// findResource sets size to the resource's byte count, which the caller checks alongside the
// parsed chunk.
std::optional<StateChunk> embeddedDefaultState (int& size)
{
    const auto* data = findResource ("default_rumlo", size);
    return StateChunk::parse (data, (size_t) size);
}

// Counts the whole event records after the blob's header: a header followed by 16 records gives
// 16.
int eventsIn (const juce::MemoryBlock& blob)
{
    return (int) ((blob.getSize() - patternBlobHeaderSize) / patternBlobRecordSize);
}
} // namespace

// Pins the embedded default state field by field: its size, its version, its reverb and room
// settings, its zero name hashes, its master values, every slot parameter and every slot's
// pattern.
TEST (DefaultState, HoldsTheListedValues)
{
    int size = 0;
    const auto chunk = embeddedDefaultState (size);
    ASSERT_EQ (size, 6216);
    ASSERT_TRUE (chunk.has_value());
    EXPECT_EQ (chunk->version, 0x00010000);
    EXPECT_EQ (chunk->reverbPreset, 1);
    EXPECT_EQ (chunk->roomType, 0);
    EXPECT_EQ (chunk->categoryNameHash, 0);
    EXPECT_EQ (chunk->presetNameHash, 0);

    // One value per master parameter, in parameter order; the loop reads numMasterParams entries,
    // so this array must grow with that count.
    const float masters[] = { 0.5f, 0.5f, 0.3f, 0.5f, 0.6155f };
    for (int i = 0; i < numMasterParams; ++i)
        EXPECT_EQ (chunk->parameters[(size_t) i], masters[i]) << i;

    struct SlotValue
    {
        int slot;
        SlotParam param;
        float value;
    };
    using P = SlotParam;
    // Only these slot parameters differ from their spec's normalised default; every other slot
    // parameter must equal that default exactly.
    const SlotValue changed[] = {
        { 1, P::Duration, 0.8425f }, { 3, P::Filter, 0.745f },   { 3, P::FadeIn, 0.0f },    { 3, P::FadeOut, 0.0f },
        { 4, P::Shuffle, 0.555f },   { 6, P::Duration, 0.3775f }, { 6, P::Shuffle, 0.2475f }, { 7, P::Filter, 0.8725f },
        { 7, P::Reverb, 0.1429f },   { 7, P::Duration, 0.9475f }, { 7, P::Humanize, 0.1975f }, { 8, P::Filter, 0.865f },
        { 8, P::Reverb, 0.1196f },   { 8, P::Delay, 0.5195f },   { 8, P::Shuffle, 0.315f },  { 10, P::FadeIn, 0.0f },
        { 10, P::FadeOut, 0.0f },    { 10, P::Duration, 0.7f },  { 11, P::FadeIn, 0.1429f }, { 11, P::FadeOut, 0.0f },
        { 11, P::Delay, 0.5455f },
    };
    const auto& specs = hostParamSpecs();
    // The parameters after the masters are the slot parameters; for each of them the default is
    // replaced by a listed value when slotParamIndex maps that slot and parameter to this index.
    for (int i = numMasterParams; i < numHostParams; ++i)
    {
        auto expected = specs[(size_t) i].normalisedDefault();
        for (const auto& c : changed)
            if (slotParamIndex (c.slot, c.param) == i)
                expected = c.value;
        EXPECT_EQ (chunk->parameters[(size_t) i], expected) << specs[(size_t) i].name;
    }

    struct SlotPattern
    {
        // The stored selection can differ from the pattern the events came from: slot 7 selects
        // column 9 but copies column 10, and slot 8 selects column 11 but copies column 12.
        int row, column;          // the remembered selection
        int patternRow, patternColumn; // the factory pattern it is a copy of
        int instrument, length, events, shuffleMode;
    };
    const SlotPattern slots[] = {
        { 0, 10, 0, 10, instrumentShaker, 4, 16, shuffleSixteenths },
        { 0, 17, 0, 17, instrumentTambourine, 4, 16, shuffleSixteenths },
        { 4, 10, 4, 10, instrumentSeeds, 4, 4, shuffleEighths },
        { 4, 15, 4, 15, instrumentOneShot, 4, 5, shuffleSixteenths },
        { 2, 11, 2, 11, instrumentTambourine, 4, 16, shuffleSixteenths },
        { 1, 10, 1, 10, instrumentEgg, 4, 16, shuffleSixteenths },
        { 5, 13, 5, 13, instrumentCaxixi, 4, 8, shuffleSixteenths },
        { 3, 9, 3, 10, instrumentShaker, 4, 17, shuffleSixteenths },
        { 3, 11, 3, 12, instrumentCalabash, 8, 32, shuffleSixteenths },
        { 2, 12, 2, 12, instrumentTambourine, 4, 4, shuffleSixteenths },
        { 5, 10, 5, 10, instrumentGhungroos, 2, 6, shuffleSixteenths },
        { 6, 14, 6, 14, instrumentEgg, 4, 4, shuffleSixteenths },
    };
    // slots is indexed by slot number, so it must hold numSlots entries in slot order.
    for (int slot = 0; slot < numSlots; ++slot)
    {
        const auto& expected = slots[slot];
        SCOPED_TRACE (slotName (slot));
        EXPECT_EQ (chunk->factoryPatternRow[(size_t) slot], expected.row);
        EXPECT_EQ (chunk->factoryPatternColumn[(size_t) slot], expected.column);

        const auto& blob = chunk->patterns[(size_t) slot];
        EXPECT_EQ (eventsIn (blob), expected.events);
        EXPECT_EQ (FactoryPatternLibrary::eventCount (expected.patternRow, expected.patternColumn), expected.events);

        SEQPatternData pattern;
        ASSERT_TRUE (deserializePattern (pattern, blob));
        EXPECT_EQ (pattern.instrument, expected.instrument);
        EXPECT_EQ (pattern.length, expected.length);
        EXPECT_EQ (pattern.shuffleMode, expected.shuffleMode);
        EXPECT_EQ (pattern.syncMode, syncBeat);
        // Writing the parsed pattern again must give the same bytes, which holds only when every
        // event survives parsing unchanged.
        EXPECT_EQ (serializePattern (pattern), blob); // every event inside the length, in range

        // The events are the factory pattern's, on this slot's instrument; a
        // pattern longer than the slot's length is played faster to fit.
        int slotFileSize = 0;
        const auto* slotFile = findResource (FactoryPatternLibrary::resourceName (expected.patternRow, expected.patternColumn),
                                             slotFileSize);
        ASSERT_NE (slotFile, nullptr);
        // The factory blob starts 44 bytes into the slot file, and its length is read as a
        // little-endian int32 24 bytes into that blob.
        const auto* factoryBlob = reinterpret_cast<const uint8_t*> (slotFile) + 44;
        const auto factoryLength = LittleEndian::readInt32 (factoryBlob + 24);
        // A factory pattern of length 8 in a slot of length 4 gives a scale of 0.5, so an event at
        // 6.0 lands at 3.0; a factory pattern no longer than the slot keeps a scale of 1.
        const double scale = juce::jmin (1.0, (double) expected.length / (double) factoryLength);
        const auto* factoryEvents = factoryBlob + patternBlobHeaderSize;
        const auto* events = static_cast<const uint8_t*> (blob.getData()) + patternBlobHeaderSize;
        // Both blobs must carry the same number of event bytes after their headers before their
        // records are compared pair by pair.
        ASSERT_EQ ((size_t) slotFileSize - 44 - patternBlobHeaderSize, blob.getSize() - patternBlobHeaderSize);
        // A position is the record's int32 whole part plus its float32 fraction, so 2 and 0.25
        // give 2.25.
        const auto position = [] (const uint8_t* record) {
            return LittleEndian::readInt32 (record) + (double) LittleEndian::readFloat32 (record + 4);
        };
        for (int e = 0; e < expected.events; ++e)
        {
            // Records are 32 bytes long: the sound at offset 8 must be the slot's instrument plus
            // one, and bytes 12 through 31 must match the factory record exactly.
            const auto* record = events + 32 * e;
            const auto* factoryRecord = factoryEvents + 32 * e;
            EXPECT_EQ (LittleEndian::readInt32 (record + 8), expected.instrument + 1);
            EXPECT_NEAR (position (record), position (factoryRecord) * scale, 1.0e-5) << e;
            EXPECT_EQ (std::memcmp (record + 12, factoryRecord + 12, 20), 0) << e; // the values after the sound
        }
    }
}

TEST (FactoryPresets, InstallIntoCategoriesAndLoad)
{
    const juce::File built (RUMLO_BUILD_CONTENT_DIR);
    // The variable is set only while the library is built and its categories are copied, and it is
    // removed right after, so it does not leak into the rest of the run.
    setenv ("RUMLO_CONTENT_DIR", built.getFullPathName().toRawUTF8(), 1);
    PresetLibrary library;
    const auto categories = library.getCategories();
    unsetenv ("RUMLO_CONTENT_DIR");

    juce::StringArray categoryNames;
    for (const auto& category : categories)
        categoryNames.add (category.displayName);
    // The categories must come in this fixed order, with the user category last.
    EXPECT_EQ (categoryNames, juce::StringArray ({ "Factory Presets", "Pop", "Latin", "World", "Cinematic", "User Presets" }));
    ASSERT_GE (categories.size(), 2);
    ASSERT_FALSE (categories[0].presets.isEmpty());
    EXPECT_EQ (categories[0].presets[0].name, "Default");

    // "Default" is the header and the embedded default state.
    int defaultSize = 0;
    const auto* defaultState = findResource ("default_rumlo", defaultSize);
    const auto defaultData = library.loadPresetData (0, 0);
    ASSERT_NE (defaultData, nullptr);
    // The Default preset's loaded data must equal the embedded default state byte for byte.
    EXPECT_EQ (*defaultData, juce::MemoryBlock (defaultState, (size_t) defaultSize));

    // Every preset loads, and no two sound alike.
    std::vector<juce::MemoryBlock> states;
    for (const auto& category : categories)
        for (const auto& preset : category.presets)
        {
            SCOPED_TRACE (category.displayName + "/" + preset.name);
            const auto data = library.loadPresetData (preset.categoryIndex, preset.presetIndex);
            ASSERT_NE (data, nullptr);
            const auto chunk = StateChunk::parse (data->getData(), data->getSize());
            ASSERT_TRUE (chunk.has_value());
            EXPECT_EQ (chunk->categoryNameHash, 0);
            EXPECT_EQ (chunk->presetNameHash, 0);

            // A fresh processor is made for each preset, so no state carries over from one preset
            // into the next.
            RumloAudioProcessor processor;
            ASSERT_TRUE (processor.readStateChunk (data->getData(), (int) data->getSize(), true));
            juce::MemoryBlock written;
            processor.writeStateChunk (written, true);
            // Writing the state back must give the same size as was read, although the bytes
            // themselves are not compared.
            EXPECT_EQ (written.getSize(), data->getSize());

            // Each preset's data is compared with every earlier one, so any two identical presets
            // fail the test.
            for (const auto& other : states)
                EXPECT_NE (other, *data);
            states.push_back (*data);
        }
    // At least ten presets must be found across all categories.
    EXPECT_GE (states.size(), 10u);
}
