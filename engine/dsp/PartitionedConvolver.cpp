/*
 * Convolves two channels by splitting the response into stages: the head stage answers on every
 * call, and each longer stage works once per completed block of its own size and plays its result
 * over the next block. Spectra use a split layout, with binStride reals followed by binStride
 * imaginaries. process cuts the input into segments that end at head block boundaries.
 * processSegment feeds every stage's input, runs the head, then mixes in and renews the longer
 * stages. The transform scratch buffers are shared by both channels and all stages.
 */
#include "engine/dsp/PartitionedConvolver.h"

#include "engine/dsp/Vec4.h"
#include "engine/dsp/RealFft.h"

#include <algorithm>
#include <complex>

namespace
{
// accumulator += x h, bin by bin, in the split layout.
void multiplyAccumulate (float* accumulator, const float* x, const float* h, int stride) noexcept
{
    // Four bins per step, so stride must be a multiple of 4; each step adds the complex product
    // (xr + i xi)(hr + i hi).
    for (int k = 0; k < stride; k += 4)
    {
        const Vec4 xr = loadVec4 (x + k), xi = loadVec4 (x + stride + k);
        const Vec4 hr = loadVec4 (h + k), hi = loadVec4 (h + stride + k);
        storeVec4 (accumulator + k, loadVec4 (accumulator + k) + (xr * hr - xi * hi));
        storeVec4 (accumulator + stride + k, loadVec4 (accumulator + stride + k) + (xr * hi + xi * hr));
    }
}
} // namespace

// Returns the buffers to FFTW's allocator.
void PartitionedConvolver::FftBufferDeleter::operator() (float* buffer) const noexcept { freeFftBuffer (buffer); }

PartitionedConvolver::PartitionedConvolver() = default;
PartitionedConvolver::~PartitionedConvolver() = default;

void PartitionedConvolver::prepare (std::shared_ptr<const ConvolutionKernel> response)
{
    // The response is dereferenced at once, so it must not be null.
    kernel = std::move (response);
    const auto& stages = kernel->getStages();
    int largest = 0;
    for (auto& channelStates : states)
    {
        channelStates.clear();
        for (const auto& stage : stages)
        {
            const int n = stage.partitionSize;
            StageState state;
            // A ring of numPartitions spectra, each taking 2 binStride floats in the split layout.
            state.history.assign ((size_t) (stage.numPartitions * 2 * stage.binStride()), 0.0f);
            // Input is 2 N long and its second N stay zero, so the 2 N transform gives one block's
            // linear convolution, with its tail in the second half of the result.
            state.input.reset (allocateFftBuffer (2 * n));
            state.output.assign ((size_t) (&stage == &stages.front() ? 2 * stage.binStride() : n), 0.0f);
            state.overlap.assign ((size_t) n, 0.0f);
            channelStates.push_back (std::move (state));
            largest = std::max (largest, n);
        }
    }
    transforms.clear();
    for (const auto& stage : stages)
        transforms.push_back (&RealFft::ofSize (2 * stage.partitionSize));
    filled.assign (stages.size(), 0);
    // Scratch for the largest stage: largest + 1 interleaved complex bins, the summed spectrum,
    // and 2 N result samples.
    bins.reset (allocateFftBuffer (2 * largest + 2));
    accumulator.reset (allocateFftBuffer (2 * ConvolutionStage { largest, 0, 1 }.binStride()));
    result.reset (allocateFftBuffer (2 * largest));
    reset();
}

void PartitionedConvolver::reset() noexcept
{
    if (kernel == nullptr)
        return;
    const auto& stages = kernel->getStages();
    for (auto& channelStates : states)
        for (size_t s = 0; s < channelStates.size(); ++s)
        {
            auto& state = channelStates[s];
            std::fill (state.history.begin(), state.history.end(), 0.0f);
            // newest starts at the last slot, so the first block lands in slot 0.
            state.newest = stages[s].numPartitions - 1;
            std::fill (state.input.get(), state.input.get() + 2 * stages[s].partitionSize, 0.0f);
            std::fill (state.output.begin(), state.output.end(), 0.0f);
            std::fill (state.overlap.begin(), state.overlap.end(), 0.0f);
        }
    std::fill (filled.begin(), filled.end(), 0);
}

