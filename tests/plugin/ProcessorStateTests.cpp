// The processor's saved state: host chunks, preset-file chunks and start-up.
#include "engine/LittleEndian.h"
#include "resources/ResourceTable.h"
#include "plugin/RumloAudioProcessor.h"
#include "engine/state/StateChunk.h"
#include "tests/support/TemporaryContentFolder.h"

#include <gtest/gtest.h>

namespace
{
// false gives the host form of the chunk. The preset-file form differs at offsets 152 and 156, as
// HostChunksNameTheCurrentPreset shows.
juce::MemoryBlock stateOf (RumloAudioProcessor& processor, bool forPresetFile = false)
{
    juce::MemoryBlock block;
    processor.writeStateChunk (block, forPresetFile);
    return block;
}

// Reads the little-endian 32-bit value at a byte offset from the chunk's start.
int32_t int32At (const juce::MemoryBlock& block, size_t offset)
{
    return LittleEndian::readInt32 (static_cast<const char*> (block.getData()) + offset);
}

// Overwrites the 32-bit value at that byte offset, little-endian.
void putInt32 (juce::MemoryBlock& block, size_t offset, int32_t value)
{
    LittleEndian::writeInt32 (static_cast<char*> (block.getData()) + offset, value);
}

// A state that differs from the defaults everywhere it can.
void changeEverything (RumloAudioProcessor& processor)
{
    const auto& parameters = processor.getParameters();
    for (int i = 0; i < parameters.size(); ++i)
        parameters[i]->setValue ((float) ((i * 37) % 101) / 100.0f);
    processor.roomType = 2;
    processor.reverbPreset = 6;
    for (int slot = 0; slot < numSlots; ++slot)
    {
        // Every slot gets a selection: row slot mod 10, column slot.
        processor.factoryPatternRow[(size_t) slot] = slot % 10;
        processor.factoryPatternColumn[(size_t) slot] = slot;
    }
}

// Counts change callbacks, so a test can check how many notifications a read sends.
struct ChangeCounter : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
    int calls = 0;
};

// Writes a factory preset file holding the given state chunk.
void installPreset (const TemporaryContentFolder& content, const juce::String& path, juce::MemoryBlock state)
{
    PresetFile::addHeader (state);
    content.write (path, state);
}
} // namespace

TEST (ProcessorState, ReadBackIsByteIdenticalAndNotifiesOnce)
{
    RumloAudioProcessor source;
    changeEverything (source);
    const auto chunk = stateOf (source);

    RumloAudioProcessor restored;
    ChangeCounter counter;
    restored.addChangeListener (&counter);
    // Flushes any messages already queued, then resets the count, so only the read's own
    // notifications are counted.
    restored.dispatchPendingMessages();
    counter.calls = 0;

    ASSERT_TRUE (restored.readStateChunk (chunk.getData(), (int) chunk.getSize(), false));
    restored.dispatchPendingMessages();
    // Exactly one notification for the whole read, not one per value.
    EXPECT_EQ (counter.calls, 1);
    EXPECT_EQ (stateOf (restored), chunk);
    restored.removeChangeListener (&counter);

    // The embedded states carry an older version number; it reads the same.
    auto older = chunk;
    // Offset 32 holds the version number; the older value must be accepted and read the same.
    putInt32 (older, 32, 0x00010000);
    RumloAudioProcessor fromOlder;
    ASSERT_TRUE (fromOlder.readStateChunk (older.getData(), (int) older.getSize(), false));
    EXPECT_EQ (stateOf (fromOlder), chunk);
}

TEST (ProcessorState, ReplacesStoredValuesThatCannotApply)
{
    RumloAudioProcessor source;
    changeEverything (source);
    auto chunk = stateOf (source);

    putInt32 (chunk, 36, 9);  // reverb preset
    putInt32 (chunk, 40, -1); // room type
    struct Selection
    {
        int slot, row, column, expectedRow, expectedColumn;
    };
    // Each entry gives slot, stored row and column, then the expected row and column. From these
    // cases, a pair is kept only when both parts are in range, as with 3,21, 9,15 and 0,0. The
    // pairs 3,22, 10,0 and -1,5 come back as -1,-1.
    const Selection selections[] = {
        { 0, 3, 21, 3, 21 }, { 1, 3, 22, -1, -1 }, { 2, 10, 0, -1, -1 }, { 3, -1, -1, -1, -1 },
        { 4, -1, 5, -1, -1 }, { 5, 9, 15, 9, 15 },  { 6, 0, 0, 0, 0 },
    };
    for (const auto& s : selections)
    {
        // Selections are 8 bytes per slot starting at offset 44: row, then column.
        putInt32 (chunk, (size_t) (44 + 8 * s.slot), s.row);
        putInt32 (chunk, (size_t) (48 + 8 * s.slot), s.column);
    }
    const uint32_t nanBits = 0x7fc00000;
    // Parameter values start at offset 292, 4 bytes each; parameter 4 gets the NaN bit pattern.
    putInt32 (chunk, 292 + 4 * 4, (int32_t) nanBits); // Output Volume

    RumloAudioProcessor restored;
    ASSERT_TRUE (restored.readStateChunk (chunk.getData(), (int) chunk.getSize(), false));
    EXPECT_EQ (restored.reverbPreset.load(), 0);
    EXPECT_EQ (restored.roomType.load(), 0);
    for (const auto& s : selections)
    {
        EXPECT_EQ (restored.factoryPatternRow[(size_t) s.slot], s.expectedRow) << s.slot;
        EXPECT_EQ (restored.factoryPatternColumn[(size_t) s.slot], s.expectedColumn) << s.slot;
    }
    // The unusable value is replaced by 0.7072, while the next parameter keeps the source's value.
    EXPECT_EQ (restored.getParameters()[4]->getValue(), 0.7072f);
    EXPECT_EQ (restored.getParameters()[5]->getValue(), source.getParameters()[5]->getValue());
}

