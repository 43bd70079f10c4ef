// Cost of the reverb per sample for each type, and of the four-lane polynomial
// functions against the C library over the same input (with their largest error).
#include "engine/dsp/MVReverb.h"
#include "engine/dsp/Vec4.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr float benchRate = 48000.0f;

void reverbPerType (benchmark::State& state)
{
    const int type = (int) state.range (0);
    constexpr int block = 512;
    MVReverb reverb (20.0f, 2.0f, 10000.0f, 0.8f, 0.6f);
    reverb.reverbType = type;
    reverb.modDepth.reset (0.6f);
    reverb.diffusion.reset (0.5f);
    reverb.prepare (benchRate);

    std::mt19937 random (1);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
    std::vector<float> left (block), right (block), sourceLeft (block), sourceRight (block);
    for (int i = 0; i < block; ++i)
    {
        sourceLeft[(size_t) i] = dist (random);
        sourceRight[(size_t) i] = dist (random);
    }

    for (auto _ : state)
    {
        // Fresh copies of the same noise go in at the top of every iteration, so each timed block
        // processes identical input rather than the reverb's own output fed back.
        left = sourceLeft;
        right = sourceRight;
        float* channels[2] = { left.data(), right.data() };
        reverb.process (channels, block);
        benchmark::DoNotOptimize (left.data());
    }
    // Items are samples, so the reported items per second is samples per second.
    state.SetItemsProcessed (state.iterations() * block);
    // Seconds of wall time per sample.
    state.counters["per_sample"] = benchmark::Counter ((double) state.iterations() * block,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Seconds of audio per second of computing: each iteration is 512 samples, about 10.7 ms at 48
    // kHz, so an iteration taking 1 ms gives a factor of about 10.7.
    state.counters["realtime_factor"] = benchmark::Counter ((double) state.iterations() * block / benchRate, benchmark::Counter::kIsRate);
}
BENCHMARK (reverbPerType)->Arg (0)->Arg (1)->Arg (2)->ArgName ("type");

//==============================================================================
struct MathsCase
{
    Vec4 (*vector) (Vec4);
    float (*scalar) (float);
    float from, to;
    // When set, the error is divided by the reference's magnitude; otherwise it is divided by the
    // larger of 1 and that magnitude, so small results are judged by absolute error.
    bool relative;
};

// exp's inputs, -87 to 88, keep every result within the normal float range. Its error is relative
// because those results span many orders of magnitude.
const MathsCase mathsCases[] = {
    { exp4, [] (float x) { return std::exp (x); }, -87.0f, 88.0f, true },
    { log4, [] (float x) { return std::log (x); }, 1.0e-6f, 1.0e6f, false },
    { sin4, [] (float x) { return std::sin (x); }, -100.0f, 100.0f, false },
    { cos4, [] (float x) { return std::cos (x); }, -100.0f, 100.0f, false },
};

constexpr int mathsPoints = 4096;

std::vector<float> mathsInput (const MathsCase& c)
{
    std::vector<float> input (mathsPoints);
    for (int i = 0; i < mathsPoints; ++i)
        input[(size_t) i] = c.from + (c.to - c.from) * (float) i / (float) (mathsPoints - 1);
    return input;
}

void vectorMaths (benchmark::State& state)
{
    const auto& c = mathsCases[state.range (0)];
    const auto input = mathsInput (c);
    std::vector<Vec4> packed (mathsPoints / 4);
    for (size_t i = 0; i < packed.size(); ++i)
        packed[i] = makeVec4 (input[4 * i], input[4 * i + 1], input[4 * i + 2], input[4 * i + 3]);

    double worst = 0.0;
    for (size_t i = 0; i < packed.size(); ++i)
    {
        const Vec4 y = c.vector (packed[i]);
        for (int k = 0; k < 4; ++k)
        {
            const double x = input[4 * i + (size_t) k];
            // The reference is computed in double and chosen by which vector function the case
            // holds, so the library version below is measured against the same reference.
            const double reference = c.vector == exp4 ? std::exp (x) : c.vector == log4 ? std::log (x)
                                   : c.vector == sin4 ? std::sin (x) : std::cos (x);
            // For log, ln of 1e6 is about 13.8, so the error there is divided by 13.8; near 1,
            // where log is near 0, the divisor stays 1.
            const double scale = c.relative ? std::abs (reference) : std::max (1.0, std::abs (reference));
            worst = std::max (worst, std::abs ((double) lane (y, k) - reference) / scale);
        }
    }

    for (auto _ : state)
        for (const auto& v : packed)
            benchmark::DoNotOptimize (c.vector (v));
    state.SetItemsProcessed (state.iterations() * mathsPoints);
    state.counters["largest_error"] = worst;
}

void libraryMaths (benchmark::State& state)
{
    const auto& c = mathsCases[state.range (0)];
    const auto input = mathsInput (c);
    double worst = 0.0;
    for (float x : input)
    {
        const double reference = c.vector == exp4 ? std::exp ((double) x) : c.vector == log4 ? std::log ((double) x)
                               : c.vector == sin4 ? std::sin ((double) x) : std::cos ((double) x);
        const double scale = c.relative ? std::abs (reference) : std::max (1.0, std::abs (reference));
        worst = std::max (worst, std::abs ((double) c.scalar (x) - reference) / scale);
    }

    for (auto _ : state)
        for (float x : input)
            benchmark::DoNotOptimize (c.scalar (x));
    state.SetItemsProcessed (state.iterations() * mathsPoints);
    state.counters["largest_error"] = worst;
}
// 0 exp, 1 log, 2 sin, 3 cos
BENCHMARK (vectorMaths)->DenseRange (0, 3)->ArgName ("function");
// Both benchmarks are registered over the same four cases, so each vector result has a library
// result with the same argument to compare with.
BENCHMARK (libraryMaths)->DenseRange (0, 3)->ArgName ("function");
} // namespace
