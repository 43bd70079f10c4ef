#pragma once

#include "engine/voices/MVInstrument.h"
#include "engine/samples/MVSample.h"
#include "engine/voices/MVSamplerNote.h"
#include "engine/voices/MVSamplerVoice.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <vector>

// One slot's sample instrument: samples listed per note and velocity, 64 playback
// voices mixed into stereo buses and send buffers.
class MVSampler : public MVInstrument
{
public:
    static constexpr int numNotes = 128;
    static constexpr int numVoices = 64;
    static constexpr int numBuses = 4;
    static constexpr int maxRenderFrames = 16384;

    MVSampler();
    ~MVSampler() override;

    void handleMidi (uint8_t status, uint8_t data1, uint8_t data2, int sampleOffset) override;
    void noteOn (int note, int velocity, int delay) override;

    // Creates a sample for a packed entry of entrySize bytes (at least its 16-byte
    // header); this sampler owns it. nullptr when the entry is too short.
    MVSample* addSample (const uint8_t* packedEntry, uint32_t entrySize);

    MVSample* pickSample (int note, int velocity);
    void startVoice (int note, int velocity, int delay, MVSample* sample);

    // Mixes n frames (clamped to 1..16384) into the buses and sends, from index 0.
    void render (int n);

    // Stops every voice; safe from any thread. The audio thread serves the request
    // before it renders again, so the active list is never changed under its feet.
    void stopAllVoices() noexcept { stopRequested.store (true, std::memory_order_release); }
    // Serves a pending stop request; called by the audio thread before it renders.
    void serveStopRequest();

    // Silences every voice at once: the audio thread, or while nothing renders.
    void silenceAllVoices();

    // Rate and a clean start: every voice silenced, the active list empty.
    void prepare (float rate);

    // Read access for the slot voice and for tests.
    const float* bus (int index) const noexcept { return busBuffers[(size_t) index].get(); }
    float* sendBuffer (int index) noexcept { return sendBuffers[(size_t) index].get(); }
    MVSamplerVoice* firstActiveVoice() const noexcept { return activeFirst; }
    const MVSamplerVoice& voice (int index) const noexcept { return voices[(size_t) index]; }
    // How many voices have started since construction.
    uint64_t getStartCount() const noexcept { return startCount; }

    std::array<MVSamplerNote, numNotes> notes;
    std::vector<std::unique_ptr<MVSample>> samples;

    float gain = 0.7f;
    float filter = 1.0f;
    std::array<int32_t, numNotes> noteBus {};
    std::array<float, 2> panGains { 1.0f, 1.0f };
    std::array<float, numNotes> noteGain;
    std::array<float, numNotes> notePitch;
    float reverbSend = 0.0f;
    std::array<float, numNotes> noteSend2 {};
    std::array<float, numNotes> noteExponent;
    float sampleRate = 44100.0f;

private:
    static bool isValidNote (int note) noexcept { return note >= 0 && note < numNotes; }
    void appendActive (MVSamplerVoice& voice);
    // Adds frames [first, end) of a voice's run to the buses and sends from `offset` on.
    void mixVoice (const MVSamplerVoice& voice, const float* left, const float* right, int first, int end,
                   int offset) noexcept;
    void unlinkActive (MVSamplerVoice& voice);

    MVSamplerVoice* activeFirst = nullptr;
    MVSamplerVoice* activeLast = nullptr;
    std::array<MVSamplerVoice, numVoices> voices;
    int32_t nextVoice = 0;
    uint64_t startCount = 0;

    std::array<juce::HeapBlock<float>, numBuses> busBuffers; // interleaved stereo
    std::array<juce::HeapBlock<float>, 2 * 2> sendBuffers;   // left 1, right 1, left 2, right 2
    std::atomic<bool> stopRequested { false };

    JUCE_DECLARE_NON_COPYABLE (MVSampler)
};
