#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <complex>
#include <vector>

// One stage of a partitioned convolution: it takes the input in blocks of
// partitionSize samples and convolves each with numPartitions pieces of the
// impulse response, starting at sample offset, using transforms of twice that size.
// A stage whose offset is at least its partition size can wait for a whole block
// and still be on time.
struct ConvolutionStage
{
    int partitionSize;
    int offset;
    int numPartitions;

    // Floats of each half (real parts, then imaginary parts) of a partition's spectrum.
    int binStride() const noexcept { return (partitionSize + 1 + 3) & ~3; }
};

// The read-only spectra of an impulse response, cut into stages of growing
// partitions: a head of short ones for zero latency, longer ones further on,
// where the cost per sample of long transforms is lower. Shared by every
// convolver that plays the same response.
class ConvolutionKernel
{
public:
    static constexpr int headPartitionSize = 128;
    static constexpr int maxPartitionsPerStage = 8;

    // Channels beyond the second are ignored; an empty response passes the input through.
    explicit ConvolutionKernel (const juce::AudioBuffer<float>& impulseResponse);

    int getLength() const noexcept { return length; }
    int getNumChannels() const noexcept { return numChannels; }
    const std::vector<ConvolutionStage>& getStages() const noexcept { return stages; }

    // The spectrum of one partition of a channel's response, scaled by the inverse
    // transform's 1 / (2 partitionSize): binStride real parts, then binStride imaginary parts.
    const float* partition (int channel, int stage, int index) const noexcept;

    // The stages that cover a response of this many samples.
    static std::vector<ConvolutionStage> stagesFor (int length);

    // Interleaved bins to the split layout of partition().
    static void splitBins (const std::complex<float>* bins, int numBins, float* split, int stride) noexcept;

private:
    int length = 0;
    int numChannels = 0;
    std::vector<ConvolutionStage> stages;
    std::vector<std::vector<float>> spectra; // per channel, then stage: its partitions one after another
};
