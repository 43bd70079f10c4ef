/*
 * Times the pattern engine on a dense sixteen-step pattern in three ways: advancing one 512-sample
 * playback window, serialising the pattern to a blob, and reading that blob back into a pattern.
 * fill builds the same pattern for every benchmark from a fixed seed, so results for equal event
 * counts compare like for like.
 */
#include "engine/patterns/PatternBlob.h"
#include "engine/patterns/PatternPlayback.h"

#include <benchmark/benchmark.h>

namespace
{
// A busy pattern: sixteen steps with `perStep` events each at off-grid offsets.
void fill (SEQPatternData& pattern, int perStep)
{
    pattern.length = 16;
    pattern.shuffle = 0.6f;
    pattern.humanize = 0.5f;
    pattern.updatePlaybackRate();
    juce::Random random (7);
    for (auto& step : pattern.steps)
        for (int i = 0; i < perStep; ++i)
            step.insertEvent ({ 1, 100.0f, 0.0f, 1.0f, 0.5f, 0.75f }, random.nextFloat(), pattern.lock);
}
} // namespace

// One 512-sample window per iteration, as the slot voice takes it every block.
static void patternWindow (benchmark::State& state)
{
    SEQPatternData pattern;
    fill (pattern, (int) state.range (0));
    int count = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (advanceWindow (pattern, 512, count, false));
        benchmark::DoNotOptimize (count);
    }
}
// The argument is events per step: 4 gives 64 events over the sixteen steps, and 128 gives 2,048.
BENCHMARK (patternWindow)->Arg (4)->Arg (32)->Arg (128);

static void patternSerialize (benchmark::State& state)
{
    SEQPatternData pattern;
    fill (pattern, (int) state.range (0));
    for (auto _ : state)
        benchmark::DoNotOptimize (serializePattern (pattern));
}
BENCHMARK (patternSerialize)->Arg (4)->Arg (32);

static void patternDeserialize (benchmark::State& state)
{
    SEQPatternData source;
    fill (source, (int) state.range (0));
    // The blob is made once, outside the loop, so only deserialising is timed.
    const auto blob = serializePattern (source);
    SEQPatternData pattern;
    for (auto _ : state)
        benchmark::DoNotOptimize (deserializePattern (pattern, blob));
}
BENCHMARK (patternDeserialize)->Arg (4)->Arg (32);

