/*
 * Checks the saved plugin state's byte layout and how strictly it is parsed back. A chunk that is
 * written, parsed and written again gives the same bytes. Every shorter prefix, every impossible
 * slot length and every changed header byte is refused, and random damage never yields a chunk
 * larger than the data given. Helpers build a sample chunk whose patterns differ in size, and they
 * parse from a heap copy of exact size. The last test covers how sanitised() replaces settings and
 * parameters.
 */
#include "engine/state/StateChunk.h"
#include "engine/LittleEndian.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace
{
// A pattern blob of the given number of events: header then records, bytes varied.
juce::MemoryBlock blobWithEvents (int events, uint8_t seed)
{
    // Each event adds 32 bytes to the pattern header, so three events give 60 + 96 = 156 bytes.
    // The bytes step by 7 from the seed, so slots of equal size still differ.
    juce::MemoryBlock blob ((size_t) ((int) patternBlobHeaderSize + 32 * events));
    for (size_t i = 0; i < blob.getSize(); ++i)
        blob[i] = (char) (seed + i * 7);
    return blob;
}

StateChunk sampleChunk()
{
    StateChunk chunk;
    chunk.reverbPreset = 5;
    chunk.roomType = 2;
    for (int slot = 0; slot < numSlots; ++slot)
    {
        // Rows, columns and pattern sizes (0 to 3 events) differ per slot, so a record written
        // into the wrong slot changes the bytes.
        chunk.factoryPatternRow[(size_t) slot] = slot % 10;
        chunk.factoryPatternColumn[(size_t) slot] = 17 - slot;
        chunk.patterns[(size_t) slot] = blobWithEvents (slot % 4, (uint8_t) slot);
    }
    chunk.categoryNameHash = StateChunk::nameHash ("Factory Presets");
    chunk.presetNameHash = StateChunk::nameHash ("Default");
    for (int i = 0; i < numHostParams; ++i)
        chunk.parameters[(size_t) i] = (float) i / (float) numHostParams + 1.0e-7f;
    return chunk;
}

juce::MemoryBlock bytesOf (const StateChunk& chunk)
{
    juce::MemoryBlock block;
    chunk.appendTo (block);
    return block;
}

int32_t int32At (const juce::MemoryBlock& block, size_t offset)
{
    return (int32_t) LittleEndian::readUInt32 (static_cast<const char*> (block.getData()) + offset);
}

// Parses from a heap copy of exactly `size` bytes, so a read past the end is caught by the sanitizer.
std::optional<StateChunk> parseExactly (const juce::MemoryBlock& block, size_t size)
{
    std::vector<uint8_t> copy (static_cast<const uint8_t*> (block.getData()),
                               static_cast<const uint8_t*> (block.getData()) + size);
    // An empty copy passes nullptr with size 0, which must still give no chunk, as the truncation
    // test checks.
    return StateChunk::parse (copy.empty() ? nullptr : copy.data(), size);
}
} // namespace

TEST (StateChunk, WriteReadWriteIsByteIdentical)
{
    // Covers the current version and the older number 0x00010000. Parse must keep whichever was
    // written, and byteSize() must match what appendTo produced.
    for (const auto version : { StateChunk::currentVersion, (int32_t) 0x00010000 })
    {
        auto chunk = sampleChunk();
        chunk.version = version;
        const auto first = bytesOf (chunk);
        const auto parsed = StateChunk::parse (first.getData(), first.getSize());
        ASSERT_TRUE (parsed.has_value());
        EXPECT_EQ (parsed->version, version);
        EXPECT_EQ (bytesOf (*parsed), first);
        EXPECT_EQ (first.getSize(), chunk.byteSize());
    }
}