void PartitionedConvolver::process (float* left, float* right, int numSamples) noexcept
{
    if (kernel == nullptr)
        return;

    // Segments end where a head block ends; the longer stages' blocks end there too.
    const int head = kernel->getStages().front().partitionSize;
    for (int done = 0; done < numSamples;)
    {
        // Example: with a head of 64, filled at 40 and 100 samples, the segments are 24, 64 and
        // 12.
        const int length = std::min (numSamples - done, head - filled.front());
        processSegment (0, left + done, length);
        processSegment (1, right + done, length);
        // The counters advance only after both channels have run the segment, so both channels see
        // the same position in every stage's block.
        for (size_t s = 0; s < filled.size(); ++s)
        {
            filled[s] += length;
            if (filled[s] == kernel->getStages()[s].partitionSize)
                filled[s] = 0;
        }
        done += length;
    }
}

void PartitionedConvolver::processSegment (int channel, float* samples, int numSamples) noexcept
{
    const auto& stages = kernel->getStages();
    auto& channelStates = states[channel];
    for (size_t s = 0; s < stages.size(); ++s)
        std::copy (samples, samples + numSamples, channelStates[s].input.get() + filled[s]);

    processHead (channel, samples, numSamples);

    // A longer stage's output is added before completeStageBlock replaces it with the following
    // block's result.
    for (size_t s = 1; s < stages.size(); ++s)
    {
        const float* next = channelStates[s].output.data() + filled[s];
        for (int i = 0; i < numSamples; ++i)
            samples[i] += next[i];
        if (filled[s] + numSamples == stages[s].partitionSize)
            completeStageBlock (channel, (int) s);
    }
}

// The head answers at once: the current block so far (zeros beyond) is transformed on
// every call; the older blocks' share is summed once per block.
void PartitionedConvolver::processHead (int channel, float* samples, int numSamples) noexcept
{
    const auto& stage = kernel->getStages().front();
    auto& state = states[channel].front();
    const int n = stage.partitionSize;
    const int stride = stage.binStride();
    const int fill = filled.front();

    // At the start of a block, the older blocks' share is summed once and kept in output for the
    // rest of the block.
    if (fill == 0)
    {
        std::fill (state.output.begin(), state.output.end(), 0.0f);
        sumPartitions (channel, 0, 1, state.output.data());
    }

    // sumPartitions with first 1 never reads the oldest slot, so the current partial block's
    // spectrum is rewritten there on each call until the block completes and newest moves onto it.
    const int slot = (state.newest + 1) % stage.numPartitions;
    float* current = state.history.data() + (size_t) (slot * 2 * stride);
    transformInto (0, state.input.get(), current);

    float* sum = accumulator.get();
    std::copy (state.output.begin(), state.output.end(), sum);
    const int responseChannel = std::min (channel, kernel->getNumChannels() - 1);
    multiplyAccumulate (sum, current, kernel->partition (responseChannel, 0, 0), stride);
    inverseOfAccumulator (0);

    const float* y = result.get();
    for (int i = 0; i < numSamples; ++i)
        samples[i] = y[fill + i] + state.overlap[(size_t) (fill + i)];

    // When the block is complete, its tail is kept, its slot is committed, and the first half is
    // cleared so the next partial block is zero-padded.
    if (fill + numSamples == n)
    {
        std::copy (y + n, y + 2 * n, state.overlap.begin());
        state.newest = slot;
        std::fill (state.input.get(), state.input.get() + n, 0.0f);
    }
}

