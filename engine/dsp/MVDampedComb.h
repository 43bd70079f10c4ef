#pragma once

#include "engine/dsp/MVDelayLine.h"
#include "engine/dsp/MVSineLfo.h"

// A feedback comb with a one-pole low-pass in its loop: the loop loses 60 dB in the
// decay time, and high frequencies faster, above the damping frequency.
class MVDampedComb : public MVDelayLine
{
public:
    void setSampleRate (float rate) noexcept { sampleRate = splat (rate); }

    // Uses the delay in force, so set delays first.
    void setDecayTime (Vec4 seconds) noexcept;
    void setDamping (Vec4 frequencyHz) noexcept;
    void clearState() noexcept { lowpassState = splat (0.0f); }

    Vec4 getFeedback() const noexcept { return feedback; }

    Vec4 process (Vec4 input) noexcept
    {
        const Vec4 lp = loopLowpass();
        store (lp * feedback + input * feedback);
        advanceReadPosition();
        return lp;
    }

protected:
    Vec4 loopLowpass() noexcept
    {
        const Vec4 h = gather (buffer.get(), readPosition);
        const Vec4 x = h * oneMinusFraction + previous * fraction;
        previous = h;
        const Vec4 lp = x * oneMinusA + (splat (0.0f) - minusA * lowpassState);
        lowpassState = lp;
        return lp;
    }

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

    Vec4 process (Vec4 input) noexcept
    {
        const Vec4 h = gather (buffer.get(), readPosition);
        const Vec4 x = h * oneMinusFraction + previous * fraction;
        previous = h;

        // Keep the offset within one buffer length either way, so both reads stay inside.
        const Vec4 limit = lengthVector - splat (1.0f);
        Vec4 o = depth * lfo.next();
        o = min4 (max4 (o, splat (0.0f) - limit), limit);
        const Vec4 oi = truncate (o);
        const Vec4 of = o - oi;
        const Vec4 m = wrapIntoBuffer (readPosition - oi);
        const Vec4 m1 = wrapIntoBuffer (m - splat (1.0f));
        const Vec4 tap = gather (buffer.get(), m) * (splat (1.0f) - of) + gather (buffer.get(), m1) * of;

        const Vec4 lp = x * oneMinusA + (splat (0.0f) - minusA * lowpassState);
        lowpassState = lp;
        store (feedback * lp + input);
        advanceReadPosition();
        return tap;
    }

private:
    Vec4 wrapIntoBuffer (Vec4 position) const noexcept
    {
        position = wrapBelowZero (position);
        return select (less (position, lengthVector), position, position - lengthVector);
    }

    Vec4 depth = splat (0.0f);
};
