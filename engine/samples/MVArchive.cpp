/*
 * Reads an in-memory archive: a header holding a four-byte tag and a little-endian entry count,
 * then fixed-size name slots, a 4-byte offset for each entry and a 4-byte size for each entry.
 * parse copies the whole block into owned storage and points `names`, `offsets` and `sizes` into
 * that copy. findEntry returns pointers into the copy, so they stay valid only until the next
 * clear or parse.
 */
#include "engine/samples/MVArchive.h"

#include "engine/LittleEndian.h"

#include <cstring>

void MVArchive::clear()
{
    data.free();
    size = 0;
    numEntries = 0;
    names = offsets = sizes = nullptr;
}

bool MVArchive::parse (const juce::MemoryBlock& block)
{
    // Clearing first means a failed parse leaves the archive empty, not holding the previous data.
    clear();

    const auto blockSize = (uint64_t) block.getSize();
    // The upper limit lets the size fit in the uint32 `size` and keeps the bounds checks below in
    // 64-bit range.
    if (blockSize < headerSize || blockSize > 0xffffffffu)
        return false;

    const auto* bytes = static_cast<const uint8_t*> (block.getData());
    if (std::memcmp (bytes, "ravm", 4) != 0)
        return false;

    const auto count = LittleEndian::readUInt32 (bytes + 4);
    // The table size is computed in 64 bits, so a huge count cannot wrap past the block size.
    if (headerSize + (uint64_t) tableBytesPerEntry * count > blockSize)
        return false;

    data.malloc (blockSize);
    std::memcpy (data.get(), bytes, blockSize);
    size = (uint32_t) blockSize;
    numEntries = count;
    names = data.get() + headerSize;
    offsets = names + (size_t) nameSlotSize * count;
    sizes = offsets + (size_t) 4 * count;
    return true;
}

const uint8_t* MVArchive::findEntry (const char* name, uint32_t& entrySize) const
{
    if (! holdsData() || numEntries == 0 || name == nullptr)
        return nullptr;

    // A name fits a slot only with its NUL inside the slot.
    const auto nameLength = std::strlen (name);
    if (nameLength >= nameSlotSize)
        return nullptr;

    for (uint32_t i = 0; i < numEntries; ++i)
    {
        // The terminator is compared too, so "abc" does not match a slot holding "abcd".
        if (std::memcmp (names + (size_t) nameSlotSize * i, name, nameLength + 1) != 0)
            continue;

        const auto offset = LittleEndian::readUInt32 (offsets + 4 * (size_t) i);
        const auto length = LittleEndian::readUInt32 (sizes + 4 * (size_t) i);
        // The sum is taken in 64 bits, so it cannot wrap. An entry reaching past the data is
        // skipped, and the search goes on to later entries with the same name.
        if ((uint64_t) offset + length > size)
            continue;

        entrySize = length;
        return data.get() + offset;
    }
    return nullptr;
}
