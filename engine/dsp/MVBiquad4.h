#pragma once

#include "engine/dsp/Vec4.h"

// b0, b1, b2, a1, a2, already divided by a0; one independent filter per lane.
struct MVBiquadCoefficients
{
    Vec4 b0, b1, b2, a1, a2;
};

// Four second-order filters in transposed direct form II, one per lane.
class MVBiquad4
{
public:
    Vec4 process (Vec4 x) noexcept
    {
        const Vec4 y = coefficients.b0 * x + z1;
        z1 = coefficients.b1 * x - coefficients.a1 * y + z2;
        z2 = coefficients.b2 * x - coefficients.a2 * y;
        return y;
    }

    // process on each sample in turn, in place, with the state kept out of memory meanwhile.
    void processRun (Vec4* samples, int count) noexcept
    {
        const MVBiquadCoefficients c = coefficients;
        Vec4 s1 = z1, s2 = z2;
        for (int i = 0; i < count; ++i)
        {
            const Vec4 x = samples[i];
            const Vec4 y = c.b0 * x + s1;
            s1 = c.b1 * x - c.a1 * y + s2;
            s2 = c.b2 * x - c.a2 * y;
            samples[i] = y;
        }
        z1 = s1;
        z2 = s2;
    }

    // Two filters over their own samples at once, their loops interleaved.
    static void processRunsSideBySide (MVBiquad4& a, Vec4* aSamples, MVBiquad4& b, Vec4* bSamples, int count) noexcept
    {
        const MVBiquadCoefficients ca = a.coefficients, cb = b.coefficients;
        Vec4 a1 = a.z1, a2 = a.z2, b1 = b.z1, b2 = b.z2;
        for (int i = 0; i < count; ++i)
        {
            const Vec4 x = aSamples[i], u = bSamples[i];
            const Vec4 y = ca.b0 * x + a1;
            const Vec4 v = cb.b0 * u + b1;
            a1 = ca.b1 * x - ca.a1 * y + a2;
            b1 = cb.b1 * u - cb.a1 * v + b2;
            a2 = ca.b2 * x - ca.a2 * y;
            b2 = cb.b2 * u - cb.a2 * v;
            aSamples[i] = y;
            bSamples[i] = v;
        }
        a.z1 = a1;
        a.z2 = a2;
        b.z1 = b1;
        b.z2 = b2;
    }

    void reset() noexcept { z1 = z2 = splat (0.0f); }

    // Keeps the state, so a filter can glide between designs.
    void setCoefficients (const MVBiquadCoefficients& c) noexcept { coefficients = c; }
    const MVBiquadCoefficients& getCoefficients() const noexcept { return coefficients; }

private:
    MVBiquadCoefficients coefficients { splat (1.0f), splat (0.0f), splat (0.0f), splat (0.0f), splat (0.0f) };
    Vec4 z1 = splat (0.0f), z2 = splat (0.0f);
};

// Coefficient designs, lane-wise. fs and f in Hz; gain is a linear amplitude factor.
// Peak and shelves are the audio-EQ-cookbook forms with A = sqrt (gain).
namespace biquad
{
inline Vec4 angularFrequency (Vec4 fs, Vec4 f) noexcept { return splat (6.2831855f) * f / fs; }

inline MVBiquadCoefficients designPeak (Vec4 fs, Vec4 f, Vec4 q, Vec4 gain) noexcept
{
    const Vec4 one = splat (1.0f);
    const Vec4 w = angularFrequency (fs, f);
    Vec4 s, c;
    sinCos4 (w, s, c);
    const Vec4 a = sqrt4 (gain);
    const Vec4 alpha = s * splat (0.5f) / q;
    const Vec4 g = one / (one + alpha / a);
    const Vec4 b1 = splat (-2.0f) * c * g;
    return { (one + alpha * a) * g, b1, (one - alpha * a) * g, b1, (one - alpha / a) * g };
}

// The terms both shelves share: A, cos w, beta, A + 1 and A - 1.
struct ShelfTerms
{
    Vec4 a, c, beta, ap, am;

    ShelfTerms (Vec4 fs, Vec4 f, Vec4 q, Vec4 gain) noexcept
    {
        Vec4 s;
        sinCos4 (angularFrequency (fs, f), s, c);
        a = sqrt4 (gain);
        beta = s * sqrt4 (a) / q;
        ap = a + splat (1.0f);
        am = a - splat (1.0f);
    }
};

inline MVBiquadCoefficients designLowShelf (Vec4 fs, Vec4 f, Vec4 q, Vec4 gain) noexcept
{
    const ShelfTerms t (fs, f, q, gain);
    const Vec4 i = splat (1.0f) / (t.ap + t.am * t.c + t.beta);
    return { t.a * (t.ap - t.am * t.c + t.beta) * i,
             splat (2.0f) * t.a * (t.am - t.ap * t.c) * i,
             t.a * (t.ap - t.am * t.c - t.beta) * i,
             splat (-2.0f) * (t.am + t.ap * t.c) * i,
             (t.ap + t.am * t.c - t.beta) * i };
}

inline MVBiquadCoefficients designHighShelf (Vec4 fs, Vec4 f, Vec4 q, Vec4 gain) noexcept
{
    const ShelfTerms t (fs, f, q, gain);
    const Vec4 i = splat (1.0f) / (t.ap - t.am * t.c + t.beta);
    return { t.a * (t.ap + t.am * t.c + t.beta) * i,
             splat (-2.0f) * t.a * (t.am + t.ap * t.c) * i,
             t.a * (t.ap + t.am * t.c - t.beta) * i,
             splat (2.0f) * (t.am - t.ap * t.c) * i,
             (t.ap - t.am * t.c - t.beta) * i };
}

inline MVBiquadCoefficients designHighPass (Vec4 fs, Vec4 f) noexcept
{
    const Vec4 one = splat (1.0f), root2 = sqrt4 (splat (2.0f));
    const Vec4 k = tan4 (splat (3.1415927f) * f / fs);
    const Vec4 kk = k * k;
    const Vec4 d = one / (one + root2 * k + kk);
    return { d, splat (-2.0f) * d, d, splat (2.0f) * (kk - one) * d, (one - root2 * k + kk) * d };
}

inline MVBiquadCoefficients designLowPass (Vec4 fs, Vec4 f) noexcept
{
    const Vec4 one = splat (1.0f), root2 = sqrt4 (splat (2.0f));
    const Vec4 r = one / tan4 (splat (3.1415927f) * f / fs);
    const Vec4 rr = r * r;
    const Vec4 d = one / (one + root2 * r + rr);
    return { d, splat (2.0f) * d, d, splat (2.0f) * (one - rr) * d, (one - root2 * r + rr) * d };
}
} // namespace biquad
