#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Loads a VST3 bundle or a VST 2.4 shared object with JUCE's plug-in hosting.
// Returns nullptr and an error text when the file is missing or not loadable.
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (juce::AudioPluginFormatManager& formats,
                                                       const juce::File& file,
                                                       double sampleRate,
                                                       int blockSize,
                                                       juce::String& error);

// Registers the two formats this host understands.
void addHostFormats (juce::AudioPluginFormatManager& formats);