TEST (StateChunk, LaysOutHeaderSettingsParametersAndSlots)
{
    StateChunk chunk;
    for (auto& pattern : chunk.patterns)
        pattern = blobWithEvents (0, 1);
    chunk.reverbPreset = 7;
    chunk.roomType = 3;
    chunk.factoryPatternRow[11] = 6;
    chunk.factoryPatternColumn[11] = 14;
    chunk.presetNameHash = StateChunk::nameHash ("Default");
    chunk.parameters[136] = 0.75f;

    // The two leading bytes show that appendTo adds after existing contents. All offsets below are
    // counted from just past them.
    juce::MemoryBlock block ("xy", 2); // appended after what the block holds
    chunk.appendTo (block);
    const auto* bytes = static_cast<const char*> (block.getData()) + 2;

    // Layout: a 32-byte header, then the version at 32, preset at 36 and room at 40, twelve
    // row/column pairs from 44 to 140, hashes at 152 and 156, and 137 floats from 292 to 840. Then
    // come twelve slots of a 4-byte length plus a 60-byte empty pattern: 840 + 12 × 64 = 1608.
    ASSERT_EQ (block.getSize(), 2u + 1608u); // twelve empty patterns
    const char header[32] = { 'R', 'U', 'M', 'L', 'O', 0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                              ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0 };
    EXPECT_EQ (std::memcmp (bytes, header, 32), 0);

    const juce::MemoryBlock body (bytes, 1608);
    EXPECT_EQ (int32At (body, 32), 0x00010004);
    EXPECT_EQ (int32At (body, 36), 7);
    EXPECT_EQ (int32At (body, 40), 3);
    EXPECT_EQ (int32At (body, 44 + 8 * 11), 6);
    EXPECT_EQ (int32At (body, 48 + 8 * 11), 14);
    // The category hash was left unset, so it is written as 0.
    EXPECT_EQ (int32At (body, 152), 0);
    // h = 31 h + c over "Default"
    uint32_t expected = 0;
    for (const char c : std::string ("Default"))
        expected = 31 * expected + (uint32_t) c;
    EXPECT_EQ ((uint32_t) int32At (body, 156), expected);
    // These ranges are padding, written as zeros.
    for (size_t offset = 140; offset < 152; ++offset)
        EXPECT_EQ (body[offset], 0);
    for (size_t offset = 160; offset < 292; ++offset)
        EXPECT_EQ (body[offset], 0);
    EXPECT_EQ (LittleEndian::readUInt32 (body.begin() + 292 + 4 * 136), 0x3f400000u); // 0.75f
    // Each slot begins with its pattern length, and an empty pattern is 60 bytes. Slot 11's length
    // sits at 840 + 11 × 64 = 1544.
    EXPECT_EQ (int32At (body, 840), 60);
    EXPECT_EQ (int32At (body, 840 + 11 * 64), 60);
}

TEST (StateChunk, TruncatedDataNeverParses)
{
    const auto block = bytesOf (sampleChunk());
    // Every prefix from 0 bytes up to one byte short must fail, so each length is checked before
    // it is read.
    for (size_t size = 0; size < block.getSize(); ++size)
        ASSERT_FALSE (parseExactly (block, size).has_value()) << size;
    EXPECT_TRUE (parseExactly (block, block.getSize()).has_value());

    // Bytes after the twelfth pattern are not part of the chunk.
    auto longer = block;
    longer.append ("tail", 4);
    EXPECT_TRUE (parseExactly (longer, longer.getSize()).has_value());
}

TEST (StateChunk, AcceptsOnlyOurHeader)
{
    const auto block = bytesOf (sampleChunk());
    // Any changed header byte, or another product's block of the same shape.
    for (const size_t at : { 0, 4, 5, 6, 20, 31 })
    {
        auto foreign = block;
        foreign[at] = (char) (foreign[at] ^ 0x41);
        EXPECT_FALSE (parseExactly (foreign, foreign.getSize()).has_value()) << at;
    }
    auto zeroed = block;
    std::memset (zeroed.getData(), 0, (size_t) StateChunk::headerSize);
    EXPECT_FALSE (parseExactly (zeroed, zeroed.getSize()).has_value());
}

