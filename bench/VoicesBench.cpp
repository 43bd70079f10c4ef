// Cost of the slot side of the engine: processBlock with held slots, processor
// construction with the full sample library, memory per instance, and heap
// allocations on the audio thread.
#include "plugin/RumloAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <new>
#include <thread>
#include <unistd.h>

//==============================================================================
// Every heap allocation of the process is counted while countAllocations is set.
namespace
{
std::atomic<bool> countAllocations { false };
std::atomic<long> allocations { 0 };
} // namespace

void* operator new (std::size_t size)
{
    if (countAllocations.load (std::memory_order_relaxed))
        allocations.fetch_add (1, std::memory_order_relaxed);
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void* operator new[] (std::size_t size) { return operator new (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

namespace
{
constexpr double rate = 48000.0;

class SteadyPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (120.0);
        info.setPpqPosition (ppq);
        info.setIsPlaying (true);
        return info;
    }
    double ppq = 0.0;
};

void useContent() { setenv ("RUMLO_CONTENT_DIR", RUMLO_BENCH_CONTENT_DIR, 1); }

// Four events per beat on every slot, spread over the instruments, velocities across the bands.
void makeDensePatterns (RumloAudioProcessor& processor)
{
    for (int slot = 0; slot < numSlots; ++slot)
    {
        auto& pattern = processor.synth.patterns[(size_t) slot];
        pattern.clearAllSteps();
        pattern.length = 4;
        pattern.instrument = slot % numInstruments;
        SEQEventValues values;
        values.sound = pattern.instrument + 1;
        for (int step = 0; step < 4; ++step)
            for (int quarter = 0; quarter < 4; ++quarter)
            {
                values.velocity = (float) (20 + 25 * quarter + slot);
                pattern.steps[(size_t) step].insertEvent (values, 0.25f * (float) quarter + 0.01f * (float) (slot % 5),
                                                          pattern.lock);
            }
    }
}

void holdSlots (benchmark::State& state, int slotsHeld)
{
    useContent();
    const int blockSize = (int) state.range (0);
    RumloAudioProcessor processor;
    makeDensePatterns (processor);
    SteadyPlayHead playHead;
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (rate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi, none;
    for (int slot = 0; slot < slotsHeld; ++slot)
        midi.addEvent (juce::MidiMessage::noteOn (1, 60 + slot, (juce::uint8) 100), 0);
    processor.processBlock (buffer, midi);

    // Warm up past the look-ahead so the samplers are busy.
    for (int i = 0; i < 64; ++i)
    {
        playHead.ppq += blockSize * 2.0 / rate;
        processor.processBlock (buffer, none);
    }

    allocations = 0;
    countAllocations = true;
    for (auto _ : state)
    {
        playHead.ppq += blockSize * 2.0 / rate;
        processor.processBlock (buffer, none);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    countAllocations = false;

    state.counters["realtime_factor"] =
        benchmark::Counter ((double) blockSize / rate, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["allocations"] = (double) allocations.load();
    processor.setPlayHead (nullptr);
}

void BM_ProcessBlockTwelveSlots (benchmark::State& state) { holdSlots (state, 12); }
void BM_ProcessBlockOneSlot (benchmark::State& state) { holdSlots (state, 1); }
// The same blocks with no note held: what the voices cost is the difference.
void BM_ProcessBlockNoNote (benchmark::State& state) { holdSlots (state, 0); }

long residentBytes()
{
    std::ifstream statm ("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf (_SC_PAGESIZE);
}

// The first instance in the process loads the sample library.
void BM_ConstructFirstInstance (benchmark::State& state)
{
    useContent();
    for (auto _ : state)
    {
        RumloAudioProcessor processor;
        benchmark::DoNotOptimize (&processor);
    }
}

// Further instances share it.
void BM_ConstructFurtherInstance (benchmark::State& state)
{
    useContent();
    RumloAudioProcessor first;
    for (auto _ : state)
    {
        RumloAudioProcessor processor;
        benchmark::DoNotOptimize (&processor);
    }
}

// Resident memory of the first instance and of each further one, as a host pays for
// them: prepared, every room loaded, and after playing a few blocks through each room
// (the pages playback touches).
void BM_ResidentMemoryPerInstance (benchmark::State& state)
{
    useContent();
    constexpr int further = 3;
    constexpr int blockSize = 512;
    for (auto _ : state)
    {
        const auto before = residentBytes();
        std::vector<std::unique_ptr<RumloAudioProcessor>> processors;
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        auto addInstance = [&]
        {
            processors.push_back (std::make_unique<RumloAudioProcessor>());
            auto& processor = *processors.back();
            processor.prepareToPlay (rate, blockSize);
            for (int room = 0; room < RumloAudioProcessor::numRoomTypes; ++room)
            {
                processor.roomType = room;
                while (! processor.isRoomLoaded (room))
                {
                    buffer.clear();
                    processor.processBlock (buffer, midi);
                    std::this_thread::sleep_for (std::chrono::milliseconds (1));
                }
                for (int i = 0; i < 64; ++i)
                {
                    buffer.clear();
                    processor.processBlock (buffer, midi);
                }
            }
        };
        addInstance();
        const auto afterFirst = residentBytes();
        for (int i = 0; i < further; ++i)
            addInstance();
        constexpr double megabyte = 1024.0 * 1024.0;
        state.counters["MB_first"] = (double) (afterFirst - before) / megabyte;
        state.counters["MB_each_further"] = (double) (residentBytes() - afterFirst) / further / megabyte;
    }
}
} // namespace

BENCHMARK (BM_ProcessBlockTwelveSlots)->Arg (64)->Arg (128)->Arg (512);
BENCHMARK (BM_ProcessBlockOneSlot)->Arg (64)->Arg (128)->Arg (512);
BENCHMARK (BM_ProcessBlockNoNote)->Arg (64)->Arg (128)->Arg (512);
BENCHMARK (BM_ConstructFirstInstance)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ConstructFurtherInstance)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ResidentMemoryPerInstance)->Iterations (1)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
