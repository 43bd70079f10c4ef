#pragma once

#include "engine/state/ParameterTables.h"
#include "engine/patterns/SEQPatternData.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

// One pattern of the factory pattern text sources (resources/patterns, notation
// in its README.md), as read, before it becomes a SlotFile.
struct PatternSource
{
    struct Event
    {
        double at = 0.0; // position in steps from the pattern start
        float velocity = 0.0f, pitch = 1.0f, duration = 0.2f, gain = 0.75f;
        bool flam = false; // a grace stroke, written to sit just before the next one
    };

    juce::String name;        // file base name: "<name>.rumloslot", resource "<name>_rumloslot"
    juce::String displayName; // as the catalogue shows it
    juce::String where;       // "file:line" of the pattern line, for messages
    int32_t instrument = instrumentEgg;
    int32_t length = 4;
    int32_t grid = grid16;
    int32_t syncMode = syncBeat;
    int32_t shuffleMode = shuffleSixteenths;
    HumanizeAmounts humanize;
    std::array<float, numSlotParams> slotParameters {};
    std::vector<Event> events;

    // Fills a pattern with these settings and events (sound = instrument + 1).
    void fillPattern (SEQPatternData& pattern) const;
};

// Reads the notation; on the first error returns false and sets `error` to
// "file:line: message".
bool parsePatternSources (const juce::File& file, std::vector<PatternSource>& into, juce::String& error);

// Keywords of the notation, shared with the review listing.
const char* instrumentKeyword (int instrument) noexcept;
const char* gridKeyword (int grid) noexcept;
int gridSubdivisions (int grid) noexcept;
