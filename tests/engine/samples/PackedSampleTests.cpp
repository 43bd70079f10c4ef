/*
 * Tests MVPackedDecoder and MVPackedEncoder on the packed-sample format. An entry starts with a
 * 16-byte header: magic, frame count at bytes 8..11, block length at 12..13, channel count at 14
 * and bit depth at 15, all little-endian. A bit stream follows, filled from the low bit of each
 * byte. At the start of each block every channel gets a 5-bit width, and in each frame every
 * channel then has a magnitude of that many bits, high bit first, followed by one sign bit.
 * Hand-built streams check the exact layout and the encoder's output, random streams check
 * decoding in runs with wrap-around to frame 0, and damaged entries check refusal and bounds.
 */
#include "engine/samples/MVPackedDecoder.h"
#include "engine/samples/MVPackedEncoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// A packed entry from header values and a stream written as '0'/'1' characters
// (anything else is skipped, so streams can be grouped for reading).
juce::MemoryBlock makeEntry (uint32_t frames, uint32_t blockLength, int channels, int bitDepth, const char* bits)
{
    juce::MemoryBlock entry (16, true);
    auto* h = static_cast<uint8_t*> (entry.getData());
    std::memcpy (h, "vmvm", 4);
    for (int i = 0; i < 4; ++i)
        h[8 + i] = (uint8_t) (frames >> (8 * i));
    // The block length is 16-bit little-endian, so 300 is stored as 0x2c, 0x01.
    h[12] = (uint8_t) blockLength;
    h[13] = (uint8_t) (blockLength >> 8);
    h[14] = (uint8_t) channels;
    h[15] = (uint8_t) bitDepth;

    std::vector<uint8_t> stream;
    size_t k = 0;
    for (const char* p = bits; *p != 0; ++p)
    {
        if (*p != '0' && *p != '1')
            continue;
        // Bit k goes to byte k / 8 at bit k % 8, so the first character is the low bit of the
        // first stream byte; a new byte is added every eighth bit.
        if (k / 8 >= stream.size())
            stream.push_back (0);
        if (*p == '1')
            stream[k / 8] |= (uint8_t) (1u << (k % 8));
        ++k;
    }
    entry.append (stream.data(), stream.size());
    return entry;
}

const uint8_t* bytes (const juce::MemoryBlock& block)
{
    return static_cast<const uint8_t*> (block.getData());
}

std::vector<float> decodeAll (MVPackedDecoder& decoder, size_t frames)
{
    // The output is interleaved, with one value per channel for each frame.
    std::vector<float> out (frames * (size_t) decoder.getNumChannels());
    for (size_t f = 0; f < frames; ++f)
        decoder.decodeFrame (out.data() + f * (size_t) decoder.getNumChannels());
    return out;
}

// totalFrames frames decoded in runs of 1..longestRun frames.
std::vector<float> decodeInRuns (MVPackedDecoder& decoder, size_t totalFrames, int longestRun, juce::Random& random)
{
    const auto channels = (size_t) decoder.getNumChannels();
    std::vector<float> out (totalFrames * channels);
    for (size_t f = 0; f < totalFrames;)
    {
        // Each run is 1..longestRun frames long, cut short at the end.
        const auto n = std::min (totalFrames - f, (size_t) (1 + random.nextInt (longestRun)));
        decoder.decodeFrames (out.data() + f * channels, (int) n);
        f += n;
    }
    return out;
}

TEST (PackedDecoder, ElevenBitStreamDecodesAndWraps)
{
    // A 5-bit width of 2, then magnitude 3 with sign 0, then magnitude 1 with sign 1: 11 bits
    // giving frames +3 and -1, both in one block of length 2.
    const auto entry = makeEntry (2, 2, 1, 16, "00010 11 0 01 1");
    ASSERT_EQ (entry.getSize(), 18u);
    // Bits 3, 5 and 6 of the first byte are set, giving 8 + 32 + 64 = 0x68; bits 9 and 10 give 2 +
    // 4 = 0x06 in the second byte.
    EXPECT_EQ (bytes (entry)[16], 0x68);
    EXPECT_EQ (bytes (entry)[17], 0x06);
    EXPECT_TRUE (MVPackedDecoder::isUsable (bytes (entry), (uint32_t) entry.getSize()));

    MVPackedDecoder decoder;
    ASSERT_TRUE (decoder.start (bytes (entry), (uint32_t) entry.getSize()));
    // The first 5-bit field, 00010, reads as width 2; start is called again so that decoding
    // begins at frame 0.
    EXPECT_EQ (decoder.readWidth(), 2);

    ASSERT_TRUE (decoder.start (bytes (entry), (uint32_t) entry.getSize()));
    // Five frames from a two-frame sample wrap back to the start: 3, -1, 3, -1, 3.
    const auto values = decodeAll (decoder, 5);
    const float expected[] = { 3.0f / 32767.0f, -1.0f / 32767.0f, 3.0f / 32767.0f, -1.0f / 32767.0f, 3.0f / 32767.0f };
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ (values[i], expected[i]) << "frame " << i;

    // The encoder writes exactly this stream.
    EXPECT_EQ (MVPackedEncoder::encode ({ 3, -1 }, 1, 16, 2), entry);
}

