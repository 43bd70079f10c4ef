#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// A sample archive (".mva") held whole in memory: a flat container of named
// entries. Little-endian layout:
//   0   "ravm" magic, 4 u32 entry count N, 8..31 reserved
//   32  N names in 64-byte slots, each ended by a NUL inside its slot
//   then N u32 offsets (from the archive start), then N u32 sizes.
// An archive whose header or tables reach past its end is rejected; an entry
// whose data reaches past the end is never handed out.
class MVArchive
{
public:
    static constexpr size_t headerSize = 32;
    static constexpr size_t nameSlotSize = 64;
    static constexpr size_t tableBytesPerEntry = nameSlotSize + 4 + 4;

    MVArchive() = default;

    // Replaces the content with a copy of block; false (holding no data) when the
    // block is not a well-formed archive.
    bool parse (const juce::MemoryBlock& block);
    bool holdsData() const { return data != nullptr; }

    // The entry's first byte inside this archive and its size, or null when no
    // usable entry has exactly that name. Pointers die with the archive.
    const uint8_t* findEntry (const char* name, uint32_t& entrySize) const;

    uint32_t getNumEntries() const { return numEntries; }

private:
    void clear();

    uint32_t size = 0;
    juce::HeapBlock<uint8_t> data;
    uint32_t numEntries = 0;
    const uint8_t* names = nullptr;
    const uint8_t* offsets = nullptr;
    const uint8_t* sizes = nullptr;

    JUCE_DECLARE_NON_COPYABLE (MVArchive)
};
