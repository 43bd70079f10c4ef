/*
 * Writes and reads the instrument's saved state at fixed byte offsets: a header, settings
 * integers, a row and column per slot, two name hashes, the host parameters as float32, then one
 * length-prefixed pattern blob per slot. appendTo lays out exactly the bytes byteSize counts.
 * parse checks the header and every slot length before it builds anything, and returns values as
 * stored. sanitised then brings the settings and parameters into range before they are used, and
 * nameHash gives the value stored for preset names.
 */
#include "engine/state/StateChunk.h"

#include "engine/LittleEndian.h"
#include "engine/state/ReverbPresets.h"

#include <cstring>

using LittleEndian::readFloat32;
using LittleEndian::readInt32;
using LittleEndian::writeFloat32;
using LittleEndian::writeInt32;

size_t StateChunk::byteSize() const noexcept
{
    // The fixed part runs up to slotsOffset (840 bytes), then each blob adds its 4-byte length
    // plus its size; two 64-byte blobs would add 136.
    size_t size = (size_t) slotsOffset;
    for (const auto& pattern : patterns)
        size += 4 + pattern.getSize();
    return size;
}

namespace
{
// "RUMLO", a zero byte, 25 spaces, a zero byte.
std::array<uint8_t, StateChunk::headerSize> makeHeader() noexcept
{
    std::array<uint8_t, StateChunk::headerSize> header {};
    // Spaces fill the whole header first; the name and the two zero bytes are then written over
    // them.
    std::memset (header.data(), ' ', header.size());
    std::memcpy (header.data(), "RUMLO", 5);
    header[5] = 0;
    header[header.size() - 1] = 0;
    return header;
}

// The header is built once; appendTo writes it and parse compares against it, so both always
// agree.
const auto chunkHeader = makeHeader();
} // namespace

void StateChunk::appendTo (juce::MemoryBlock& block) const
{
    const auto start = block.getSize();
    // Passing true zero-fills the new space and keeps the block's earlier bytes, so any byte in
    // the fixed part that no field below writes is stored as 0.
    block.setSize (start + byteSize(), true);
    auto* out = static_cast<uint8_t*> (block.getData()) + start;

    std::memcpy (out, chunkHeader.data(), chunkHeader.size());

    writeInt32 (out + versionOffset, version);
    writeInt32 (out + reverbPresetOffset, reverbPreset);
    writeInt32 (out + roomTypeOffset, roomType);
    for (int slot = 0; slot < numSlots; ++slot)
    {
        // Each slot takes 8 bytes at selectionsOffset + 8 × slot: row first, then column.
        writeInt32 (out + selectionsOffset + 8 * slot, factoryPatternRow[(size_t) slot]);
        writeInt32 (out + selectionsOffset + 8 * slot + 4, factoryPatternColumn[(size_t) slot]);
    }
    writeInt32 (out + categoryHashOffset, categoryNameHash);
    writeInt32 (out + presetHashOffset, presetNameHash);

    for (int i = 0; i < numHostParams; ++i)
        writeFloat32 (out + parametersOffset + 4 * i, parameters[(size_t) i]);

    auto* slotData = out + slotsOffset;
    for (const auto& pattern : patterns)
    {
        // The length prefix is the blob's size as int32, the form parse reads back and
        // bounds-checks.
        writeInt32 (slotData, (int32_t) pattern.getSize());
        if (pattern.getSize() > 0)
            std::memcpy (slotData + 4, pattern.getData(), pattern.getSize());
        slotData += 4 + pattern.getSize();
    }
}

std::optional<StateChunk> StateChunk::parse (const void* data, size_t size)
{
    // Anything shorter than the fixed part cannot hold the header and fields read below.
    if (data == nullptr || size < (size_t) slotsOffset)
        return std::nullopt;

    const auto* bytes = static_cast<const uint8_t*> (data);

    // Another product's state (a host may hand us any block) is not ours to apply.
    if (std::memcmp (bytes, chunkHeader.data(), chunkHeader.size()) != 0)
        return std::nullopt;

    // Walk the slot records first: nothing is taken unless all twelve fit.
    std::array<size_t, numSlots> blobOffsets {};
    std::array<size_t, numSlots> blobSizes {};
    size_t offset = (size_t) slotsOffset;
    for (int slot = 0; slot < numSlots; ++slot)
    {
        // The test is written as size minus offset, which cannot underflow because offset never
        // passes size, so a huge length cannot wrap the check.
        if (size - offset < 4)
            return std::nullopt;
        const auto length = readInt32 (bytes + offset);
        offset += 4;
        // The length is compared as a signed int32 before any cast, so a negative length is
        // refused; with 100 bytes left, a length of 101 is refused too.
        if (length < (int32_t) patternBlobHeaderSize || (size_t) length > size - offset)
            return std::nullopt;
        blobOffsets[(size_t) slot] = offset;
        blobSizes[(size_t) slot] = (size_t) length;
        offset += (size_t) length;
    }

    // Only now, with every blob known to fit, are the fixed fields read; they all lie below
    // slotsOffset and so inside the data.
    StateChunk chunk;
    chunk.version = readInt32 (bytes + versionOffset);
    chunk.reverbPreset = readInt32 (bytes + reverbPresetOffset);
    chunk.roomType = readInt32 (bytes + roomTypeOffset);
    for (int slot = 0; slot < numSlots; ++slot)
    {
        chunk.factoryPatternRow[(size_t) slot] = readInt32 (bytes + selectionsOffset + 8 * slot);
        chunk.factoryPatternColumn[(size_t) slot] = readInt32 (bytes + selectionsOffset + 8 * slot + 4);
    }
    chunk.categoryNameHash = readInt32 (bytes + categoryHashOffset);
    chunk.presetNameHash = readInt32 (bytes + presetHashOffset);

    for (int i = 0; i < numHostParams; ++i)
        chunk.parameters[(size_t) i] = readFloat32 (bytes + parametersOffset + 4 * i);

    for (int slot = 0; slot < numSlots; ++slot)
        chunk.patterns[(size_t) slot].replaceAll (bytes + blobOffsets[(size_t) slot], blobSizes[(size_t) slot]);

    return chunk;
}

StateChunk StateChunk::sanitised() const
{
    auto result = *this;
    result.reverbPreset = validReverbPreset (result.reverbPreset);
    // Room types 0..3 are kept; anything else, negatives included, becomes 0.
    if (! juce::isPositiveAndBelow (result.roomType, numRoomTypes))
        result.roomType = 0;

    // specs[i] serves as the spec of parameter i, so the chunk's parameter order must match the
    // host table's order.
    const auto& specs = hostParamSpecs();
    for (size_t i = 0; i < result.parameters.size(); ++i)
    {
        auto& value = result.parameters[i];
        // NaN or infinity becomes the default; a finite value is clamped, so 1.5 becomes 1 and
        // −0.2 becomes 0.
        value = std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : specs[i].normalisedDefault();
    }
    return result;
}

int32_t StateChunk::nameHash (const juce::String& name) noexcept
{
    // hashCode's int is stored as it comes, so the same name always yields the same stored value.
    return (int32_t) name.hashCode();
}
