#pragma once

#include "engine/voices/MVSampler.h"
#include "engine/voices/SampleLibrary.h"
#include "engine/state/ParameterTables.h"
#include "engine/patterns/SEQPatternData.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>


// The processor's synthesiser: holds the sample library (shared with the other
// instances), owns one sampler and one pattern per note slot, the host transport
// copy and the per-slot values the slot voices read. A MIDI note goes to the voice
// of its slot (note modulo 12).
class ShakerSynth : public juce::Synthesiser
{
public:
    // The longest stretch rendered at once: the processor cuts longer host blocks.
    static constexpr int maxBlockLength = 16000;

    // Takes the sample library of the content folder; tells the user once when any
    // of its archives is missing.
    ShakerSynth();
    ~ShakerSynth() override;

    // Round-robin modes, the library's samples in every sampler, default patterns and slot defaults.
    void setUpInstruments();
    void setPatternsSampleRate (double rate);

    void noteOn (int midiChannel, int midiNoteNumber, float velocity) override;
    void noteOff (int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff) override;

    void handlePitchWheel (int, int) override {}
    void handleController (int, int, int) override {}
    void handleAftertouch (int, int, int) override {}
    void handleChannelPressure (int, int) override {}
    void handleSustainPedal (int, bool) override {}
    void handleSostenutoPedal (int, bool) override {}
    void handleSoftPedal (int, bool) override {}
    void handleProgramChange (int, int) override {}

    // The lock JUCE holds while it handles notes and renders.
    const juce::CriticalSection& getSynthLock() const noexcept { return lock; }

    // Starts a stretch of numSamples (at most maxBlockLength): clears the slots'
    // send buses and lets the voices take one pattern window for it.
    void beginBlock (int numSamples) noexcept;
    int getBlockLength() const noexcept { return blockLength; }
    uint32_t getBlockSerial() const noexcept { return blockSerial; }
    // Where in the current stretch the next render call starts (the time of a MIDI event being handled).
    int getRenderPosition() const noexcept { return renderPosition; }

    // Per slot, the filtered and scaled reverb send of the current stretch (left, right).
    float* slotSend (int slot, int channel) noexcept { return sendBuses[(size_t) (2 * slot + channel)].get(); }
    // Adds every slot's send over n samples into left and right.
    void sumSends (float* left, float* right, int n) const noexcept;

    const SampleLibrary& getSampleLibrary() const noexcept { return *library; }

private:
    // Before the samplers, which play from it, so it outlives them.
    std::shared_ptr<const SampleLibrary> library;

public:
    std::array<MVSampler, numSlots> samplers;
    std::array<SEQPatternData, numSlots> patterns;
    double hostPpq = 0.0;
    double hostBpm = 120.0;
    std::array<float, numSlots> slotFadeIn;
    std::array<float, numSlots> slotFadeOut;
    std::array<float, numSlots> slotPitch;
    std::array<float, numSlots> slotDuration;
    std::array<float, numSlots> slotDelay;
    bool hostPlaying = false;

protected:
    void renderVoices (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) override;
    using juce::Synthesiser::renderVoices;

private:
    void setDefaultPatterns();

    int blockLength = 0;
    uint32_t blockSerial = 0;
    int renderPosition = 0;
    std::array<juce::HeapBlock<float>, 2 * numSlots> sendBuses;

    JUCE_DECLARE_NON_COPYABLE (ShakerSynth)
};
