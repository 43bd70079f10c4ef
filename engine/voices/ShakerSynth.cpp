/*
 * A juce::Synthesiser whose voices are chosen by note slot, which plays samples from the shared
 * SampleLibrary and sums per-slot send buses into stereo. The constructor acquires the library and
 * sets slot defaults. setUpInstruments points every sampler's notes at the library's lists and
 * writes the default patterns. In each block, beginBlock clears the buses, renderVoices records
 * the stretch being rendered, and sumSends adds the buses into the output.
 */
#include "engine/voices/ShakerSynth.h"

#include "engine/voices/MissingFilesNotice.h"
#include "engine/voices/ShakerVoice.h"

namespace
{
// Default events: sixteen quiet eggs on every sixteenth of four beats.
constexpr float defaultTempo = 110.0f;
constexpr float defaultRate = 44100.0f;
} // namespace

ShakerSynth::ShakerSynth()
{
    slotFadeIn.fill (0.01f);
    slotFadeOut.fill (0.05f);
    slotPitch.fill (0.5f);
    slotDuration.fill (1.0f);
    slotDelay.fill (0.5f);
    for (auto& bus : sendBuses)
        bus.malloc ((size_t) maxBlockLength); // beginBlock clears what a stretch uses

    library = SampleLibrary::acquire();
    // An incomplete library still plays whatever it holds; the notice is shown once per synth.
    if (! library->isComplete())
        MissingFilesNotice::show();
}

ShakerSynth::~ShakerSynth()
{
    // The voices point into this object; let them go before the samplers and patterns.
    clearVoices();
    clearSounds();
}

void ShakerSynth::setUpInstruments()
{
    for (auto& sampler : samplers)
        for (int note = 1; note <= numInstruments; ++note)
        {
            // Index 0 of notes is left alone; notes 1..numInstruments each read one instrument's
            // lists.
            sampler.notes[(size_t) note].mode = static_cast<int32_t> (RoundRobinMode::Cycle);
            sampler.notes[(size_t) note].useSharedLists (library->listsOf (note));
        }

    setDefaultPatterns();

    slotFadeIn.fill (0.01f);
    slotFadeOut.fill (0.05f);
    slotPitch.fill (0.5f);
    slotDuration.fill (1.0f);
    slotDelay.fill (0.5f);
}

void ShakerSynth::setDefaultPatterns()
{
    SEQEventValues values;
    values.sound = 1;
    values.velocity = 5.0f;
    values.reserved = 0.0f;
    values.pitch = 1.0f;
    values.duration = 0.2f;
    values.gain = 0.75f;

    for (auto& pattern : patterns)
    {
        pattern.tempo = defaultTempo;
        pattern.sampleRate = defaultRate;
        // These match defaultTempo and defaultRate: 110 beats a minute at 44100 Hz gives about
        // 24054.5 samples per beat.
        pattern.beatsPerSample = 110.0 / 60.0 / 44100.0;
        pattern.samplesPerBeat = 44100.0 * 60.0 / 110.0;
        pattern.playing = false;

        for (int i = 0; i < 16; ++i)
        {
            const double x = 0.25 * i;
            // This puts four events in each of steps 0..3: i = 5 gives x = 1.25, so step 1 at
            // offset 0.25.
            const auto step = (int) std::floor (x);
            pattern.steps[(size_t) step].insertEvent (values, (float) (x - step), pattern.lock);
        }
    }
}

void ShakerSynth::setPatternsSampleRate (double rate)
{
    for (auto& pattern : patterns)
    {
        // Each pattern stops, and its beat timing is derived again from its own tempo: 120 beats a
        // minute at 48000 Hz gives 24000 samples per beat.
        pattern.playing = false;
        pattern.sampleRate = (float) rate;
        const float beatsPerSecond = pattern.tempo / 60.0f;
        pattern.samplesPerBeat = rate / (double) beatsPerSecond;
        pattern.beatsPerSample = (double) beatsPerSecond / rate;
    }
}

void ShakerSynth::noteOn (int midiChannel, int midiNoteNumber, float velocity)
{
    const juce::ScopedLock sl (lock);
    // Notes an octave apart share a slot: 1, 13 and 61 all map to slot 1. The first voice with
    // that slot is restarted whether or not it is playing.
    const int slot = midiNoteNumber % 12;

    for (auto* sound : sounds)
    {
        if (! sound->appliesToNote (midiNoteNumber) || ! sound->appliesToChannel (midiChannel))
            continue;

        for (auto* voice : voices)
            if (auto* shakerVoice = dynamic_cast<ShakerVoice*> (voice); shakerVoice != nullptr && shakerVoice->getSlot() == slot)
            {
                startVoice (voice, sound, midiChannel, midiNoteNumber, velocity);
                return;
            }
    }
}

void ShakerSynth::noteOff (int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff)
{
    const juce::ScopedLock sl (lock);

    for (auto* voice : voices)
    {
        if (voice->getCurrentlyPlayingNote() != midiNoteNumber || ! voice->isPlayingChannel (midiChannel))
            continue;

        auto sound = voice->getCurrentlyPlayingSound();
        if (sound == nullptr || ! sound->appliesToNote (midiNoteNumber) || ! sound->appliesToChannel (midiChannel))
            continue;

        // The key is released even when a pedal keeps the voice sounding.
        voice->setKeyDown (false);
        if (! (voice->isSustainPedalDown() || voice->isSostenutoPedalDown()))
            stopVoice (voice, velocity, allowTailOff);
    }
}

void ShakerSynth::beginBlock (int numSamples) noexcept
{
    // Lengths past maxBlockLength are cut so the clear stays inside buses allocated at that size.
    blockLength = juce::jlimit (0, maxBlockLength, numSamples);
    ++blockSerial;
    renderPosition = 0;
    for (auto& bus : sendBuses)
        std::fill_n (bus.get(), blockLength, 0.0f);
}

void ShakerSynth::renderVoices (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    // During the base call renderPosition is the stretch's start within the block; afterwards it
    // is the stretch's end.
    renderPosition = startSample;
    juce::Synthesiser::renderVoices (buffer, startSample, numSamples);
    renderPosition = startSample + numSamples;
}

void ShakerSynth::sumSends (float* left, float* right, int n) const noexcept
{
    // Only the part that beginBlock cleared is read.
    n = juce::jlimit (0, blockLength, n);
    for (int slot = 0; slot < numSlots; ++slot)
    {
        // Buses come in pairs per slot: 2*slot is left and 2*slot+1 is right.
        juce::FloatVectorOperations::add (left, sendBuses[(size_t) (2 * slot)].get(), n);
        juce::FloatVectorOperations::add (right, sendBuses[(size_t) (2 * slot + 1)].get(), n);
    }
}
