#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// A preset file: a 16-byte header (manufacturer code, plug-in code, a constant
// word, the total size) followed by a state chunk. Data without the header is
// taken as a bare state chunk.
struct PresetFile
{
    static constexpr uint32_t manufacturerCode = 0x4d6f7276; // 'Morv', stored as "vroM"
    static constexpr uint32_t pluginCode = 0x5a76756b;       // the plug-in code, stored as the bytes "kuvZ"
    static constexpr uint32_t headerWord = 0x01000000;
    static constexpr size_t headerSize = 16;
    static constexpr const char* extension = "rumlopreset";

    // Preset data larger than this is refused unread: far above any real state.
    static constexpr int64_t maximumSize = 4 * 1024 * 1024;

    // The check every reader applies. Returns the state chunk's bytes (the
    // header removed), or nothing when the data is not preset data. The chunk
    // itself is not examined. expectedStateSize -1 accepts a bare state of any size.
    static std::optional<juce::MemoryBlock> extractState (const void* data, size_t size, int expectedStateSize = -1);

    // Prepends the header to a state chunk, in place.
    static void addHeader (juce::MemoryBlock& block);

    // Reads a whole file, refusing missing, unreadable and oversized ones.
    static std::optional<juce::MemoryBlock> readWholeFile (const juce::File& file);
};
