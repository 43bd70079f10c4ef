#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A hosted plug-in takes its state in its host format's own wrapping: JUCE's
// VST3 host keeps the component state in XML, its VST 2.4 host uses a chunk
// bank ("CcnK"/"FBCh"). This wraps a plug-in's bare state chunk so that
// setStateInformation hands exactly those bytes to the plug-in.
juce::MemoryBlock wrapStateForHost (const juce::AudioPluginInstance& plugin, const juce::MemoryBlock& chunk);
