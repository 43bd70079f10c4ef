#pragma once

#include "engine/dsp/MVDelayElements.h"
#include "engine/dsp/MVSineLfo.h"

// Four feedback combs on one input, one per lane, each with a one-pole low-pass in its
// loop: the loop loses 60 dB in the decay time, and high frequencies faster, above the
// damping frequency. Each lane keeps its own history, so a run of samples reads each
// lane's delayed signal as one contiguous span; the low-passes run side by side.
class MVDampedComb
{
public:
    // The same length for every lane, or one each; delays up to the length - 1.
    void resize (int32_t numSamples);
    void resizeLanes (const int32_t (&numSamples)[4]);

    void setSampleRate (float rate) noexcept { sampleRate = splat (rate); }

    // Per-lane delay in samples, clamped to 1 .. length - 1 (NaN counts as 0).
    void setDelay (Vec4 delayInSamples) noexcept;
    Vec4 getDelay() const noexcept { return delay; }

    // Uses the delay in force, so set delays first.
    void setDecayTime (Vec4 seconds) noexcept;
    void setDamping (Vec4 frequencyHz) noexcept;

    void clear() noexcept;
    void clearState() noexcept { lowpassState = splat (0.0f); }

    Vec4 getFeedback() const noexcept { return feedback; }

    // The most samples one process call may take: the loop must not read what it writes.
    int32_t longestRun() const noexcept;

    // Adds each lane's output times `gain` to sum[i] for every input sample.
    void process (const float* input, int count, Vec4* sum, Vec4 gain) noexcept;

    // Runs up to maxSideBySide combs over the same samples, in pairs whose loops
    // interleave, so that one low-pass need not wait for the other (more would not fit
    // the registers). Combs alternate between two sides:
    // comb c reads inputs[c % 2] and adds to sums[c % 2], in the order of the combs;
    // with sumsStartAtZero the sums' old contents are taken as 0.
    static constexpr int maxSideBySide = 10;
    using SideInputs = const float* const (&)[2];
    using SideSums = Vec4* const (&)[2];
    static void processSideBySide (MVDampedComb* const* combs, int numCombs, SideInputs inputs, SideSums sums, int count,
                                   Vec4 gain, bool sumsStartAtZero = false) noexcept;

protected:
    template <int numCombs, bool sumsStartAtZero>
    static void runGroup (MVDampedComb* const* combs, SideInputs inputs, SideSums sums, int count, Vec4 gain) noexcept;
    template <int numCombs>
    static void runGroup (MVDampedComb* const* combs, SideInputs inputs, SideSums sums, int count, Vec4 gain,
                          bool sumsStartAtZero) noexcept
    {
        if (sumsStartAtZero)
            runGroup<numCombs, true> (combs, inputs, sums, count, gain);
        else
            runGroup<numCombs, false> (combs, inputs, sums, count, gain);
    }

    struct Reads
    {
        const float* newest[4]; // the sample before each comes first
        float* stored[4];
        int32_t newestPosition[4];
    };

    Reads startRun() noexcept;
    void endRun (int count) noexcept;

    // The loop input of four samples, lanes side by side, from four lanes of four samples each.
    void readFour (const Reads& reads, int i, Vec4 (&x)[4]) const noexcept;
    Vec4 readOne (const Reads& reads, int i) const noexcept;
    static void storeFour (const Reads& reads, int i, Vec4 (&w)[4]) noexcept;
    static void storeOne (const Reads& reads, int i, Vec4 w) noexcept;

    MVLaneRing rings[4];
    int32_t lengths[4] { 1, 1, 1, 1 };
    MVFractionalDelay lanes[4];
    Vec4 newestWeight[4], beforeWeight[4]; // each lane's weights in all four lanes
    Vec4 delay = splat (0.0f);
    Vec4 feedback = splat (0.0f);
    Vec4 decayTime = splat (0.0f);
    Vec4 lowpassState = splat (0.0f);
    Vec4 minusA = splat (0.0f);
    Vec4 oneMinusA = splat (1.0f);
    Vec4 sampleRate = splat (44100.0f);
};

// A damped comb whose output tap wanders later by up to `depth` samples, driven by
// its own sine LFO; the loop itself runs on the unmodulated read.
class MVModulatedComb : public MVDampedComb
{
public:
    MVSineLfo lfo;

    void setDepth (Vec4 samples) noexcept { depth = samples; }
    Vec4 getDepth() const noexcept { return depth; }

    // Adds each lane's modulated tap times `gain` to sum[i] for every input sample.
    void process (const float* input, int count, Vec4* sum, Vec4 gain) noexcept;

    // As the damped combs' side by side run, for modulated combs.
    static void processSideBySide (MVModulatedComb* const* combs, int numCombs, SideInputs inputs, SideSums sums, int count,
                                   Vec4 gain) noexcept;

private:
    template <int numCombs>
    static void runGroup (MVModulatedComb* const* combs, SideInputs inputs, SideSums sums, int count, Vec4 gain) noexcept;

    // Adds the modulated taps of a run to the sums; they read only samples older than the run.
    struct TapRun
    {
        const float* start[4];
        Vec4 latest;
        Int4 position, ringSize;
    };
    void addTaps (const Reads& reads, Vec4* sum, int count, Vec4 gain) noexcept;
    template <bool unclamped, bool wraps>
    void addTapRun (const TapRun& run, Vec4* sum, int count, Vec4 gain) noexcept;

    Vec4 depth = splat (0.0f);
};
