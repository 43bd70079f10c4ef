// The whole master chain (reverb, high shelf, room, final mix) per 128-sample block
// at 48 kHz, as a real-time factor: seconds of audio per second of computing; and
// the room convolution of each room alone.
#include "plugin/RoomResponses.h"
#include "plugin/RumloAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

namespace
{
void masterChain (benchmark::State& state)
{
    constexpr int block = 128;
    constexpr double rate = 48000.0;
    setenv ("RUMLO_CONTENT_DIR", RUMLO_BENCH_CONTENT_DIR, 1);
    RumloAudioProcessor processor;
    const int room = (int) state.range (0);
    processor.roomType = room;
    processor.prepareToPlay (rate, block);

    std::mt19937 random (3);
    std::uniform_real_distribution<float> dist (-0.3f, 0.3f);
    juce::AudioBuffer<float> dry (2, block), sends (2, block), buffer (2, block);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < block; ++i)
        {
            dry.setSample (ch, i, dist (random));
            sends.setSample (ch, i, dist (random));
        }

    auto processOneBlock = [&]
    {
        buffer.makeCopyOf (dry, true);
        processor.updateMasterSmoothers (block);
        processor.processMasterEffects (buffer, 0, block, sends.getReadPointer (0), sends.getReadPointer (1));
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    };

    // Time the room's own impulse response, not the pass-through before it is loaded,
    // and start past any change-over from one to the other.
    while (! processor.isRoomLoaded (room))
    {
        processOneBlock();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    for (int i = 0; i < 200; ++i)
        processOneBlock();

    for (auto _ : state)
        processOneBlock();
    state.counters["realtime_factor"] = benchmark::Counter ((double) state.iterations() * block / rate, benchmark::Counter::kIsRate);
}
BENCHMARK (masterChain)->DenseRange (0, 3)->ArgName ("room");

void roomConvolution (benchmark::State& state)
{
    constexpr int block = 128;
    constexpr double rate = 48000.0;
    PartitionedConvolver convolver;
    convolver.prepare (RoomResponses::get ((int) state.range (0), rate));

    std::mt19937 random (3);
    std::uniform_real_distribution<float> dist (-0.3f, 0.3f);
    juce::AudioBuffer<float> dry (2, block), buffer (2, block);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < block; ++i)
            dry.setSample (ch, i, dist (random));

    for (auto _ : state)
    {
        buffer.makeCopyOf (dry, true);
        convolver.process (buffer.getWritePointer (0), buffer.getWritePointer (1), block);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    state.counters["realtime_factor"] = benchmark::Counter ((double) state.iterations() * block / rate, benchmark::Counter::kIsRate);
}
BENCHMARK (roomConvolution)->DenseRange (0, 3)->ArgName ("room");
} // namespace

BENCHMARK_MAIN();
