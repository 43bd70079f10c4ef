/*
 * Tests the framing of preset bytes by PresetFile. addHeader prefixes a 16-byte header.
 * extractState returns the bytes after a valid header; it also returns input of at least four
 * bytes that does not start with the header code as a bare state, and it rejects everything else,
 * including anything over maximumSize. A table of hand-built inputs fixes each accept or reject
 * decision, a round trip checks the header that addHeader writes, and a seeded random loop checks
 * that an extracted state never exceeds its input.
 */
#include "presets/PresetFile.h"
#include "engine/LittleEndian.h"

#include <gtest/gtest.h>

namespace
{
// Each int contributes only the first byte of its storage, so values must lie in 0 to 255, where
// on a little-endian machine that byte is the value itself.
juce::MemoryBlock bytes (std::initializer_list<int> values)
{
    juce::MemoryBlock block;
    for (const auto v : values)
        block.append (&v, 1);
    return block;
}

// A header with the given words followed by `stateSize` bytes of state.
juce::MemoryBlock withHeader (uint32_t maker, uint32_t plugin, uint32_t word, int64_t total, size_t stateSize)
{
    // The block starts zero-filled, and four little-endian words are then written: maker, plugin,
    // an unchecked word and the claimed total, which may deliberately disagree with the real size.
    juce::MemoryBlock block (16 + stateSize, true);
    auto* data = static_cast<char*> (block.getData());
    LittleEndian::writeUInt32 (data, maker);
    LittleEndian::writeUInt32 (data + 4, plugin);
    LittleEndian::writeUInt32 (data + 8, word);
    LittleEndian::writeUInt32 (data + 12, (uint32_t) total);
    // Each state byte holds its own offset, so an extract taken from the wrong position fails the
    // memcmp below.
    for (size_t i = 16; i < block.getSize(); ++i)
        data[i] = (char) i;
    return block;
}
} // namespace

TEST (PresetFile, AppliesTheOneCheckEveryReaderUses)
{
    const auto maker = PresetFile::manufacturerCode;
    const auto plugin = PresetFile::pluginCode;
    struct Case
    {
        const char* what;
        juce::MemoryBlock data;
        int expectedStateSize; // -1: invalid
    };
    const Case cases[] = {
        { "empty", {}, -1 },
        { "three bytes", bytes ({ 1, 2, 3 }), -1 },
        { "four bytes without the code: a bare state", bytes ({ 1, 2, 3, 4 }), 4 },
        { "header only, total 16", withHeader (maker, plugin, 0x01000000, 16, 0), -1 },
        { "header and one byte", withHeader (maker, plugin, 0x01000000, 17, 1), 1 },
        { "total differs from the size", withHeader (maker, plugin, 0x01000000, 100, 20), -1 },
        { "other plug-in code", withHeader (maker, plugin + 1, 0x01000000, 36, 20), -1 },
        { "third word is not looked at", withHeader (maker, plugin, 0xdeadbeef, 36, 20), 20 },
        { "code alone, cut short", bytes ({ 'v', 'r', 'o', 'M', 0 }), -1 },
        { "oversized bare state", juce::MemoryBlock ((size_t) PresetFile::maximumSize + 1, true), -1 },
    };

    for (const auto& c : cases)
    {
        // An exactly sized heap copy, so the sanitizer sees any read past the end.
        std::vector<uint8_t> copy (c.data.begin(), c.data.end());
        // Empty input is passed as a null pointer with size 0, which must be rejected.
        const auto state = PresetFile::extractState (copy.empty() ? nullptr : copy.data(), copy.size());
        if (c.expectedStateSize < 0)
            EXPECT_FALSE (state.has_value()) << c.what;
        else
        {
            ASSERT_TRUE (state.has_value()) << c.what;
            EXPECT_EQ ((int) state->getSize(), c.expectedStateSize) << c.what;
            // The state is compared with the tail of the input, so the header is exactly what was
            // skipped; for "header and one byte", that tail is byte 16 of 17.
            EXPECT_EQ (std::memcmp (state->getData(), copy.data() + copy.size() - state->getSize(), state->getSize()), 0);
        }
    }
}

TEST (PresetFile, HeaderRoundTrip)
{
    const juce::MemoryBlock state ("RUMLO state bytes", 17);
    auto file = state;
    PresetFile::addHeader (file);

    // The header adds exactly 16 bytes, and its last word holds the whole file size, 17 + 16 = 33.
    ASSERT_EQ (file.getSize(), state.getSize() + 16);
    const uint8_t expectedHeader[16] = { 'v', 'r', 'o', 'M', 'k', 'u', 'v', 'Z', 0, 0, 0, 1, 33, 0, 0, 0 };
    EXPECT_EQ (std::memcmp (file.getData(), expectedHeader, 16), 0);

    const auto back = PresetFile::extractState (file.getData(), file.getSize());
    ASSERT_TRUE (back.has_value());
    EXPECT_EQ (*back, state);
}

TEST (PresetFile, RandomDataStaysInsideItsBytes)
{
    juce::Random random (1234);
    // The fixed seed repeats all 3000 rounds identically, and sizes range from 0 to 63 bytes.
    for (int round = 0; round < 3000; ++round)
    {
        std::vector<uint8_t> data ((size_t) random.nextInt (64));
        for (auto& byte : data)
            byte = (uint8_t) random.nextInt (256);
        // About half of the inputs of 16 bytes or more get the real codes, and half of those get a
        // matching total, so header parsing is reached often.
        if (data.size() >= 16 && random.nextBool())
        {
            // A header with the right codes and, now and then, the right size.
            LittleEndian::writeUInt32 (data.data(), PresetFile::manufacturerCode);
            LittleEndian::writeUInt32 (data.data() + 4, PresetFile::pluginCode);
            if (random.nextBool())
                LittleEndian::writeUInt32 (data.data() + 12, (uint32_t) data.size());
        }
        if (const auto state = PresetFile::extractState (data.empty() ? nullptr : data.data(), data.size()))
        {
            // Only the size bound is checked here; the exact content is covered by the table test.
            EXPECT_LE (state->getSize(), data.size());
        }
    }
}
