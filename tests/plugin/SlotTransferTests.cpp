/*
 * Tests moving one slot's settings through a SlotFile: captureSlot gathers a slot's parameter
 * values and pattern, write turns them into bytes, SlotFile::read parses the bytes back, and
 * applySlot installs the result in a slot of the processor. Parameters are compared value by
 * value, and patterns are compared through their serialized blobs. The tests also check that
 * applying a slot stops that slot's running voice by the next processBlock, and that a
 * default-constructed SlotFile or an out-of-range slot number changes nothing.
 */
#include "engine/patterns/PatternBlob.h"
#include "tests/engine/voices/EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace EngineTestSupport;

namespace
{
// Patterns count as equal exactly when serializePattern writes the same bytes for both.
juce::MemoryBlock blobOf (const SEQPatternData& pattern) { return serializePattern (pattern); }

// Reads the normalised value of one slot parameter from the processor's host-facing parameter
// list, found through slotParamIndex for the slot and parameter number.
float parameterValue (RumloAudioProcessor& processor, int slot, int param)
{
    return processor.getParameters()[slotParamIndex (slot, static_cast<SlotParam> (param))]->getValue();
}
} // namespace

TEST (SlotTransfer, ASlotCapturedFromOneSlotAppliesToAnotherUnchanged)
{
    NoLibrary noLibrary;
    RumloAudioProcessor processor;
    // Each parameter gets its own value, 0.05 plus 0.08 per index (index 3 gets 0.29), so a
    // parameter applied to the wrong place shows up as a mismatch.
    for (int p = 0; p < numSlotParams; ++p)
        setParameter (processor, slotParamIndex (2, static_cast<SlotParam> (p)), 0.05f + 0.08f * (float) p);
    auto& source = processor.synth.patterns[2];
    setEvents (source, { 0.0, 1.5, 2.25, 3.75 }, instrumentCaxixi + 1, 4);
    source.instrument = instrumentCaxixi;
    source.syncMode = syncTimeline;
    // The row and column are set on the destination slot 7, so the test can later see that
    // applying a file there leaves them as they were.
    processor.factoryPatternRow[7] = 3;
    processor.factoryPatternColumn[7] = 8;

    const auto captured = processor.captureSlot (2);
    const auto bytes = captured.write();
    // The expected size, 104 + 4 * 32 = 232 bytes, pins the written layout for this source slot,
    // so a change to the format fails here first.
    ASSERT_EQ (bytes.getSize(), 104u + 4 * 32);
    for (int p = 0; p < numSlotParams; ++p)
        EXPECT_EQ (captured.parameters[(size_t) p], parameterValue (processor, 2, p));

    // The bytes go back through SlotFile::read instead of the captured object being applied
    // directly, so the round trip through the file format is part of what is checked.
    ASSERT_TRUE (processor.applySlot (7, *SlotFile::read (bytes.getData(), bytes.getSize())));
    for (int p = 0; p < numSlotParams; ++p)
        EXPECT_EQ (parameterValue (processor, 7, p), parameterValue (processor, 2, p)) << p;
    // source still refers to slot 2, which applying to slot 7 must leave untouched, so its blob is
    // the reference.
    EXPECT_EQ (blobOf (processor.synth.patterns[7]), blobOf (source));
    EXPECT_EQ (processor.factoryPatternRow[7], 3) << "a slot file leaves the remembered factory choice alone";
    EXPECT_EQ (processor.factoryPatternColumn[7], 8);
}

TEST (SlotTransfer, ApplyingSilencesTheSlotBeforeItsNextRender)
{
    NoLibrary noLibrary;
    RumloAudioProcessor processor;
    // The processor is prepared first so that the processBlock below runs at a known rate with
    // 512-sample blocks.
    processor.prepareToPlay (48000.0, 512);
    // A mono fixture entry whose generator returns 1000 for every index, registered so the sampler
    // has audible material.
    const auto entry = PackedSampleFixture::makeMonoEntry (48000, [] (int) { return 1000; });
    auto* sample = registerFlatSample (processor.synth, entry, 1, 0);
    auto& sampler = processor.synth.samplers[4];
    sampler.startVoice (1, 100, 0, sample);
    // The voice must be running before the apply; otherwise the final null check would pass
    // without proving anything.
    ASSERT_NE (sampler.firstActiveVoice(), nullptr);

    // Silencing takes effect by the next render, which is why the voice is checked only after one
    // processBlock.
    ASSERT_TRUE (processor.applySlot (4, SlotFile::empty()));
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (sampler.firstActiveVoice(), nullptr);
}

TEST (SlotTransfer, NothingIsAppliedToASlotOutsideTheInstrumentOrWithoutAPattern)
{
    NoLibrary noLibrary;
    RumloAudioProcessor processor;
    // The whole capture is written out before the attempts, so the final byte comparison catches a
    // change to either the parameters or the pattern.
    const auto before = processor.captureSlot (0).write();
    SlotFile headless;
    // A value of 0.9 in every parameter would be easy to spot if a refused apply had written them
    // anyway.
    headless.parameters.fill (0.9f);

    // The default SlotFile is refused even with its parameters set. SlotFile::empty() is accepted
    // for a valid slot elsewhere, so the next two calls fail only because -1 and numSlots lie just
    // outside 0 to numSlots - 1.
    EXPECT_FALSE (processor.applySlot (0, headless));
    EXPECT_FALSE (processor.applySlot (-1, SlotFile::empty()));
    EXPECT_FALSE (processor.applySlot (numSlots, SlotFile::empty()));
    EXPECT_EQ (processor.captureSlot (0).write(), before);
}
