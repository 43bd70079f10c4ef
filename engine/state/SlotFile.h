#pragma once

#include "engine/state/ParameterTables.h"
#include "engine/patterns/SEQPatternData.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

// The portable form of one note slot: its eleven host parameters as normalised
// float32 values in SlotParam order, then the slot's pattern blob. Slot files
// on disk, the embedded empty slot and the factory patterns all use it. There
// is no header: the size alone says how many events follow.
struct SlotFile
{
    static constexpr size_t parameterBytes = 4 * numSlotParams;                // 44
    static constexpr size_t minimumSize = parameterBytes + 60;                 // 104: no events
    static constexpr const char* fileExtension = "rumloslot";
    // Files above this are refused unread: about 131000 events, far beyond any
    // pattern an editor makes.
    static constexpr juce::int64 maximumFileSize = 4 * 1024 * 1024;

    std::array<float, numSlotParams> parameters {}; // 0..1, SlotParam order
    juce::MemoryBlock patternBlob;                  // a whole header and whole records

    // A slot holding the parameter defaults and a new, empty pattern.
    static SlotFile empty();

    // A slot with these parameters and the pattern's blob.
    static SlotFile fromPattern (const std::array<float, numSlotParams>& parameters, const SEQPatternData& pattern);

    // Parses slot data read from outside. Only slot data as this system writes
    // it is accepted: 104 + 32 n bytes, eleven parameters in 0..1 and a pattern
    // header in range (isPatternHeaderInRange); anything else is refused whole.
    // The event records are checked when the blob is applied.
    static std::optional<SlotFile> read (const void* data, size_t size);

    // The slot's bytes, little-endian.
    juce::MemoryBlock write() const;

    // Reads a slot file: nothing for a missing, unreadable or oversized file, or
    // one that changes size while it is read; otherwise as read().
    static std::optional<SlotFile> readFile (const juce::File& file);

    // Writes the slot beside `file` and moves it over, so a failed write keeps
    // whatever was there.
    bool writeFile (const juce::File& file) const;

    // Replaces the pattern's settings and events through the pattern blob reader.
    bool applyPatternTo (SEQPatternData& pattern) const;

    // Number of event records the blob holds.
    int numEvents() const noexcept;

    // The default of each slot parameter, normalised.
    static std::array<float, numSlotParams> defaultParameters();
};
