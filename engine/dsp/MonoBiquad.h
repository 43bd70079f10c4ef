#pragma once

#include <juce_core/juce_core.h>

#include <array>

// One second-order filter on a float signal, transposed direct form II, with the
// arithmetic of JUCE's IIRFilter (its raw per-sample path; on Intel processors
// outputs within 1e-8 of zero snap to zero, as there), but inline and without a
// lock: its owner sets the coefficients on the thread that filters.
class MonoBiquad
{
public:
    // b0, b1, b2, a1, a2, divided by a0 (the order of juce::IIRCoefficients).
    using Coefficients = std::array<float, 5>;

    // From five floats in that order, as juce::IIRCoefficients holds a design.
    static Coefficients coefficientsFrom (const float* five) noexcept { return { five[0], five[1], five[2], five[3], five[4] }; }

    void setCoefficients (const Coefficients& newCoefficients) noexcept { c = newCoefficients; }
    const Coefficients& getCoefficients() const noexcept { return c; }

    void reset() noexcept { v1 = v2 = 0.0f; }

    float process (float in) noexcept
    {
        auto out = c[0] * in + v1;
       #if JUCE_INTEL
        if (! (out < -1.0e-8f || out > 1.0e-8f))
            out = 0.0f;
       #endif
        v1 = c[1] * in - c[3] * out + v2;
        v2 = c[2] * in - c[4] * out;
        return out;
    }

private:
    Coefficients c { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    float v1 = 0.0f, v2 = 0.0f;
};
