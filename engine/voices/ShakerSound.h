#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The synthesiser's one sound: every note and channel plays it.
class ShakerSound : public juce::SynthesiserSound
{
public:
    bool appliesToNote (int) override { return true; }
    bool appliesToChannel (int) override { return true; }
};
