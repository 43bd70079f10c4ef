#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A host transport that keeps playing at a fixed tempo; whoever renders moves
// it on after each block.
class RunningTransport : public juce::AudioPlayHead
{
public:
    explicit RunningTransport (double beatsPerMinute) : bpm (beatsPerMinute) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        return info;
    }

    void advance (int numSamples, double sampleRate) noexcept { ppq += numSamples * bpm / 60.0 / sampleRate; }

    const double bpm;
    double ppq = 0.0; // the rendering thread's only
};