TEST (PackedDecoder, ZeroWidthStillConsumesTheSignBit)
{
    // With block length 1, frame 0 has width 0 but still a sign bit (1); if that bit were not
    // read, frame 1's width would start one bit early.
    const auto entry = makeEntry (2, 1, 1, 16, "00000 1   00010 11 0");
    MVPackedDecoder decoder;
    ASSERT_TRUE (decoder.start (bytes (entry), (uint32_t) entry.getSize()));
    const auto values = decodeAll (decoder, 2);
    // A width-0 magnitude with its sign set decodes to negative zero, which compares equal to
    // 0.0f.
    EXPECT_EQ (values[0], 0.0f);
    EXPECT_EQ (values[1], 3.0f / 32767.0f);
}

TEST (PackedDecoder, SkipStopsAtTheEndAndKeepsItsPlace)
{
    std::vector<int32_t> values;
    for (int i = 0; i < 10; ++i)
        values.push_back ((i - 5) * 100);
    const auto entry = MVPackedEncoder::encode (values, 1, 16, 3);

    MVPackedDecoder decoder;
    ASSERT_TRUE (decoder.start (bytes (entry), (uint32_t) entry.getSize()));
    // Frames 0..3 are skipped, so the next decode gives frame 4: (4 - 5) * 100 = -100.
    decoder.skipFrames (4);
    float out = 0;
    decoder.decodeFrame (&out);
    EXPECT_EQ (out, -100.0f / 32767.0f);

    decoder.skipFrames (3);
    // The decode leaves the decoder at frame 5, and skipping 3 more gives 8.
    EXPECT_EQ (decoder.getFrameIndex(), 8u);
    decoder.skipFrames (5);
    // Skipping 5 from frame 8 stops at the frame count, 10, instead of wrapping around to frame 3.
    EXPECT_EQ (decoder.getFrameIndex(), 10u);
}

TEST (PackedDecoder, RandomRoundTripsThroughTheEncoder)
{
    juce::Random random (1234);
    const struct
    {
        int channels, bitDepth, blockLength;
    } cases[] = { { 1, 16, 1 }, { 1, 16, 32 }, { 2, 16, 7 }, { 2, 24, 256 }, { 1, 8, 4096 }, { 2, 32, 64 }, { 1, 2, 5 } };

    for (const auto& c : cases)
    {
        const auto frames = 1 + random.nextInt (3000);
        // The largest magnitude for the depth, for example 32767 for 16 bits and 1 for 2 bits.
        const auto limit = (int64_t) ((1ull << (c.bitDepth - 1)) - 1);
        std::vector<int32_t> values ((size_t) frames * (size_t) c.channels);
        for (size_t i = 0; i < values.size(); ++i)
        {
            // A decaying envelope so the widths change from block to block.
            const auto envelope = std::exp (-6.0 * (double) i / (double) values.size());
            values[i] = (int32_t) std::llround ((random.nextDouble() * 2.0 - 1.0) * envelope * (double) limit);
        }

        const auto entry = MVPackedEncoder::encode (values, c.channels, c.bitDepth, c.blockLength);
        // encodedSize must give the exact byte count of the entry that encode returns.
        ASSERT_EQ (entry.getSize(), MVPackedEncoder::encodedSize (values, c.channels, c.bitDepth, c.blockLength));
        ASSERT_TRUE (MVPackedDecoder::isUsable (bytes (entry), (uint32_t) entry.getSize()));

        MVPackedDecoder decoder;
        ASSERT_TRUE (decoder.start (bytes (entry), (uint32_t) entry.getSize()));
        // Decoding divides by 2^(depth - 1) - 1, the same value as limit, computed in float.
        const auto scale = (float) std::ldexp (1.0, c.bitDepth - 1) - 1.0f;
        const auto decoded = decodeAll (decoder, (size_t) frames);
        for (size_t i = 0; i < values.size(); ++i)
            ASSERT_EQ (decoded[i], (float) values[i] / scale) << "K " << c.channels << " B " << c.blockLength << " at " << i;

        // Skipping half way lands on the same values as decoding there.
        decoder.start (bytes (entry), (uint32_t) entry.getSize());
        // The half is rounded down, so with one frame nothing is skipped and frame 0 is read.
        const auto half = (unsigned) frames / 2;
        decoder.skipFrames (half);
        std::vector<float> frame ((size_t) c.channels);
        decoder.decodeFrame (frame.data());
        for (int ch = 0; ch < c.channels; ++ch)
            EXPECT_EQ (frame[(size_t) ch], decoded[half * (size_t) c.channels + (size_t) ch]);

        // Runs of any length give the same values, on past the end where decoding wraps to frame 0.
        decoder.start (bytes (entry), (uint32_t) entry.getSize());
        // 2 * frames + 3 frames cover the sample twice and then three wrapped frames.
        const auto runs = decodeInRuns (decoder, 2 * (size_t) frames + 3, 300, random);
        for (size_t i = 0; i < runs.size(); ++i)
            ASSERT_EQ (runs[i], decoded[i % decoded.size()]) << "K " << c.channels << " B " << c.blockLength << " at " << i;
    }
}

