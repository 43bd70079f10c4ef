/*
 * Checks PartitionedConvolver against a direct convolution summed in double precision. Response
 * lengths run from one sample to tens of thousands, and the input is split into process calls of
 * many cycling sizes. Decaying noise serves as both response and signal. The second test requires
 * reset to give output identical to a freshly prepared convolver, and an empty response to leave
 * the signal unchanged.
 */
#include "engine/dsp/PartitionedConvolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
// A decaying noise response of unit energy per channel.
juce::AudioBuffer<float> decayingNoise (int channels, int length, unsigned seed)
{
    // Fixed seeds make each run repeat exactly; the different seeds used below keep response and
    // input unrelated.
    std::mt19937 random (seed);
    std::normal_distribution<float> dist;
    juce::AudioBuffer<float> response (channels, length);
    for (int c = 0; c < channels; ++c)
    {
        double energy = 0.0;
        for (int i = 0; i < length; ++i)
        {
            // The envelope exp(-3i/length) falls to about 0.05 at the last sample.
            const float value = dist (random) * std::exp (-3.0f * (float) i / (float) length);
            response.setSample (c, i, value);
            energy += (double) value * value;
        }
        // Dividing by the square root of the summed squares makes each channel's energy 1.
        response.applyGain (c, 0, length, (float) (1.0 / std::sqrt (energy)));
    }
    return response;
}

// Plays the input through in calls of the given sizes, in turn.
juce::AudioBuffer<float> convolveInCalls (PartitionedConvolver& convolver, juce::AudioBuffer<float> signal,
                                          const std::vector<int>& callSizes)
{
    // The signal is taken by value, so processing in place leaves the caller's buffer intact. Only
    // channels 0 and 1 are passed, so the buffer needs two channels.
    for (int start = 0, call = 0; start < signal.getNumSamples(); ++call)
    {
        // Call sizes cycle, and the last call is cut to what remains: 100 samples with sizes {64,
        // 999} run as 64, then 36.
        const int length = std::min (callSizes[(size_t) call % callSizes.size()], signal.getNumSamples() - start);
        convolver.process (signal.getWritePointer (0, start), signal.getWritePointer (1, start), length);
        start += length;
    }
    return signal;
}
} // namespace

TEST (PartitionedConvolver, EqualsDirectConvolutionForAnyLengthAndCallSizes)
{
    struct Case
    {
        int responseChannels, responseLength;
        std::vector<int> callSizes;
    };
    // Lengths within the head, across the first longer stage, over several stages and
    // over one more; calls of one sample, odd sizes and longer than any partition.
    const Case cases[] = { { 2, 1, { 128 } },
                           { 1, 100, { 1, 127, 333 } },
                           { 2, 1500, { 64, 999, 45 } },
                           { 2, 22000, { 128 } },
                           { 2, 22000, { 512, 127, 1, 333, 1024, 64, 777, 45, 256, 999 } },
                           { 1, 90000, { 5000, 17 } } };
    for (const auto& c : cases)
    {
        const auto response = decayingNoise (c.responseChannels, c.responseLength, 5);
        PartitionedConvolver convolver;
        convolver.prepare (std::make_shared<const ConvolutionKernel> (response));

        // The input runs 30000 samples past the response length, so most compared outputs sum over
        // the whole response.
        const int length = c.responseLength + 30000;
        auto input = decayingNoise (2, length, 6);
        // Scaling energy 1 by 0.5·sqrt(length) gives a total energy of 0.25·length, about 0.25 per
        // sample, so the 1e-5 tolerance applies at a realistic level.
        input.applyGain (0.5f * std::sqrt ((float) length));
        const auto output = convolveInCalls (convolver, input, c.callSizes);

        for (int ch = 0; ch < 2; ++ch)
        {
            // A mono response feeds both channels.
            const float* h = response.getReadPointer (std::min (ch, c.responseChannels - 1));
            const float* x = input.getReadPointer (ch);
            // Every sample of the first 300 is checked, then every 37th, which keeps the cost of
            // the direct sums down.
            for (int n = 0; n < length; n += (n < 300 ? 1 : 37))
            {
                double expected = 0.0;
                for (int k = 0; k <= n && k < c.responseLength; ++k)
                    expected += (double) h[k] * x[n - k];
                ASSERT_NEAR (output.getSample (ch, n), expected, 1e-5) << c.responseLength << " " << ch << " " << n;
            }
        }
    }
}

TEST (PartitionedConvolver, ResetForgetsTheInputAndAnEmptyResponsePassesThrough)
{
    const auto signal = decayingNoise (2, 20000, 8);
    auto spectra = std::make_shared<const ConvolutionKernel> (decayingNoise (2, 9000, 7));

    PartitionedConvolver used, fresh;
    used.prepare (spectra);
    fresh.prepare (spectra);
    // The used convolver first runs the whole signal in 300-sample calls. After reset, both run
    // the same 128-sample calls, so exact equality shows that no history survived the reset.
    convolveInCalls (used, signal, { 300 });
    used.reset();
    const auto afterReset = convolveInCalls (used, signal, { 128 });
    const auto fromFresh = convolveInCalls (fresh, signal, { 128 });
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            ASSERT_EQ (afterReset.getSample (ch, i), fromFresh.getSample (ch, i)) << ch << " " << i;

    PartitionedConvolver passThrough;
    // The response is a buffer with no channels and no samples.
    passThrough.prepare (std::make_shared<const ConvolutionKernel> (juce::AudioBuffer<float>()));
    const auto passed = convolveInCalls (passThrough, signal, { 100 });
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            ASSERT_NEAR (passed.getSample (ch, i), signal.getSample (ch, i), 1e-6f) << ch << " " << i;
}