TEST (ProcessorState, MalformedChunksChangeNothing)
{
    RumloAudioProcessor source;
    changeEverything (source);
    const auto other = stateOf (source);

    RumloAudioProcessor target;
    const auto before = stateOf (target);
    ChangeCounter counter;
    target.addChangeListener (&counter);
    target.dispatchPendingMessages();
    counter.calls = 0;

    // Every truncated prefix, from 0 bytes to one short of the full chunk, must be refused.
    for (size_t size = 0; size < other.getSize(); ++size)
    {
        const std::vector<uint8_t> copy (other.begin(), other.begin() + size);
        ASSERT_FALSE (target.readStateChunk (copy.data(), (int) size, false)) << size;
    }
    // A null pointer and a negative size are refused as well.
    target.setStateInformation (nullptr, 0);
    target.setStateInformation (other.getData(), -5);

    target.dispatchPendingMessages();
    // Neither a notification nor any change may follow a refused read.
    EXPECT_EQ (counter.calls, 0);
    EXPECT_EQ (stateOf (target), before);
    target.removeChangeListener (&counter);
}

TEST (ProcessorState, HostChunksNameTheCurrentPreset)
{
    TemporaryContentFolder content;
    RumloAudioProcessor maker;
    changeEverything (maker);
    const auto presetState = stateOf (maker, true);
    installPreset (content, "Factory Presets/01_Factory Presets/01_Default.rumlopreset", presetState);
    installPreset (content, "Factory Presets/02_Latin Grooves/01_Salsa.rumlopreset", presetState);

    RumloAudioProcessor processor;
    // Construction selects the installed factory Default.
    ASSERT_TRUE (processor.presetLibrary.getCurrentPreset().valid);

    const auto forPreset = stateOf (processor, true);
    // The preset-file form leaves the category and name hashes at zero.
    EXPECT_EQ (int32At (forPreset, 152), 0);
    EXPECT_EQ (int32At (forPreset, 156), 0);
    EXPECT_EQ (forPreset, presetState); // start-up applied the factory "Default"

    const auto forHost = stateOf (processor);
    // The host form stores the hashes of the category name and the preset name.
    EXPECT_EQ (int32At (forHost, 152), StateChunk::nameHash ("Factory Presets"));
    EXPECT_EQ (int32At (forHost, 156), StateChunk::nameHash ("Default"));

    // Another instance reselects the preset by the hashes.
    ASSERT_TRUE (processor.presetLibrary.selectByIndex (1, 0));
    const auto salsa = stateOf (processor);
    RumloAudioProcessor other;
    // A fresh instance finds the same preset by its hashes alone.
    other.setStateInformation (salsa.getData(), (int) salsa.getSize());
    const auto current = other.presetLibrary.getCurrentPreset();
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.categoryIndex, 1);
    EXPECT_EQ (current.name, "Salsa");

    // Hashes that name no preset: the current one is marked not valid and keeps its name.
    auto unknown = salsa;
    putInt32 (unknown, 156, StateChunk::nameHash ("Gone"));
    other.setStateInformation (unknown.getData(), (int) unknown.getSize());
    EXPECT_FALSE (other.presetLibrary.getCurrentPreset().valid);
    EXPECT_EQ (other.presetLibrary.getCurrentPreset().name, "Salsa");

    // A preset file's chunk leaves the selection to the preset manager.
    ASSERT_TRUE (other.presetLibrary.selectByIndex (0, 0));
    // true marks a preset-file read, which leaves the current selection as it is.
    ASSERT_TRUE (other.readStateChunk (forPreset.getData(), (int) forPreset.getSize(), true));
    EXPECT_TRUE (other.presetLibrary.getCurrentPreset().valid);
}

TEST (ProcessorState, StartsFromTheFactoryDefaultOrTheEmbeddedState)
{
    RumloAudioProcessor maker;
    changeEverything (maker);
    const auto presetState = stateOf (maker, true);

    int embeddedSize = 0;
    // If there is no embedded default, findResource gives null and the comparison with it is
    // skipped.
    const auto* embedded = findResource ("default_rumlo", embeddedSize);

    struct Case
    {
        const char* what;
        bool installDefault;
        bool damageIt;
        bool expectFactoryState;
    };
    for (const auto& c : { Case { "factory Default", true, false, true }, Case { "no Default", false, false, false },
                           Case { "Default whose chunk is malformed", true, true, false } })
    {
        SCOPED_TRACE (c.what);
        TemporaryContentFolder content;
        if (c.installDefault)
        {
            auto state = presetState;
            if (c.damageIt)
                putInt32 (state, 840, 7); // first slot length shorter than a pattern header
            installPreset (content, "Factory Presets/01_Factory Presets/01_Default.rumlopreset", state);
        }

        RumloAudioProcessor processor;
        const auto current = processor.presetLibrary.getCurrentPreset();
        EXPECT_EQ (current.name, "Default");
        // The name is "Default" in all three cases, but it is valid only when the factory file was
        // applied.
        EXPECT_EQ (current.valid, c.expectFactoryState);
        const auto state = stateOf (processor, true);
        if (c.expectFactoryState)
            EXPECT_EQ (state, presetState);
        else if (embedded != nullptr)
        {
            RumloAudioProcessor fromEmbedded;
            ASSERT_TRUE (fromEmbedded.readStateChunk (embedded, embeddedSize, true));
            EXPECT_EQ (state, stateOf (fromEmbedded, true));
        }
    }
}
