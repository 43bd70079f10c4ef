/*
 * Collects named entries in the order they are added and lays them out as one archive in a single
 * pass: header, then every name slot, then every offset, then every size, then each entry's data
 * back to back in that same order. Names are only checked for length, so duplicates are accepted.
 */
#include "engine/samples/MVArchiveWriter.h"

#include "engine/LittleEndian.h"
#include "engine/samples/MVArchive.h"

bool MVArchiveWriter::addEntry (const juce::String& name, const juce::MemoryBlock& data)
{
    const auto nameBytes = name.getNumBytesAsUTF8();
    // getNumBytesAsUTF8 leaves out the terminator, so at most 63 bytes fit and the slot still ends
    // in a NUL.
    if (name.isEmpty() || nameBytes >= MVArchive::nameSlotSize)
        return false;
    entries.push_back ({ name, data });
    return true;
}

juce::MemoryBlock MVArchiveWriter::write() const
{
    const auto count = (uint64_t) entries.size();
    // Summed in 64 bits so that a large count or large entries cannot wrap before the 32-bit check
    // below.
    uint64_t total = MVArchive::headerSize + MVArchive::tableBytesPerEntry * count;
    for (const auto& entry : entries)
        total += entry.data.getSize();
    if (total > 0xffffffffu)
        return {};

    // Zero-filled, which leaves the reserved header bytes zero and pads every name slot with NULs
    // after its name.
    juce::MemoryBlock block ((size_t) total, true);
    auto* bytes = static_cast<uint8_t*> (block.getData());
    std::memcpy (bytes, "ravm", 4);
    LittleEndian::writeUInt32 (bytes + 4, (uint32_t) count);

    auto* names = bytes + MVArchive::headerSize;
    auto* offsets = names + MVArchive::nameSlotSize * count;
    auto* sizes = offsets + 4 * count;
    // The first entry's data starts right after the tables; with two entries that is 32 + 72 * 2 =
    // 176.
    auto offset = (uint32_t) (MVArchive::headerSize + MVArchive::tableBytesPerEntry * count);

    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& entry = entries[i];
        entry.name.copyToUTF8 (reinterpret_cast<char*> (names + MVArchive::nameSlotSize * i), MVArchive::nameSlotSize);
        LittleEndian::writeUInt32 (offsets + 4 * i, offset);
        LittleEndian::writeUInt32 (sizes + 4 * i, (uint32_t) entry.data.getSize());
        // An empty entry still gets its offset and a size of 0, and the next entry starts at the
        // same offset.
        if (! entry.data.isEmpty())
            std::memcpy (bytes + offset, entry.data.getData(), entry.data.getSize());
        offset += (uint32_t) entry.data.getSize();
    }
    return block;
}
