#include "engine/samples/MVPackedDecoder.h"

#include "engine/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
struct PackedHeader
{
    uint32_t numFrames;
    uint32_t blockLength;
    int numChannels;
    int bitDepth;

    static PackedHeader read (const uint8_t* entry)
    {
        return { LittleEndian::readUInt32 (entry + 8),
                 LittleEndian::readUInt16 (entry + 12),
                 entry[14],
                 entry[15] };
    }

    bool isPlayable() const { return blockLength >= 1 && (numChannels == 1 || numChannels == 2) && bitDepth >= 2 && bitDepth <= 32; }
};

// Reads the stream from a bit position on through a 64-bit window that holds the
// next bits most significant first. The limit lies on a byte boundary, so bits
// past it come from the zero bytes that stand in for those past the entry.
class StreamWindow
{
public:
    StreamWindow (const uint8_t* streamBytes, uint64_t limitBits, uint64_t startBit) noexcept
        : stream (streamBytes), numBytes (limitBits >> 3), nextByte (startBit >> 3)
    {
        refill();
        const auto within = (int) (startBit & 7);
        window <<= within;
        available -= within;
    }

    // count 0..32
    uint32_t read (int count) noexcept
    {
        if (count == 0)
            return 0;
        if (available < count)
            refill();
        const auto value = (uint32_t) (window >> (64 - count));
        window <<= count;
        available -= count;
        return value;
    }

    uint64_t position() const noexcept { return nextByte * 8 - (uint64_t) available; }

private:
    // Stream bit k is bit k mod 8 of its byte: a little-endian word with its bits
    // reversed holds the stream in reading order.
    static uint32_t reverseBits (uint32_t v) noexcept
    {
        v = ((v >> 1) & 0x55555555u) | ((v & 0x55555555u) << 1);
        v = ((v >> 2) & 0x33333333u) | ((v & 0x33333333u) << 2);
        v = ((v >> 4) & 0x0F0F0F0Fu) | ((v & 0x0F0F0F0Fu) << 4);
        return juce::ByteOrder::swap (v);
    }

    void refill() noexcept
    {
        while (available <= 32)
        {
            uint32_t word = 0;
            if (nextByte + 4 <= numBytes)
                word = LittleEndian::readUInt32 (stream + nextByte);
            else
                for (uint64_t b = 0; b < 4; ++b)
                    if (nextByte + b < numBytes)
                        word |= (uint32_t) stream[nextByte + b] << (8 * b);
            window |= (uint64_t) reverseBits (word) << (32 - available);
            available += 32;
            nextByte += 4;
        }
    }

    const uint8_t* stream;
    uint64_t numBytes;
    uint64_t nextByte;
    uint64_t window = 0;
    int available = 0;
};

// Reads count bits, most significant first, from a bit stream of limit bits;
// bits past the limit read as 0.
uint32_t readStreamBits (const uint8_t* stream, uint64_t limit, uint64_t& position, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i, ++position)
    {
        uint32_t bit = 0;
        if (position < limit)
            bit = (stream[position >> 3] >> (position & 7)) & 1u;
        value = (value << 1) | bit;
    }
    return value;
}
} // namespace

bool MVPackedDecoder::isUsable (const uint8_t* entry, uint32_t entrySize)
{
    if (entry == nullptr || entrySize < headerSize)
        return false;

    const auto h = PackedHeader::read (entry);
    if (! h.isPlayable() || h.numFrames == 0)
        return false;

    const auto* stream = entry + headerSize;
    const auto limit = (uint64_t) (entrySize - headerSize) * 8;
    uint64_t position = 0;

    for (uint32_t frame = 0; frame < h.numFrames; frame += h.blockLength)
    {
        if (position + 5u * (uint64_t) h.numChannels > limit)
            return false;

        uint64_t bitsPerFrame = 0;
        for (int c = 0; c < h.numChannels; ++c)
            bitsPerFrame += readStreamBits (stream, limit, position, 5) + 1u;

        const auto framesInBlock = std::min<uint64_t> (h.blockLength, (uint64_t) h.numFrames - frame);
        position += framesInBlock * bitsPerFrame;
        if (position > limit)
            return false;
    }
    return true;
}

bool MVPackedDecoder::start (const uint8_t* entry, uint32_t entrySize)
{
    data = nullptr;
    frameIndex = 0;
    bitPosition = 0;
    numChannels = 0;
    numFrames = 0;

    if (entry == nullptr || entrySize < headerSize)
        return false;

    const auto h = PackedHeader::read (entry);
    if (! h.isPlayable() || h.numFrames == 0)
        return false;

    std::memcpy (header, entry, headerSize);
    data = entry + headerSize;
    bitLimit = (uint64_t) (entrySize - headerSize) * 8;
    numFrames = h.numFrames;
    blockLength = h.blockLength;
    numChannels = h.numChannels;
    scale = (float) std::ldexp (1.0, h.bitDepth - 1) - 1.0f;
    inverseScale = 1.0 / (double) scale;
    divideByProduct = h.bitDepth <= 24;
    std::memset (widths, 0, sizeof (widths));
    return true;
}

uint32_t MVPackedDecoder::readBits (int count)
{
    return readStreamBits (data, bitLimit, bitPosition, count);
}

int MVPackedDecoder::readWidth()
{
    return data != nullptr ? (int) readBits (5) : 0;
}

void MVPackedDecoder::readWidthsIfBlockStarts()
{
    if (frameIndex % blockLength == 0)
        for (int c = 0; c < numChannels; ++c)
            widths[c] = readWidth();
}

void MVPackedDecoder::decodeFrame (float* output)
{
    decodeFrames (output, 1);
}

void MVPackedDecoder::decodeFrames (float* output, int count)
{
    if (data == nullptr || count <= 0)
        return;

    StreamWindow stream (data, bitLimit, bitPosition);
    uint32_t inBlock = frameIndex % blockLength; // counted on, not divided out every frame
    for (int f = 0; f < count; ++f)
    {
        if (inBlock == 0)
            for (int c = 0; c < numChannels; ++c)
                widths[c] = (int) stream.read (5);
        if (++inBlock == blockLength)
            inBlock = 0;

        for (int c = 0; c < numChannels; ++c)
        {
            // The magnitude's bits and then its sign bit.
            const auto value = stream.read (widths[c] + 1);
            const auto magnitude = (float) (value >> 1);
            const auto signedMagnitude = (value & 1u) != 0 ? -magnitude : magnitude;
            // For an integer over a scale below 2^28 the double product with 1 / scale
            // rounds to the same float as the float division (a quotient of an integer
            // and such an odd scale lies too far from every halfway point between
            // floats for the product's error to reach one), and costs far less.
            *output++ = divideByProduct ? (float) ((double) signedMagnitude * inverseScale) : signedMagnitude / scale;
        }

        if (++frameIndex >= numFrames)
        {
            frameIndex = 0;
            inBlock = 0;
            stream = StreamWindow (data, bitLimit, 0);
        }
    }
    bitPosition = stream.position();
}

void MVPackedDecoder::skipFrames (unsigned numFramesToSkip)
{
    if (data == nullptr)
        return;

    const auto remaining = numFrames - frameIndex;
    const auto count = (uint64_t) numFramesToSkip < remaining ? numFramesToSkip : remaining;

    for (uint64_t i = 0; i < count; ++i)
    {
        readWidthsIfBlockStarts();
        for (int c = 0; c < numChannels; ++c)
            bitPosition += (uint64_t) widths[c] + 1;
        ++frameIndex;
    }
}
