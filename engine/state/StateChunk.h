#pragma once

#include "engine/state/ParameterTables.h"
#include "engine/patterns/PatternBlob.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <optional>

// The instrument's whole saved state as one byte block: a product header, a
// version, the settings block, the 137 host parameter values and the twelve
// slot patterns, each as a length-prefixed pattern blob. Little-endian.
//
// This is the pure data form: writing appends the exact bytes, reading checks
// the whole block first and yields nothing unless every part lies inside it.
struct StateChunk
{
    static constexpr int32_t currentVersion = 0x00010004;
    static constexpr int numRoomTypes = 4;

    // Byte layout.
    static constexpr int headerSize = 32;
    static constexpr int versionOffset = 32;
    static constexpr int reverbPresetOffset = 36;
    static constexpr int roomTypeOffset = 40;
    static constexpr int selectionsOffset = 44;
    static constexpr int categoryHashOffset = 152;
    static constexpr int presetHashOffset = 156;
    static constexpr int parametersOffset = 292;
    static constexpr int slotsOffset = parametersOffset + 4 * numHostParams; // 840

    int32_t version = currentVersion;
    int32_t reverbPreset = 0;
    int32_t roomType = 0;
    std::array<int32_t, numSlots> factoryPatternRow {};
    std::array<int32_t, numSlots> factoryPatternColumn {};
    int32_t categoryNameHash = 0; // identity of the current preset, for the host only
    int32_t presetNameHash = 0;
    std::array<float, numHostParams> parameters {};
    std::array<juce::MemoryBlock, numSlots> patterns; // one pattern blob per slot

    // Appends the chunk's bytes at the end of the block.
    void appendTo (juce::MemoryBlock& block) const;

    // The size appendTo adds.
    size_t byteSize() const noexcept;

    // Parses a chunk of `size` bytes. Nothing is returned unless the whole
    // chunk is well formed: our 32-byte header (the version is not checked: every
    // stored version reads alike), the fixed part, then for each slot a length
    // of at least one pattern header that lies inside the data. Bytes after the
    // twelfth blob are ignored. Values are returned as stored; see sanitised().
    static std::optional<StateChunk> parse (const void* data, size_t size);

    // A copy with what a reader must not apply as stored replaced: a reverb
    // preset or room type out of range becomes 0, a parameter value that is not
    // finite becomes its default and every value is clamped to 0..1.
    StateChunk sanitised() const;

    // The hash the chunk stores for a preset's names (JUCE's String::hashCode).
    static int32_t nameHash (const juce::String& name) noexcept;
};
