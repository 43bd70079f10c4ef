/*
 * Reads and writes little-endian integers and floats at any byte address, whatever the host's byte
 * order. Each read goes through JUCE's byte-order helpers and each write goes through a byte copy,
 * so the pointer needs no alignment. The signed and float forms reuse the 32-bit unsigned ones, so
 * the stored bits are the same in every case.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>

// Reads and writes of the little-endian numbers in our file formats, from and
// to unaligned bytes.
namespace LittleEndian
{
inline uint32_t readUInt32 (const void* data) noexcept
{
    return juce::ByteOrder::littleEndianInt (data);
}

inline uint16_t readUInt16 (const void* data) noexcept
{
    return juce::ByteOrder::littleEndianShort (data);
}

inline int32_t readInt32 (const void* data) noexcept
{
    // The stored bits are taken as two's complement, so 0xFFFFFFFF reads as -1.
    return (int32_t) readUInt32 (data);
}

inline float readFloat32 (const void* data) noexcept
{
    const auto bits = readUInt32 (data);
    float value;
    // Copying the bits into the float keeps their exact pattern, including NaN payloads, without
    // an aliasing cast.
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}

inline void writeUInt32 (void* data, uint32_t value) noexcept
{
    // On a big-endian host the bytes are reversed first, so the lowest byte always lands at
    // data[0].
    const auto stored = juce::ByteOrder::swapIfBigEndian (value);
    std::memcpy (data, &stored, sizeof (stored));
}

inline void writeUInt16 (void* data, uint16_t value) noexcept
{
    const auto stored = juce::ByteOrder::swapIfBigEndian (value);
    std::memcpy (data, &stored, sizeof (stored));
}

inline void writeInt32 (void* data, int32_t value) noexcept
{
    writeUInt32 (data, (uint32_t) value);
}

inline void writeFloat32 (void* data, float value) noexcept
{
    uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    writeUInt32 (data, bits);
}
} // namespace LittleEndian
