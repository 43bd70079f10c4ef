#pragma once

#include "engine/dsp/ConvolutionKernel.h"

#include <memory>
#include <vector>

class RealFft;

// Zero-latency stereo convolution with the shared spectra of one impulse response
// (uniform head partitions, longer ones further on). Its own are only the input
// histories and output overlaps. Preparing allocates; processing and resetting don't.
class PartitionedConvolver
{
public:
    PartitionedConvolver();
    ~PartitionedConvolver();

    // Takes the response (kept alive while in use) and starts from silence.
    void prepare (std::shared_ptr<const ConvolutionKernel> response);
    bool isPrepared() const noexcept { return kernel != nullptr; }
    int getResponseLength() const noexcept { return kernel != nullptr ? kernel->getLength() : 0; }

    // Forgets all input heard so far.
    void reset() noexcept;

    // Replaces two channels of any number of samples with their convolution with the
    // response's two channels (a mono response serves both). Nothing happens unprepared.
    void process (float* left, float* right, int numSamples) noexcept;

private:
    struct FftBufferDeleter
    {
        void operator() (float* buffer) const noexcept;
    };
    using FftBuffer = std::unique_ptr<float, FftBufferDeleter>;

    // One stage of one channel: the spectra of its recent input blocks (newest at
    // `newest`, a ring of numPartitions), the block being filled and what is played next.
    struct StageState
    {
        std::vector<float> history;
        int newest = 0;
        FftBuffer input;             // the block being filled, then zeros: 2 N samples
        std::vector<float> output;   // the head: the older partitions' sum of spectra; further stages: the next N samples out
        std::vector<float> overlap;  // the second half of the last block's result
    };

    void processSegment (int channel, float* samples, int numSamples) noexcept;
    void processHead (int channel, float* samples, int numSamples) noexcept;
    void completeStageBlock (int channel, int stage) noexcept;
    void transformInto (int stage, float* time, float* split) noexcept;
    void inverseOfAccumulator (int stage) noexcept;
    void sumPartitions (int channel, int stage, int first, float* accumulator) noexcept;

    std::shared_ptr<const ConvolutionKernel> kernel;
    std::vector<StageState> states[2];
    std::vector<const RealFft*> transforms; // per stage, of twice its partition size
    std::vector<int> filled; // per stage: samples of the current block taken so far
    FftBuffer bins, accumulator, result;
};