// Any stream, read bit by bit as the format describes it: widths beyond the bit
// depth, signed zeros, blocks cut short by the sample's end, wrapping.
TEST (PackedDecoder, RunsGiveTheValuesOfAStreamReadBitByBit)
{
    juce::Random random (77);
    const struct
    {
        int channels, bitDepth, blockLength;
    } cases[] = { { 1, 16, 3 }, { 2, 16, 5 }, { 1, 24, 1 }, { 2, 32, 9 }, { 1, 25, 64 }, { 2, 2, 300 } };

    for (const auto& c : cases)
    {
        const auto frames = (uint32_t) (1 + random.nextInt (700));
        std::string bits;
        std::vector<float> expected;
        const auto scale = (float) std::ldexp (1.0, c.bitDepth - 1) - 1.0f;
        // A channel's width carries over from the block's first frame to the rest of that block.
        int widths[2] = {};
        for (uint32_t f = 0; f < frames; ++f)
        {
            if (f % (uint32_t) c.blockLength == 0)
                for (int ch = 0; ch < c.channels; ++ch)
                {
                    // Any 5-bit width from 0 to 31 is allowed, even one above the bit depth.
                    widths[ch] = random.nextInt (32);
                    for (int b = 4; b >= 0; --b)
                        bits += (widths[ch] >> b) & 1 ? '1' : '0';
                }
            for (int ch = 0; ch < c.channels; ++ch)
            {
                uint32_t magnitude = 0;
                for (int b = 0; b < widths[ch]; ++b)
                {
                    const bool one = random.nextBool();
                    bits += one ? '1' : '0';
                    // Magnitude bits are written high bit first, as the decoder reads them.
                    magnitude = (magnitude << 1) | (one ? 1u : 0u);
                }
                const bool negative = random.nextBool();
                bits += negative ? '1' : '0';
                const auto m = (float) magnitude;
                // A zero magnitude with its sign set becomes -0.0f, which is checked with signbit
                // below.
                expected.push_back ((negative ? -m : m) / scale);
            }
        }

        const auto entry = makeEntry (frames, (uint32_t) c.blockLength, c.channels, c.bitDepth, bits.c_str());
        ASSERT_TRUE (MVPackedDecoder::isUsable (bytes (entry), (uint32_t) entry.getSize()));
        MVPackedDecoder decoder;
        ASSERT_TRUE (decoder.start (bytes (entry), (uint32_t) entry.getSize()));
        // Runs of up to 400 frames over 2 * frames + 5 frames cross block boundaries in mid-run
        // and also wrap.
        const auto runs = decodeInRuns (decoder, 2 * (size_t) frames + 5, 400, random);
        for (size_t i = 0; i < runs.size(); ++i)
        {
            const auto want = expected[i % expected.size()];
            // == alone treats -0 and +0 as equal, so the signs are compared as well.
            ASSERT_TRUE (runs[i] == want && std::signbit (runs[i]) == std::signbit (want))
                << "K " << c.channels << " D " << c.bitDepth << " B " << c.blockLength << " at " << i << ": " << runs[i]
                << " instead of " << want;
        }
    }
}

TEST (PackedDecoder, SmallestEncodingChoosesAGoodBlockLength)
{
    // A 0.3-radian sine that decays over 44100 samples.
    std::vector<float> samples (44100);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (float) (std::sin ((double) i * 0.3) * std::exp (-8.0 * (double) i / 44100.0));
    const auto values = MVPackedEncoder::quantise (samples.data(), samples.size(), 16);
    const auto smallest = MVPackedEncoder::encodeSmallest (values, 1, 16);

    for (int length : { 1, 8, 32, 256, 4096 })
        EXPECT_LE (smallest.getSize(), MVPackedEncoder::encodedSize (values, 1, 16, length));
    // It must also stay under three quarters of the raw 16-bit size (2 bytes per sample) plus the
    // 16-byte header.
    EXPECT_LT (smallest.getSize(), 16u + samples.size() * 2u * 3u / 4u);
}

