#include "engine/samples/MVPackedDecoder.h"

#include "engine/LittleEndian.h"

#include "engine/dsp/Vec4.h"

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

    // count 1..32
    uint32_t read (int count) noexcept
    {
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

// Codes (magnitude << 1 | sign) to values. For an integer over a scale below 2^28
// the double product with 1 / scale rounds to the same float as the float division
// (a quotient of an integer and such an odd scale lies too far from every halfway
// point between floats for the product's error to reach one), and costs far less.
// The sign is set last: rounding is symmetric, so that gives the negated value's result.
class CodeConverter
{
public:
    CodeConverter (float scaleToUse, double inverseScaleToUse, bool byProduct) noexcept
        : scale (scaleToUse), inverseScale (inverseScaleToUse), divideByProduct (byProduct)
    {
    }

    void convert (const uint32_t* codes, float* output, int count) const noexcept
    {
        int i = 0;
#if RUMLO_VEC4_SSE2
        const __m128d inverse2 = _mm_set1_pd (inverseScale);
        const __m128 scale4 = _mm_set1_ps (scale);
        for (; i + 4 <= count; i += 4)
        {
            const __m128i code = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (codes + i));
            const __m128 magnitude = _mm_cvtepi32_ps (_mm_srli_epi32 (code, 1));
            const __m128 sign = _mm_castsi128_ps (_mm_slli_epi32 (code, 31));
            __m128 value;
            if (divideByProduct)
            {
                const __m128d low = _mm_mul_pd (_mm_cvtps_pd (magnitude), inverse2);
                const __m128d high = _mm_mul_pd (_mm_cvtps_pd (_mm_movehl_ps (magnitude, magnitude)), inverse2);
                value = _mm_movelh_ps (_mm_cvtpd_ps (low), _mm_cvtpd_ps (high));
            }
            else
            {
                value = _mm_div_ps (magnitude, scale4);
            }
            _mm_storeu_ps (output + i, _mm_or_ps (value, sign));
        }
#endif
        for (; i < count; ++i)
            output[i] = one (codes[i]);
    }

private:
    float one (uint32_t code) const noexcept
    {
        const auto magnitude = (float) (int32_t) (code >> 1);
        const float value = divideByProduct ? (float) ((double) magnitude * inverseScale) : magnitude / scale;
        uint32_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        bits |= code << 31;
        float result;
        std::memcpy (&result, &bits, sizeof (result));
        return result;
    }

    float scale;
    double inverseScale;
    bool divideByProduct;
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
    frameInBlock = 0;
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
    if (frameInBlock == 0)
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

    // The bits are read into codes a chunk at a time (a serial walk with no branch on
    // the data), then turned into values four at a time.
    constexpr int chunkValues = 256;
    uint32_t codes[chunkValues];
    const CodeConverter converter (scale, inverseScale, divideByProduct);
    const int channels = numChannels;
    const int framesPerChunk = channels == 2 ? chunkValues / 2 : chunkValues;

    StreamWindow stream (data, bitLimit, bitPosition);
    uint32_t inBlock = frameInBlock;
    while (count > 0)
    {
        const int chunkFrames = std::min (count, framesPerChunk);
        uint32_t* code = codes;
        for (int f = 0; f < chunkFrames;)
        {
            if (inBlock == 0)
                for (int c = 0; c < channels; ++c)
                    widths[c] = (int) stream.read (5);

            // Frames that share their widths, up to the block's end, the sample's end or the chunk's.
            const uint32_t toWrap = frameIndex < numFrames ? numFrames - frameIndex : 1u;
            const auto run = (int) std::min ({ blockLength - inBlock, toWrap, (uint32_t) (chunkFrames - f) });
            // Each value is its magnitude's bits and then its sign bit.
            if (channels == 1)
            {
                const int bits = widths[0] + 1;
                for (int r = 0; r < run; ++r)
                    *code++ = stream.read (bits);
            }
            else
            {
                const int bits0 = widths[0] + 1, bits1 = widths[1] + 1;
                for (int r = 0; r < run; ++r)
                {
                    *code++ = stream.read (bits0);
                    *code++ = stream.read (bits1);
                }
            }

            f += run;
            inBlock += (uint32_t) run;
            if (inBlock == blockLength)
                inBlock = 0;
            frameIndex += (uint32_t) run;
            if (frameIndex >= numFrames)
            {
                frameIndex = 0;
                inBlock = 0;
                stream = StreamWindow (data, bitLimit, 0);
            }
        }

        const int values = chunkFrames * channels;
        converter.convert (codes, output, values);
        output += values;
        count -= chunkFrames;
    }
    frameInBlock = inBlock;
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
        if (++frameInBlock == blockLength)
            frameInBlock = 0;
    }
}
