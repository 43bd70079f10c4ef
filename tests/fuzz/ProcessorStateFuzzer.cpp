// The processor's host state: setStateInformation with any block, then a state
// save and a few rendered blocks with every slot held. A state that is ours is
// applied and saved again unchanged; the output stays finite whatever came in.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/RunningTransport.h"
#include "engine/state/StateChunk.h"
#include "plugin/RumloAudioProcessor.h"

#include <cmath>
#include <memory>

namespace
{
constexpr int blockSize = 256;

struct Rig
{
    Rig()
    {
        processor.setPlayHead (&transport);
        processor.prepareToPlay (44100.0, blockSize);
    }

    // One block; false when any output sample is not finite.
    bool render (juce::MidiBuffer& midi)
    {
        buffer.clear();
        processor.processBlock (buffer, midi);
        transport.advance (blockSize, 44100.0);
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < blockSize; ++i)
                if (! std::isfinite (buffer.getSample (ch, i)))
                    return false;
        return true;
    }

    RunningTransport transport { 137.0 };
    RumloAudioProcessor processor;
    juce::AudioBuffer<float> buffer { 2, blockSize };
};

Rig* rig = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // The build's own content: sample archives and factory presets.
    setenv ("RUMLO_CONTENT_DIR", RUMLO_BUILD_CONTENT_DIR, 1);
    static Rig instance;
    rig = &instance;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& processor = rig->processor;
    const bool ours = StateChunk::parse (data, size).has_value();
    processor.setStateInformation (data, (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max()));

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    FUZZ_CHECK (StateChunk::parse (saved.getData(), saved.getSize()).has_value());
    if (ours)
    {
        const auto applied = StateChunk::parse (data, size)->sanitised();
        for (int i = 0; i < numHostParams; ++i)
            FUZZ_CHECK (processor.getParameters()[i]->getValue() == applied.parameters[(size_t) i]);

        processor.setStateInformation (saved.getData(), (int) saved.getSize());
        juce::MemoryBlock savedAgain;
        processor.getStateInformation (savedAgain);
        FUZZ_CHECK (fuzzing::sameBytes (savedAgain, saved));
    }

    juce::MidiBuffer midi;
    for (int note = 60; note < 72; ++note)
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), note - 60);
    FUZZ_CHECK (rig->render (midi));
    midi.clear();
    FUZZ_CHECK (rig->render (midi));
    for (int note = 60; note < 72; ++note)
        midi.addEvent (juce::MidiMessage::noteOff (1, note), 3 * (note - 60));
    FUZZ_CHECK (rig->render (midi));
    return 0;
}
