/*
 * Declares one equaliser band whose frequency, Q, gain and bypass fade each glide through a
 * LaneSmoother. Its run paths split the samples into a per-sample stretch and a fast stretch.
 * While needsUpdate holds, each sample redesigns the coefficients. Once every smoother has
 * finished and the applied type matches, the rest goes through MVBiquad4's run routine with fixed
 * coefficients. processRunsSideBySide does the same for two sections, with their work interleaved.
 */
#pragma once

#include "engine/dsp/MVBiquad4.h"

#include <cstdint>

// These values are what setType stores and what updateCoefficients switches on; any other value
// designs nothing.
enum EqType : int32_t
{
    EqHighPass = 0,
    EqLowShelf = 1,
    EqPeak = 2,
    EqHighShelf = 3,
    EqLowPass = 4
};

// One equaliser band of the reverb: a biquad whose frequency, Q and gain glide over
// 256 samples; bypassing fades its gain to unity instead of switching it off.
class MVEqSection
{
public:
    MVEqSection();

    void setSampleRate (float rate) noexcept;
    void setFrequency (Vec4 hz) noexcept { frequency.start (hz); }
    void setQ (Vec4 quality) noexcept { q.start (quality); }
    void setGain (Vec4 linearGain) noexcept { gain.start (linearGain); }
    void setType (int32_t newType) noexcept;
    void setBypassed (bool shouldBeBypassed) noexcept;
    bool isBypassed() const noexcept { return bypassed; }
    int32_t getType() const noexcept { return type; }

    void updateCoefficients() noexcept;
    void clear() noexcept;

    Vec4 process (Vec4 x) noexcept
    {
        if (needsUpdate())
        {
            // Set first, so needsUpdate stops asking for designs once the glides are done.
            appliedType = type;
            updateCoefficients();
        }
        return filter.process (x);
    }

    // process on each sample in turn, in place.
    void processRun (Vec4* samples, int count) noexcept
    {
        int i = 0;
        // With a 256-sample frequency glide and runs of 100, the first two runs go sample by
        // sample, and the third does 56 that way and 44 fast.
        for (; i < count && needsUpdate(); ++i)
            samples[i] = process (samples[i]);
        filter.processRun (samples + i, count - i);
    }

    // processRun of two sections over their own samples, with their loops interleaved.
    static void processRunsSideBySide (MVEqSection& a, Vec4* aSamples, int aCount, MVEqSection& b, Vec4* bSamples, int bCount) noexcept
    {
        const int both = aCount < bCount ? aCount : bCount;
        int i = 0;
        // Both sections go sample by sample while either one still glides, up to the shorter run.
        for (; i < both && (a.needsUpdate() || b.needsUpdate()); ++i)
        {
            aSamples[i] = a.process (aSamples[i]);
            bSamples[i] = b.process (bSamples[i]);
        }
        MVBiquad4::processRunsSideBySide (a.filter, aSamples + i, b.filter, bSamples + i, both - i);
        // Whatever the longer run has past the shorter one goes through its own processRun, which
        // handles any glide left.
        a.processRun (aSamples + both, aCount - both);
        b.processRun (bSamples + both, bCount - both);
    }

    const MVBiquadCoefficients& getCoefficients() const noexcept { return saved; }

private:
    bool needsUpdate() const noexcept
    {
        return frequency.remaining > 0 || q.remaining > 0 || gain.remaining > 0 || bypassMix.remaining > 0 || type != appliedType;
    }

    // A glide always starts from the current value, so a new target in the middle of a glide goes
    // on from where it stands.
    struct LaneSmoother
    {
        Vec4 current, target, step;
        int32_t remaining = 0;
        int32_t length = 256;

        explicit LaneSmoother (float start) : current (splat (start)), target (splat (start)), step (splat (0.0f)) {}

        void start (Vec4 value) noexcept
        {
            target = value;
            // From 1000 Hz to 2000 Hz over 256 steps gives a step of 3.90625 Hz.
            step = (value - current) / splat ((float) length);
            remaining = length;
        }

        Vec4 next() noexcept
        {
            if (remaining > 0)
            {
                current += step;
                --remaining;
                return current;
            }
            // Once the glide ends, the target itself is returned, so rounding in the steps does
            // not stay in the value.
            return target;
        }

        void settle() noexcept
        {
            current = target;
            remaining = 0;
        }
    };

    MVBiquad4 filter;
    MVBiquadCoefficients saved;
    Vec4 sampleRate = splat (44100.0f);
    // Start values: 1000 Hz, Q 0.1 and unity gain and mix.
    LaneSmoother frequency { 1000.0f }, q { 0.1f }, gain { 1.0f }, bypassMix { 1.0f };
    int32_t type = EqPeak;
    int32_t appliedType = EqPeak;
    bool bypassed = false;
};
