#pragma once

#include "engine/dsp/Vec4.h"

#include <juce_core/juce_core.h>

#include <array>

// Four second-order filters sharing one set of coefficients, one per lane, each in
// the arithmetic of JUCE's IIRFilter on its raw per-sample path (transposed direct
// form II; on Intel processors outputs within 1e-8 of zero snap to zero, as there),
// but inline and without a lock: the owner sets the coefficients on the thread
// that filters.
class SnappingBiquad4
{
public:
    // b0, b1, b2, a1, a2, divided by a0 (the order of juce::IIRCoefficients).
    using Coefficients = std::array<float, 5>;

    // From five floats in that order, as juce::IIRCoefficients holds a design.
    static Coefficients coefficientsFrom (const float* five) noexcept { return { five[0], five[1], five[2], five[3], five[4] }; }

    void setCoefficients (const Coefficients& c) noexcept
    {
        b0 = splat (c[0]);
        b1 = splat (c[1]);
        b2 = splat (c[2]);
        a1 = splat (c[3]);
        a2 = splat (c[4]);
    }

    void reset() noexcept { v1 = v2 = splat (0.0f); }

    Vec4 process (Vec4 in) noexcept
    {
        Vec4 out = b0 * in + v1;
       #if JUCE_INTEL
        out = bitAnd (bitOr (less (out, splat (-1.0e-8f)), less (splat (1.0e-8f), out)), out);
       #endif
        v1 = b1 * in - a1 * out + v2;
        v2 = b2 * in - a2 * out;
        return out;
    }

private:
    Vec4 b0 = splat (0.0f), b1 = splat (0.0f), b2 = splat (0.0f), a1 = splat (0.0f), a2 = splat (0.0f);
    Vec4 v1 = splat (0.0f), v2 = splat (0.0f);
};
