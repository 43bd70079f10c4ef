#pragma once

#include "engine/dsp/SnappingBiquad4.h"
#include "engine/voices/FadeEnvelope.h"
#include "engine/patterns/SEQEvent.h"
#include "engine/patterns/SEQPatternData.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

class ShakerSynth;
class MVSampler;

// How far the pattern is read ahead of what is heard, in seconds.
constexpr float lookAheadSeconds = 0.1837f;

// Plays one note slot: runs the slot's pattern in time with the host, starts a
// sample for every event that comes due and mixes the slot's sampler through its
// low-pass filter, fade envelope and gain.
class ShakerVoice : public juce::SynthesiserVoice
{
public:
    explicit ShakerVoice (ShakerSynth& owner);
    ~ShakerVoice() override;

    bool canPlaySound (juce::SynthesiserSound* sound) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int pitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>& output, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;
    void setCurrentPlaybackSampleRate (double rate) override;

    virtual int getSlot() const { return voiceIndex; }
    void setVoiceIndex (int index) noexcept { voiceIndex = index; }

    // Where the pattern starts for a host position, by the pattern's sync mode.
    double syncPosition (const SEQPatternData& pattern, double ppq) const;
    // Samples of look-ahead at the voice's rate.
    int lookAheadSamples() const noexcept;

private:
    void takeWindow (int startSample);
    void triggerEvents (const SEQTrigger* triggers, int count, int baseDelay, const HumanizeAmounts& amounts);
    double syncPosition (int32_t syncMode, int patternLength, double ppq) const;
    void setTempo (SEQPatternData& pattern, double bpm) const;

    SEQPatternData& pattern() const;
    MVSampler& sampler() const;

    SnappingBiquad4 filters; // lanes: dry left, dry right, send left, send right
    ShakerSynth* synth;
    bool started = false;
    int slot = 0;
    int voiceIndex = -1;
    double startPpq = 0.0;
    FadeEnvelope envelope;

    // The stretch whose pattern window this voice has already taken.
    uint32_t windowSerial = 0;
    bool windowTaken = false;
    double lastLookAheadBeats = 0.0;

    JUCE_DECLARE_NON_COPYABLE (ShakerVoice)
};