TEST (PackedDecoder, UnfitEntriesAreRefusedAndNeverReadPastTheirEnd)
{
    const auto good = makeEntry (2, 2, 1, 16, "00010 11 0 01 1");
    // Only the first frame's bits are present: start still accepts it, but isUsable refuses it.
    const auto truncated = makeEntry (2, 2, 1, 16, "00010 11 0");
    // Five frames at block length 1 need five width fields, but only three frames are there.
    const auto silentButShort = makeEntry (5, 1, 1, 16, "00000 0 00000 0 00000 0");
    const struct
    {
        const char* what;
        juce::MemoryBlock entry;
        bool usable, startable;
    } cases[] = {
        { "valid", good, true, true },
        { "stream one frame short", truncated, false, true },
        { "too few frames of widths", silentButShort, false, true },
        { "no frames", makeEntry (0, 1, 1, 16, "0"), false, false },
        { "block length 0", makeEntry (2, 0, 1, 16, "00010 11 0 01 1"), false, false },
        { "no channels", makeEntry (2, 2, 0, 16, "00010 11 0 01 1"), false, false },
        { "three channels", makeEntry (1, 1, 3, 16, "00000 00000 00000 0 0 0"), false, false },
        { "depth 1", makeEntry (2, 2, 1, 1, "00010 11 0 01 1"), false, false },
        { "depth 33", makeEntry (2, 2, 1, 33, "00010 11 0 01 1"), false, false },
        { "header only", makeEntry (2, 2, 1, 16, ""), false, true },
        { "short header", juce::MemoryBlock (good.getData(), 15), false, false },
    };

    for (const auto& c : cases)
    {
        // An exact-size heap copy, so the sanitizer sees any read past the end.
        std::vector<uint8_t> copy (bytes (c.entry), bytes (c.entry) + c.entry.getSize());
        // An empty copy passes a null pointer with size 0.
        const auto* data = copy.empty() ? nullptr : copy.data();
        // start refuses bad headers: 0 frames, block length 0, a channel count outside 1..2, a
        // depth outside 2..32, or fewer than 16 bytes. It accepts a stream shorter than the frame
        // count needs, which only isUsable refuses.
        EXPECT_EQ (MVPackedDecoder::isUsable (data, (uint32_t) copy.size()), c.usable) << c.what;

        MVPackedDecoder decoder;
        EXPECT_EQ (decoder.start (data, (uint32_t) copy.size()), c.startable) << c.what;
        float out[2] = {};
        // Decoding and skipping run even after a refused start, and they must not read outside
        // copy.
        for (int i = 0; i < 20; ++i)
            decoder.decodeFrame (out);
        decoder.skipFrames (100);
    }
}

TEST (PackedDecoder, FuzzedEntriesStayInsideTheirData)
{
    juce::Random random (42);
    for (int round = 0; round < 3000; ++round)
    {
        // Entries of 0..63 random bytes.
        std::vector<uint8_t> entry ((size_t) random.nextInt (64));
        for (auto& b : entry)
            b = (uint8_t) random.nextInt (256);
        if (entry.size() >= 16)
        {
            // Header fields are held to small ranges around the valid ones (frames below 40, block
            // length 0..4, channels 0..3, depth 0..39), so more entries get past the header
            // checks.
            entry[8] = (uint8_t) random.nextInt (40);
            entry[9] = entry[10] = entry[11] = 0;
            entry[12] = (uint8_t) random.nextInt (5);
            entry[13] = 0;
            entry[14] = (uint8_t) random.nextInt (4);
            entry[15] = (uint8_t) random.nextInt (40);
        }
        const auto* data = entry.empty() ? nullptr : entry.data();
        MVPackedDecoder::isUsable (data, (uint32_t) entry.size());

        MVPackedDecoder decoder;
        decoder.start (data, (uint32_t) entry.size());
        // Room for 64 frames of two channels, the most decodeFrames is asked for below.
        float out[2 * 64] = {};
        for (int i = 0; i < 50; ++i)
            decoder.decodeFrame (out);
        decoder.skipFrames ((unsigned) random.nextInt (60));
        decoder.decodeFrame (out);
        decoder.decodeFrames (out, 1 + random.nextInt (64));
    }
}
} // namespace
