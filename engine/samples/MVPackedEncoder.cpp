/*
 * Encodes interleaved integer frames into the packed entry format read by MVPackedDecoder.
 * quantise scales floats to signed integers at a given bit depth. blockWidths finds, for each
 * block and channel, the bit length of the largest clamped magnitude. encodedSize turns those
 * widths into a byte count, and encode writes the header and then the bit stream, with each value
 * written most significant bit first. encodeSmallest tries a fixed set of block lengths and
 * encodes with the one that gives the smallest entry.
 */
#include "engine/samples/MVPackedEncoder.h"

#include "engine/LittleEndian.h"

#include <cmath>
#include <cstdlib>

namespace
{
uint32_t maxMagnitude (int bitDepth)
{
    // The largest magnitude for a bit depth: 16 gives 32767. The 64-bit one keeps the shift for a
    // depth of 32 (2^31 - 1) from overflowing.
    return (uint32_t) ((1ull << (bitDepth - 1)) - 1);
}

uint32_t magnitudeOf (int32_t value, uint32_t limit)
{
    // Taken in 64 bits, so INT32_MIN gives 2^31 instead of overflowing; that is then clamped, so
    // at 16 bits -32768 becomes 32767.
    const auto magnitude = (uint32_t) std::llabs ((long long) value);
    return magnitude < limit ? magnitude : limit;
}

int widthOf (uint32_t magnitude)
{
    // The bit length of the magnitude: 0 gives 0, 5 gives 3, 32767 gives 15. The largest magnitude
    // (2^31 - 1) gives 31, which still fits the 5-bit width field.
    int width = 0;
    while (magnitude != 0)
    {
        ++width;
        magnitude >>= 1;
    }
    return width;
}

// Widths of every block and channel, block-major.
std::vector<int> blockWidths (const std::vector<int32_t>& values, int numChannels, int bitDepth, int blockLength)
{
    // Integer division, so trailing values that do not fill a whole frame are ignored.
    const auto numFrames = values.size() / (size_t) numChannels;
    const auto limit = maxMagnitude (bitDepth);
    std::vector<int> widths;
    for (size_t start = 0; start < numFrames; start += (size_t) blockLength)
    {
        // The last block may be shorter than blockLength.
        const auto end = std::min (numFrames, start + (size_t) blockLength);
        for (int c = 0; c < numChannels; ++c)
        {
            uint32_t largest = 0;
            for (auto f = start; f < end; ++f)
                largest = std::max (largest, magnitudeOf (values[f * (size_t) numChannels + (size_t) c], limit));
            widths.push_back (widthOf (largest));
        }
    }
    return widths;
}

class BitWriter
{
public:
    explicit BitWriter (uint8_t* destination) : bytes (destination) {}

    void write (uint32_t value, int count)
    {
        // Stream bit k is set in bit k mod 8 of byte k / 8, matching the decoder. Only 1 bits are
        // ORed in, so the destination must start zeroed.
        for (int i = count - 1; i >= 0; --i, ++position)
            if ((value >> i) & 1u)
                bytes[position >> 3] |= (uint8_t) (1u << (position & 7));
    }

private:
    uint8_t* bytes;
    uint64_t position = 0;
};
} // namespace

uint64_t MVPackedEncoder::encodedSize (const std::vector<int32_t>& values, int numChannels, int bitDepth, int blockLength)
{
    const auto numFrames = values.size() / (size_t) numChannels;
    const auto widths = blockWidths (values, numChannels, bitDepth, blockLength);
    uint64_t bits = 0;
    size_t block = 0;
    for (size_t start = 0; start < numFrames; start += (size_t) blockLength, ++block)
    {
        const auto frames = std::min (numFrames - start, (size_t) blockLength);
        for (int c = 0; c < numChannels; ++c)
            bits += 5 + frames * (uint64_t) (widths[block * (size_t) numChannels + (size_t) c] + 1);
    }
    // The 16 header bytes plus the stream rounded up to whole bytes, so 133 bits give 16 + 17 = 33
    // bytes.
    return 16 + (bits + 7) / 8;
}

juce::MemoryBlock MVPackedEncoder::encode (const std::vector<int32_t>& values, int numChannels, int bitDepth, int blockLength)
{
    jassert (numChannels >= 1 && bitDepth >= 2 && bitDepth <= 32 && blockLength >= 1 && blockLength <= 0xffff);

    const auto numFrames = values.size() / (size_t) numChannels;
    const auto limit = maxMagnitude (bitDepth);
    const auto widths = blockWidths (values, numChannels, bitDepth, blockLength);

    // Zero-filled, as BitWriter requires, and exactly as long as encodedSize computes.
    juce::MemoryBlock block ((size_t) encodedSize (values, numChannels, bitDepth, blockLength), true);
    auto* bytes = static_cast<uint8_t*> (block.getData());
    std::memcpy (bytes, "vmvm", 4);
    LittleEndian::writeUInt32 (bytes + 4, 0);
    LittleEndian::writeUInt32 (bytes + 8, (uint32_t) numFrames);
    // The assertion above limits blockLength to what this 16-bit field can hold.
    LittleEndian::writeUInt16 (bytes + 12, (uint16_t) blockLength);
    bytes[14] = (uint8_t) numChannels;
    bytes[15] = (uint8_t) bitDepth;

    BitWriter writer (bytes + 16);
    for (size_t f = 0; f < numFrames; ++f)
    {
        // Widths are stored block-major, so a frame's widths start at its block index times the
        // channel count.
        const auto* blockWidth = widths.data() + (f / (size_t) blockLength) * (size_t) numChannels;
        if (f % (size_t) blockLength == 0)
            for (int c = 0; c < numChannels; ++c)
                writer.write ((uint32_t) blockWidth[c], 5);

        for (int c = 0; c < numChannels; ++c)
        {
            const auto value = values[f * (size_t) numChannels + (size_t) c];
            writer.write (magnitudeOf (value, limit), blockWidth[c]);
            // The sign bit follows the magnitude. A width of 0 writes no magnitude bits at all,
            // only this sign bit.
            writer.write (value < 0 ? 1u : 0u, 1);
        }
    }
    return block;
}

juce::MemoryBlock MVPackedEncoder::encodeSmallest (const std::vector<int32_t>& values, int numChannels, int bitDepth)
{
    // 32 is tried first, and later lengths win only when strictly smaller, so a tie keeps the
    // length tried earliest.
    int bestLength = 32;
    auto bestSize = encodedSize (values, numChannels, bitDepth, bestLength);
    for (int length : { 8, 16, 64, 128, 256 })
    {
        const auto size = encodedSize (values, numChannels, bitDepth, length);
        if (size < bestSize)
        {
            bestSize = size;
            bestLength = length;
        }
    }
    return encode (values, numChannels, bitDepth, bestLength);
}

std::vector<int32_t> MVPackedEncoder::quantise (const float* samples, size_t count, int bitDepth)
{
    const auto limit = (double) maxMagnitude (bitDepth);
    std::vector<int32_t> values (count);
    for (size_t i = 0; i < count; ++i)
        values[i] = (int32_t) std::lround (juce::jlimit (-limit, limit, (double) samples[i] * limit));
    return values;
}
