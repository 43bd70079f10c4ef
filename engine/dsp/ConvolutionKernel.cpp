/*
 * Splits an impulse response into stages of growing partition size and keeps the FFT spectrum of
 * every partition for each channel. stagesFor chooses the layout, the constructor fills spectra in
 * channel order then stage order, and partition() locates one spectrum by that same order. Each
 * spectrum is stored split, with real parts first and then imaginary parts.
 */
#include "engine/dsp/ConvolutionKernel.h"

#include "engine/dsp/RealFft.h"

#include <algorithm>

std::vector<ConvolutionStage> ConvolutionKernel::stagesFor (int length)
{
    // Eight head partitions; then each stage of size N covers N..4N with three
    // partitions, unless it can cover the rest with at most eight.
    std::vector<ConvolutionStage> result;
    const int head = headPartitionSize;
    // For example, 5000 samples needs 40 head partitions, so it is limited to 8, and the head
    // covers 0..1024.
    const int headPartitions = juce::jlimit (1, maxPartitionsPerStage, (length + head - 1) / head);
    result.push_back ({ head, 0, headPartitions });

    int size = head * headPartitions;
    int offset = size;
    // At each loop start, offset equals size, so three partitions of size reach 4 size. For 5000
    // samples, size 1024 needs four partitions, so the stage is {1024, 1024, 4} and covers the
    // rest.
    while (offset < length)
    {
        const int needed = (length - offset + size - 1) / size;
        if (needed <= maxPartitionsPerStage)
        {
            result.push_back ({ size, offset, needed });
            break;
        }
        result.push_back ({ size, offset, 3 });
        offset = 4 * size;
        size *= 4;
    }
    return result;
}

void ConvolutionKernel::splitBins (const std::complex<float>* bins, int numBins, float* split, int stride) noexcept
{
    for (int k = 0; k < numBins; ++k)
    {
        split[k] = bins[k].real();
        split[stride + k] = bins[k].imag();
    }
    // Floats from numBins up to stride are zeroed in both halves, so padded bins add nothing.
    for (int k = numBins; k < stride; ++k)
        split[k] = split[stride + k] = 0.0f;
}

ConvolutionKernel::ConvolutionKernel (const juce::AudioBuffer<float>& impulseResponse)
    : length (std::max (1, impulseResponse.getNumSamples())),
      numChannels (juce::jlimit (1, 2, impulseResponse.getNumChannels())),
      stages (stagesFor (length))
{
    // With no samples or channels, length is still 1, giving one 128-sample stage whose only
    // partition is a unit impulse.
    const bool passThrough = impulseResponse.getNumSamples() == 0 || impulseResponse.getNumChannels() == 0;

    for (int channel = 0; channel < numChannels; ++channel)
    {
        const float* samples = passThrough ? nullptr : impulseResponse.getReadPointer (channel);
        for (const auto& stage : stages)
        {
            const int n = stage.partitionSize;
            const int stride = stage.binStride();
            const auto& transform = RealFft::ofSize (2 * n);
            float* time = allocateFftBuffer (2 * n);
            // 2n + 2 floats hold the n + 1 complex bins of a real transform of size 2n.
            auto* bins = reinterpret_cast<std::complex<float>*> (allocateFftBuffer (2 * n + 2));

            std::vector<float> data ((size_t) (stage.numPartitions * 2 * stride));
            for (int p = 0; p < stage.numPartitions; ++p)
            {
                std::fill (time, time + 2 * n, 0.0f);
                const int start = stage.offset + p * n;
                if (passThrough)
                {
                    if (start == 0)
                        time[0] = 1.0f;
                }
                else if (start < length)
                    std::copy (samples + start, samples + std::min (length, start + n), time);

                const float scale = 1.0f / (float) (2 * n);
                // Only the first n samples can be nonzero, so only they need the 1 / (2n) scale.
                for (int i = 0; i < n; ++i)
                    time[i] *= scale;
                transform.forward (time, bins);
                splitBins (bins, n + 1, data.data() + (size_t) (p * 2 * stride), stride);
            }
            // The push order here must match the channel * stages.size() + stage index used by
            // partition().
            spectra.push_back (std::move (data));

            freeFftBuffer (time);
            freeFftBuffer (reinterpret_cast<float*> (bins));
        }
    }
}

const float* ConvolutionKernel::partition (int channel, int stage, int index) const noexcept
{
    const auto& s = stages[(size_t) stage];
    // With 2 stages, channel 1, stage 0 is vector 2, and partition index 3 starts 3 * 2 *
    // binStride floats into it.
    return spectra[(size_t) (channel * (int) stages.size() + stage)].data() + (size_t) (index * 2 * s.binStride());
}