TEST (StateChunk, RejectsEverySlotLengthThatDoesNotFit)
{
    const auto block = bytesOf (sampleChunk());
    const auto chunk = sampleChunk();

    size_t offset = StateChunk::slotsOffset;
    for (int slot = 0; slot < numSlots; ++slot)
    {
        const auto length = (int32_t) chunk.patterns[(size_t) slot].getSize();
        const auto remaining = (int32_t) (block.getSize() - offset - 4);
        // Refused lengths: negatives, zero, one below the 60-byte empty pattern, one more than the
        // bytes left after this length field, and the largest int32.
        for (const int32_t bad : { -1, std::numeric_limits<int32_t>::min(), 0, 59, remaining + 1,
                                   std::numeric_limits<int32_t>::max() })
        {
            auto corrupted = block;
            LittleEndian::writeUInt32 (static_cast<char*> (corrupted.getData()) + offset, (uint32_t) bad);
            EXPECT_FALSE (parseExactly (corrupted, corrupted.getSize()).has_value()) << "slot " << slot << " length " << bad;
        }
        // Skips this slot's length field and its original pattern, so the next slot's field is
        // found while earlier ones stay valid.
        offset += 4 + (size_t) length;
    }
}

TEST (StateChunk, RandomDamageStaysInsideTheData)
{
    const auto block = bytesOf (sampleChunk());
    juce::Random random (4711);
    for (int round = 0; round < 2000; ++round)
    {
        auto damaged = block;
        for (int i = 0; i < 4; ++i)
        {
            // Aim most hits at the slot records, where lengths live.
            const auto from = random.nextBool() ? (int) StateChunk::slotsOffset : 0;
            const auto at = (size_t) (from + random.nextInt ((int) damaged.getSize() - from));
            damaged[at] = (char) random.nextInt (256);
        }
        // The parse size runs from 0 to the whole block, so damage and truncation are combined.
        const auto size = (size_t) random.nextInt ((int) damaged.getSize() + 1);
        if (const auto parsed = parseExactly (damaged, size))
        {
            // A parsed chunk must never claim more bytes than it was given.
            EXPECT_LE (parsed->byteSize(), size);
        }
    }
}

TEST (StateChunk, SanitisingReplacesWhatMustNotBeApplied)
{
    struct Case
    {
        int32_t reverbPreset, roomType;
        int32_t expectedPreset, expectedRoom;
    };
    // 8, 3 and 0 are kept. 9, 4, -1 and the int32 extremes each become 0 on their own.
    for (const auto& c : { Case { 9, -1, 0, 0 }, Case { -1, 4, 0, 0 }, Case { 8, 3, 8, 3 }, Case { 0, 0, 0, 0 },
                           Case { std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 0, 0 } })
    {
        StateChunk chunk;
        chunk.reverbPreset = c.reverbPreset;
        chunk.roomType = c.roomType;
        const auto clean = chunk.sanitised();
        EXPECT_EQ (clean.reverbPreset, c.expectedPreset) << c.reverbPreset;
        EXPECT_EQ (clean.roomType, c.expectedRoom) << c.roomType;
    }

    StateChunk chunk;
    // Non-finite values fall back to that parameter's default. Finite values outside 0 to 1 are
    // clamped, and 0.3 passes unchanged.
    chunk.parameters[4] = std::numeric_limits<float>::quiet_NaN();
    chunk.parameters[5] = std::numeric_limits<float>::infinity();
    chunk.parameters[6] = 1.5f;
    chunk.parameters[7] = -0.25f;
    chunk.parameters[8] = 0.3f;
    const auto clean = chunk.sanitised();
    EXPECT_EQ (clean.parameters[4], 0.7072f); // Output Volume's default
    EXPECT_EQ (clean.parameters[5], 0.5f);    // Note C Pan's default
    EXPECT_EQ (clean.parameters[6], 1.0f);
    EXPECT_EQ (clean.parameters[7], 0.0f);
    EXPECT_EQ (clean.parameters[8], 0.3f);
}