// A longer stage's block is complete: its result plays over the next block.
void PartitionedConvolver::completeStageBlock (int channel, int stageIndex) noexcept
{
    const auto& stage = kernel->getStages()[(size_t) stageIndex];
    auto& state = states[channel][(size_t) stageIndex];
    const int n = stage.partitionSize;
    const int stride = stage.binStride();

    // Here the block's spectrum is committed before summing, so with first 0 partition p pairs
    // with the block p steps back from newest.
    state.newest = (state.newest + 1) % stage.numPartitions;
    transformInto (stageIndex, state.input.get(), state.history.data() + (size_t) (state.newest * 2 * stride));

    float* sum = accumulator.get();
    std::fill (sum, sum + 2 * stride, 0.0f);
    sumPartitions (channel, stageIndex, 0, sum);
    inverseOfAccumulator (stageIndex);

    const float* y = result.get();
    for (int i = 0; i < n; ++i)
        state.output[(size_t) i] = y[i] + state.overlap[(size_t) i];
    // Keeping the second half gives the next block its overlap-add tail.
    std::copy (y + n, y + 2 * n, state.overlap.begin());
}

// accumulator += the stage's partitions from `first` on, each with the input block as old
// as its index; bin by bin, so the sums stay in registers.
void PartitionedConvolver::sumPartitions (int channel, int stageIndex, int first, float* sum) noexcept
{
    const auto& stage = kernel->getStages()[(size_t) stageIndex];
    const auto& state = states[channel][(size_t) stageIndex];
    const int stride = stage.binStride();
    const int count = stage.numPartitions;
    const int responseChannel = std::min (channel, kernel->getNumChannels() - 1);

    // Fixed arrays, so numPartitions must not exceed maxPartitionsPerStage.
    const float* inputs[ConvolutionKernel::maxPartitionsPerStage];
    const float* responses[ConvolutionKernel::maxPartitionsPerStage];
    int terms = 0;
    for (int p = first; p < count; ++p, ++terms)
    {
        // With the head, the newest stored block is one block old; further on it is the current one.
        const int age = first == 1 ? p - 1 : p;
        // Example: with count 4, newest 2 and first 1, partitions 1, 2 and 3 read slots 2, 1 and
        // 0; adding count keeps the index non-negative.
        inputs[terms] = state.history.data() + (size_t) (((state.newest - age + count) % count) * 2 * stride);
        responses[terms] = kernel->partition (responseChannel, stageIndex, p);
    }

    for (int k = 0; k < stride; k += 4)
    {
        Vec4 real = loadVec4 (sum + k), imaginary = loadVec4 (sum + stride + k);
        for (int t = 0; t < terms; ++t)
        {
            const Vec4 xr = loadVec4 (inputs[t] + k), xi = loadVec4 (inputs[t] + stride + k);
            const Vec4 hr = loadVec4 (responses[t] + k), hi = loadVec4 (responses[t] + stride + k);
            real += xr * hr - xi * hi;
            imaginary += xr * hi + xi * hr;
        }
        storeVec4 (sum + k, real);
        storeVec4 (sum + stride + k, imaginary);
    }
}

void PartitionedConvolver::transformInto (int stageIndex, float* time, float* split) noexcept
{
    const auto& stage = kernel->getStages()[(size_t) stageIndex];
    // The forward transform writes partitionSize + 1 interleaved complex bins, and splitBins
    // copies them into the split layout at the stage's stride.
    auto* complexBins = reinterpret_cast<std::complex<float>*> (bins.get());
    transforms[(size_t) stageIndex]->forward (time, complexBins);
    ConvolutionKernel::splitBins (complexBins, stage.partitionSize + 1, split, stage.binStride());
}

void PartitionedConvolver::inverseOfAccumulator (int stageIndex) noexcept
{
    const auto& stage = kernel->getStages()[(size_t) stageIndex];
    auto* complexBins = reinterpret_cast<std::complex<float>*> (bins.get());
    const float* sum = accumulator.get();
    const int stride = stage.binStride();
    // Interleaves the split sums again for the inverse, which overwrites bins and writes 2 N
    // samples to result.
    for (int k = 0; k <= stage.partitionSize; ++k)
        complexBins[k] = { sum[k], sum[stride + k] };
    transforms[(size_t) stageIndex]->inverse (complexBins, result.get());
}
