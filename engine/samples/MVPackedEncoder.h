#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

// Writes packed samples in the format MVPackedDecoder plays: per block of
// frames and per channel the smallest width that holds the block's magnitudes.
// Used by the content tool and the tests, never by the plug-in.
class MVPackedEncoder
{
public:
    static constexpr int defaultBitDepth = 16;

    // values: numFrames x numChannels, interleaved, each within +-(2^(bitDepth-1) - 1)
    // (larger magnitudes are clamped). blockLength 1..65535, bitDepth 2..32.
    static juce::MemoryBlock encode (const std::vector<int32_t>& values, int numChannels, int bitDepth, int blockLength);

    // The bytes encode would produce with this block length.
    static uint64_t encodedSize (const std::vector<int32_t>& values, int numChannels, int bitDepth, int blockLength);

    // Encodes with whichever of a few block lengths gives the smallest entry.
    static juce::MemoryBlock encodeSmallest (const std::vector<int32_t>& values, int numChannels, int bitDepth);

    // Rounds float samples (-1..1) to integer values of bitDepth, clamped.
    static std::vector<int32_t> quantise (const float* samples, size_t count, int bitDepth);
};
