#pragma once

#include "engine/state/StateChunk.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

// The readable source of a saved state (the embedded default state, the
// factory presets), one statement per line; a word starting with "#" starts a comment:
//
//   version 0x00010000                  stored version (default: the current one)
//   reverb-preset 1                     0..8
//   room 0                              0..3
//   master 0.5 0.5 0.3 0.5 0.6155       Room Level, Reverb Level, Reverb Decay, Hi Shelf, Output Volume
//   slot C# pattern 0 17 [select R C] [instrument tambourine] [length 4] [sync beat]
//           [shuffle-mode sixteenth] [params pattern] [Duration=0.8425 ...]
//
// A slot's pattern is a copy of the factory pattern at (row, column); its
// remembered selection is that pair unless "select" names another. Its eleven
// parameters start at the table defaults ("params pattern": at the factory
// pattern's own values) and Name=value pairs (Pan, Gain, Filter, Reverb, FadeIn,
// FadeOut, Pitch, Duration, Delay, Humanize, Shuffle) replace single values.
// "instrument", "length", "sync" and "shuffle-mode" replace the copy's settings;
// a length shorter than the copy's scales its time, so every event stays.
struct StateSource
{
    // A factory pattern as a slot file's bytes, by catalogue position; empty when unknown.
    using PatternLookup = std::function<juce::MemoryBlock (int row, int column)>;

    // Compiles the lines into a chunk, or returns nothing and sets error
    // ("line N: ...").
    static std::optional<StateChunk> compile (const juce::StringArray& lines, const PatternLookup& patterns,
                                              juce::String& error);
};
