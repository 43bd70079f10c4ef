#include "engine/samples/MVPackedDecoder.h"
#include "engine/samples/MVPackedEncoder.h"

#include <benchmark/benchmark.h>

#include <cmath>

// Playback voices decode on the fly: frames per second of a decaying, noisy
// half-second sample like the library's, one frame at a time and in runs.
namespace
{
juce::MemoryBlock makeSample()
{
    juce::Random random (3);
    std::vector<float> samples (22050);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (float) ((random.nextDouble() * 2.0 - 1.0) * 0.7 * std::exp (-10.0 * (double) i / 44100.0));
    return MVPackedEncoder::encodeSmallest (MVPackedEncoder::quantise (samples.data(), samples.size(), 16), 1, 16);
}

void decodeFrames (benchmark::State& state)
{
    const auto entry = makeSample();
    MVPackedDecoder decoder;
    decoder.start (static_cast<const uint8_t*> (entry.getData()), (uint32_t) entry.getSize());
    float out = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < 512; ++i)
            decoder.decodeFrame (&out);
        benchmark::DoNotOptimize (out);
    }
    state.SetItemsProcessed (state.iterations() * 512);
}
BENCHMARK (decodeFrames);

// As the voices decode: runs of frames.
void decodeRuns (benchmark::State& state)
{
    const auto entry = makeSample();
    MVPackedDecoder decoder;
    decoder.start (static_cast<const uint8_t*> (entry.getData()), (uint32_t) entry.getSize());
    float out[512];
    for (auto _ : state)
    {
        decoder.decodeFrames (out, 512);
        benchmark::DoNotOptimize (out[511]);
    }
    state.SetItemsProcessed (state.iterations() * 512);
}
BENCHMARK (decodeRuns);

void checkEntry (benchmark::State& state)
{
    const auto entry = makeSample();
    for (auto _ : state)
        benchmark::DoNotOptimize (MVPackedDecoder::isUsable (static_cast<const uint8_t*> (entry.getData()), (uint32_t) entry.getSize()));
}
BENCHMARK (checkEntry);
} // namespace

BENCHMARK_MAIN();
