#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

// Builds packed-sample entries for tests: 16-bit values, a width per block of
// four frames and channel just large enough for the block's magnitudes.
namespace PackedSampleFixture
{
class BitWriter
{
public:
    void write (uint32_t value, int bits)
    {
        for (int b = bits - 1; b >= 0; --b)
        {
            if (bitCount % 8 == 0)
                bytes.push_back (0);
            if ((value >> b) & 1u)
                bytes.back() |= (uint8_t) (1u << (bitCount % 8));
            ++bitCount;
        }
    }

    std::vector<uint8_t> bytes;

private:
    uint64_t bitCount = 0;
};

inline void putU32 (std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + (size_t) i] = (uint8_t) (value >> (8 * i));
}

// frames holds channels values per frame (interleaved), each an integer -32767..32767.
inline std::vector<uint8_t> makeEntry (const std::vector<int>& frames, int channels)
{
    constexpr int blockLength = 4;
    const auto frameCount = (int) frames.size() / channels;
    BitWriter bits;
    int widths[2] {};
    for (int f = 0; f < frameCount; ++f)
    {
        if (f % blockLength == 0)
            for (int c = 0; c < channels; ++c)
            {
                int largest = 0;
                for (int g = f; g < std::min (frameCount, f + blockLength); ++g)
                    largest = std::max (largest, std::abs (frames[(size_t) (g * channels + c)]));
                int width = 0;
                while ((1 << width) <= largest)
                    ++width;
                widths[c] = width;
                bits.write ((uint32_t) width, 5);
            }
        for (int c = 0; c < channels; ++c)
        {
            const int value = frames[(size_t) (f * channels + c)];
            bits.write ((uint32_t) std::abs (value), widths[c]);
            bits.write (value < 0 ? 1u : 0u, 1);
        }
    }

    std::vector<uint8_t> entry (16, 0);
    entry[0] = 'v', entry[1] = 'm', entry[2] = 'v', entry[3] = 'm';
    putU32 (entry, 8, (uint32_t) frameCount);
    entry[12] = blockLength;
    entry[14] = (uint8_t) channels;
    entry[15] = 16;
    entry.insert (entry.end(), bits.bytes.begin(), bits.bytes.end());
    entry.push_back (0); // room for the last sign bits
    return entry;
}

// A mono entry whose frame f holds value(f).
template <typename Value>
std::vector<uint8_t> makeMonoEntry (int frameCount, Value value)
{
    std::vector<int> frames;
    for (int f = 0; f < frameCount; ++f)
        frames.push_back (value (f));
    return makeEntry (frames, 1);
}

inline float level16 (int value) { return (float) value / 32767.0f; }
} // namespace PackedSampleFixture
