// Saving and restoring the whole state, and scanning a preset library.
#include "presets/PresetLibrary.h"
#include "plugin/RumloAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
struct BuildContent
{
    BuildContent() { setenv ("RUMLO_CONTENT_DIR", RUMLO_BENCH_CONTENT_DIR, 1); }
};

RumloAudioProcessor& processor()
{
    static BuildContent content;
    static juce::ScopedJuceInitialiser_GUI juce;
    static RumloAudioProcessor instance;
    return instance;
}
} // namespace

// getStateInformation of the factory "Default" (6,216 bytes).
static void BM_GetState (benchmark::State& state)
{
    auto& p = processor();
    for (auto _ : state)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        benchmark::DoNotOptimize (block.getData());
    }
}
BENCHMARK (BM_GetState);

// setStateInformation of the same chunk: check, 137 parameters, twelve patterns.
static void BM_SetState (benchmark::State& state)
{
    auto& p = processor();
    juce::MemoryBlock block;
    p.getStateInformation (block);
    for (auto _ : state)
        benchmark::DoNotOptimize (p.readStateChunk (block.getData(), (int) block.getSize(), false));
}
BENCHMARK (BM_SetState);

// A scan of a user folder holding N presets of the default state's size.
static void BM_ScanUserPresets (benchmark::State& state)
{
    const auto root = juce::File::createTempFile ("rumlo-bench-presets");
    juce::MemoryBlock preset;
    processor().writeStateChunk (preset, true);
    PresetFile::addHeader (preset);
    root.getChildFile ("User Presets").createDirectory();
    for (int i = 0; i < state.range (0); ++i)
        root.getChildFile ("User Presets/Preset " + juce::String (i) + ".rumlopreset").replaceWithData (preset.getData(), preset.getSize());
    setenv ("RUMLO_CONTENT_DIR", root.getFullPathName().toRawUTF8(), 1);

    for (auto _ : state)
    {
        PresetLibrary library;
        benchmark::DoNotOptimize (library.getUserCategoryIndex());
    }
    setenv ("RUMLO_CONTENT_DIR", RUMLO_BENCH_CONTENT_DIR, 1);
    root.deleteRecursively();
}
BENCHMARK (BM_ScanUserPresets)->Arg (10)->Arg (200)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
