#pragma once

#include "tools/host/HostOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A running transport for the plug-in: position in quarter notes, tempo, playing.
class SteadyTransport : public juce::AudioPlayHead
{
public:
    SteadyTransport (double tempoBpm, double sampleRate);

    void setSamplePosition (juce::int64 samples) noexcept { position = samples; }
    juce::Optional<PositionInfo> getPosition() const override;

private:
    double tempo;
    double rate;
    juce::int64 position = 0;
};

// Plays the notes of the options through a prepared plug-in, block by block,
// with every note on and off at its exact sample. Returns the rendered audio.
juce::AudioBuffer<float> renderNotes (juce::AudioPluginInstance& plugin, const HostOptions& options);

// Writes 32-bit float WAV; false when the file cannot be written.
bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate);
