/*
 * Checks the four-lane float maths in `Vec4.h` against double-precision references and hand-worked
 * values, and the `MVBiquad4` and `MVRamp` code built on it. `largestError` sweeps a dense grid
 * four points at a time through each polynomial approximation. `magnitudeAt` evaluates the
 * frequency response of designed biquad coefficients, one lane per design, so shelf, peak and
 * Butterworth shapes are checked analytically. A worked impulse response pins the filter's
 * difference equation and sign convention. The ramp tests fix its restart rules, its 256-sample
 * default run and its jump when the length is zero.
 */
#include "engine/dsp/MVBiquad4.h"
#include "engine/dsp/MVRamp.h"
#include "engine/dsp/Vec4.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>

namespace
{
// Largest error of a four-lane function against a double-precision reference over
// [from, to], relative to max (1, |reference|).
double largestError (Vec4 (*approx) (Vec4), double (*reference) (double), double from, double to, bool relative)
{
    // 200000 is a multiple of 4, so the last group ends exactly on `to`, at point 199999.
    constexpr int points = 200000;
    double worst = 0.0;
    for (int i = 0; i < points; i += 4)
    {
        float x[4];
        for (int k = 0; k < 4; ++k)
            x[k] = (float) (from + (to - from) * (double) (i + k) / (points - 1));
        const Vec4 y = approx (makeVec4 (x[0], x[1], x[2], x[3]));
        for (int k = 0; k < 4; ++k)
        {
            const double expected = reference ((double) x[k]);
            // Relative mode divides by |reference| alone. That suits exp and tan, whose values
            // span many magnitudes, but it needs a reference that is never zero on the grid.
            const double scale = relative ? std::abs (expected) : std::max (1.0, std::abs (expected));
            worst = std::max (worst, std::abs ((double) lane (y, k) - expected) / scale);
        }
    }
    return worst;
}

// The identity is the reference for log(exp(x)); a uniform grid in x is then logarithmic in the
// argument handed to log.
double logOfExp (double x) { return x; }
Vec4 logOfExp4 (Vec4 x) { return log4 (exp4 (x)); }
} // namespace

TEST (VectorMaths, PolynomialFunctionsFollowTheLibraryWithinTheirBounds)
{
    struct Case
    {
        const char* name;
        Vec4 (*approx) (Vec4);
        double (*reference) (double);
        double from, to;
        bool relative;
        double bound;
    };
    // The bound for tan stops at ±1.5 to stay short of the pole at π/2 ≈ 1.5708. "sin far" allows
    // a looser 2e-6 because the arguments are 80 times larger.
    const Case cases[] = {
        { "exp", exp4, [] (double x) { return std::exp (x); }, -87.0, 88.0, true, 3.0e-7 },
        { "sin", sin4, [] (double x) { return std::sin (x); }, -100.0, 100.0, false, 3.0e-7 },
        { "cos", cos4, [] (double x) { return std::cos (x); }, -100.0, 100.0, false, 3.0e-7 },
        { "sin far", sin4, [] (double x) { return std::sin (x); }, -8000.0, 8000.0, false, 2.0e-6 },
        { "tan", tan4, [] (double x) { return std::tan (x); }, -1.5, 1.5, true, 1.0e-6 },
        // log over 1e-37 .. 1e38, reached through exp so the grid is logarithmic
        { "log", logOfExp4, logOfExp, -85.0, 87.0, false, 1.0e-6 },
    };
    for (const auto& c : cases)
        EXPECT_LT (largestError (c.approx, c.reference, c.from, c.to, c.relative), c.bound) << c.name;

    // log on its own, against the library, over a few decades
    for (float x : { 1.0e-30f, 3.3e-12f, 0.5f, 0.70710677f, 0.7071068f, 1.0f, 1.5f, 10.0f, 12345.678f, 3.0e37f })
        EXPECT_NEAR (lane (log4 (splat (x)), 0), std::log ((double) x), 2.0e-7 * std::max (1.0, std::abs (std::log ((double) x)))) << x;
}

TEST (VectorMaths, ClampsAndInvalidArguments)
{
    // Inputs beyond ±88.376259 give exactly the result at that bound, so exp4 never overflows to
    // infinity or flushes any further.
    EXPECT_EQ (lane (exp4 (splat (100.0f)), 0), lane (exp4 (splat (88.376259f)), 0));
    EXPECT_EQ (lane (exp4 (splat (-100.0f)), 0), lane (exp4 (splat (-88.376259f)), 0));
    EXPECT_FLOAT_EQ (lane (log4 (splat (10.0f)), 0), 2.3025851f);

    // Zero, -1 and a tiny negative all give NaN, not -infinity; only lane 2 (1.0) gives an exact
    // 0.
    const Vec4 logs = log4 (makeVec4 (0.0f, -1.0f, 1.0f, -1.0e-30f));
    EXPECT_TRUE (std::isnan (lane (logs, 0)));
    EXPECT_TRUE (std::isnan (lane (logs, 1)));
    EXPECT_EQ (lane (logs, 2), 0.0f);
    EXPECT_TRUE (std::isnan (lane (logs, 3)));
}

TEST (VectorMaths, LaneOperations)
{
    const Vec4 table[4] = { makeVec4 (0, 1, 2, 3), makeVec4 (10, 11, 12, 13), makeVec4 (20, 21, 22, 23), makeVec4 (30, 31, 32, 33) };
    // Lane k reads lane k of `table[index_k]`, with the index truncated: 2.9 selects row 2, giving
    // 22.
    const Vec4 g = gather (table, makeVec4 (0.0f, 1.0f, 2.9f, 3.0f));
    EXPECT_EQ (lane (g, 0), 0.0f);
    EXPECT_EQ (lane (g, 1), 11.0f);
    EXPECT_EQ (lane (g, 2), 22.0f);
    EXPECT_EQ (lane (g, 3), 33.0f);

    const Vec4 v = makeVec4 (1.0f, 2.0f, 3.0f, 4.0f);
    // The result is the first two lanes of each argument: 1, 2, 5, 6.
    const Vec4 p = packPairs (v, makeVec4 (5.0f, 6.0f, 7.0f, 8.0f));
    const Vec4 b = broadcastLane (v, 2);
    // 1e8 + 1 rounds to 1e8 in float. Adding lanes in pairs gives 0, while summing left to right
    // would give 1, so the check pins the pairing order.
    const Vec4 big = makeVec4 (1.0e8f, 1.0f, -1.0e8f, 1.0f); // (1e8 + 1) + (-1e8 + 1) = 0 in float
    const float packed[4] = { 1, 2, 5, 6 };
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (lane (p, k), packed[k]);
        EXPECT_EQ (lane (b, k), 3.0f);
        // `sumLanes` writes the total into every lane, not just lane 0.
        EXPECT_EQ (lane (sumLanes (v), k), 10.0f);
        EXPECT_EQ (lane (sumLanes (big), k), 0.0f);
    }

    // Row r, column k holds 10 r + k; after the transpose row r holds column r.
    Vec4 rows[4] = { table[0], table[1], table[2], table[3] };
    transpose4 (rows[0], rows[1], rows[2], rows[3]);
    // Neighbours from four places, one of them unaligned.
    const float line[8] = { 0, 1, 2, 3, 4, 5, 6, 7 };
    Vec4 first, second;
    // `first` gets the value at each of the four pointers and `second` the value just after it, so
    // the unaligned `line + 1` yields 1 and 2.
    loadNeighbours (line + 6, line + 1, line + 0, line + 3, first, second);
    const float firsts[4] = { 6, 1, 0, 3 };
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ (lane (rows[r], k), (float) (10 * k + r)) << r << " " << k;
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (lane (first, k), firsts[k]);
        EXPECT_EQ (lane (second, k), firsts[k] + 1.0f);
    }

    // Truncation rounds toward zero: -1.5 gives -1 and -0.2 gives zero.
    const Vec4 t = truncate (makeVec4 (-1.5f, 1.5f, 2.999f, -0.2f));
    EXPECT_EQ (lane (t, 0), -1.0f);
    EXPECT_EQ (lane (t, 1), 1.0f);
    EXPECT_EQ (lane (t, 2), 2.0f);
    EXPECT_EQ (lane (t, 3), 0.0f);

    const Vec4 chosen = select (less (v, splat (2.5f)), splat (1.0f), splat (-1.0f));
    EXPECT_EQ (lane (chosen, 1), 1.0f);
    EXPECT_EQ (lane (chosen, 2), -1.0f);
    EXPECT_TRUE (allLanesEqual (v, v));
    EXPECT_FALSE (allLanesEqual (v, splat (1.0f)));
}

namespace
{
// Evaluates |H| on the unit circle with the denominator written as 1 + a1 z^-1 + a2 z^-2, so the
// coefficients are normalised by a0 and the a terms are added.
double magnitudeAt (const MVBiquadCoefficients& c, int k, double frequency, double fs)
{
    const double w = 2.0 * 3.14159265358979 * frequency / fs;
    const std::complex<double> z1 = std::polar (1.0, -w), z2 = std::polar (1.0, -2.0 * w);
    const auto num = (double) lane (c.b0, k) + (double) lane (c.b1, k) * z1 + (double) lane (c.b2, k) * z2;
    const auto den = 1.0 + (double) lane (c.a1, k) * z1 + (double) lane (c.a2, k) * z2;
    return std::abs (num / den);
}
} // namespace

TEST (Biquad, DesignsMeetTheirAnalyticResponses)
{
    const double fs = 48000.0;
    const Vec4 rate = splat ((float) fs);
    // Each lane holds one independent design, so a single call builds four filters.
    const Vec4 f = makeVec4 (100.0f, 1000.0f, 5000.0f, 12000.0f);
    const Vec4 q = splat (0.707f);
    // Linear gains of +12, -12, +6 and -6 dB, which cover both boosts and cuts.
    const Vec4 gain = makeVec4 (4.0f, 0.25f, 2.0f, 0.5f);

    const auto peak = biquad::designPeak (rate, f, q, gain);
    const auto low = biquad::designLowShelf (rate, f, q, gain);
    const auto high = biquad::designHighShelf (rate, f, q, gain);
    const auto highPass = biquad::designHighPass (rate, f);
    const auto lowPass = biquad::designLowPass (rate, f);

    // Float coefficients of a 100 Hz design at 48 kHz leave about 1e-3 at DC.
    for (int k = 0; k < 4; ++k)
    {
        const double f0 = (double) lane (f, k), g = (double) lane (gain, k);
        EXPECT_NEAR (magnitudeAt (peak, k, f0, fs), g, 1e-4 * g) << k;
        // 0.02 × f0 sits well below every centre frequency, where the peak must have returned to
        // near unity.
        EXPECT_NEAR (magnitudeAt (peak, k, f0 * 0.02, fs), 1.0, 0.02) << k;
        // shelves: full gain on their side, unity on the other, half the decibels at f0
        EXPECT_NEAR (magnitudeAt (low, k, 1.0, fs), g, 3e-3 * g) << k;
        EXPECT_NEAR (magnitudeAt (low, k, fs / 2, fs), 1.0, 2e-2) << k;
        // A shelf reaches half its decibel gain at f0, so the magnitude there is √g; for g = 4
        // that is 2.
        EXPECT_NEAR (magnitudeAt (low, k, f0, fs), std::sqrt (g), 1e-3) << k;
        EXPECT_NEAR (magnitudeAt (high, k, fs / 2, fs), g, 2e-2 * g) << k;
        EXPECT_NEAR (magnitudeAt (high, k, 1.0, fs), 1.0, 3e-3) << k;
        EXPECT_NEAR (magnitudeAt (high, k, f0, fs), std::sqrt (g), 1e-3) << k;
        // Butterworth: -3 dB at the corner
        EXPECT_NEAR (magnitudeAt (highPass, k, f0, fs), std::sqrt (0.5), 1e-4) << k;
        EXPECT_NEAR (magnitudeAt (highPass, k, fs / 2, fs), 1.0, 1e-4) << k;
        // At DC z = 1, so the high-pass numerator b0 + b1 + b2 must sum to zero within 1e-6.
        EXPECT_NEAR (magnitudeAt (highPass, k, 0.0, fs), 0.0, 1e-6) << k;
        EXPECT_NEAR (magnitudeAt (lowPass, k, f0, fs), std::sqrt (0.5), 1e-4) << k;
        EXPECT_NEAR (magnitudeAt (lowPass, k, 0.0, fs), 1.0, 1e-3) << k;
        EXPECT_NEAR (magnitudeAt (lowPass, k, fs / 2, fs), 0.0, 1e-5) << k;
    }

    // Gain 1 is flat: b0 = 1, b1 = a1, b2 = a2.
    for (const auto& c : { biquad::designPeak (rate, f, q, splat (1.0f)), biquad::designLowShelf (rate, f, q, splat (1.0f)),
                           biquad::designHighShelf (rate, f, q, splat (1.0f)) })
        for (int k = 0; k < 4; ++k)
        {
            // At unity gain the numerator equals the denominator, so the response is 1 at every
            // frequency.
            EXPECT_NEAR (lane (c.b0, k), 1.0f, 1e-6f);
            EXPECT_NEAR (lane (c.b1, k), lane (c.a1, k), 1e-6f);
            EXPECT_NEAR (lane (c.b2, k), lane (c.a2, k), 1e-6f);
        }
}

TEST (Biquad, ProcessIsTheTransposedDirectForm)
{
    MVBiquad4 filter;
    // `a1` = -0.5 feeds back +0.5 y[n-1] because the a terms are subtracted.
    filter.setCoefficients ({ splat (0.5f), splat (0.25f), splat (0.125f), splat (-0.5f), splat (0.25f) });
    // y[n] = 0.5 x[n] + 0.25 x[n-1] + 0.125 x[n-2] + 0.5 y[n-1] - 0.25 y[n-2]
    const float expected[] = { 0.5f, 0.5f, 0.25f, 0.0f, -0.0625f };
    for (int n = 0; n < 5; ++n)
        EXPECT_FLOAT_EQ (lane (filter.process (splat (n == 0 ? 1.0f : 0.0f)), 0), expected[n]) << n;
    filter.reset();
    // After `reset` the stored state is zero in every lane, shown here on lane 3.
    EXPECT_EQ (lane (filter.process (splat (0.0f)), 3), 0.0f);
}

TEST (Ramp, RunsRestartsAndSettles)
{
    MVRamp ramp (1.0f);
    // With no target set, the ramp returns its initial value and does not move.
    EXPECT_EQ (ramp.nextValue(), 1.0f);

    ramp.setTarget (0.3f);
    for (int i = 0; i < 100; ++i)
        ramp.nextValue();
    const auto remaining = ramp.getRemaining();
    const auto step = ramp.getStep();
    ramp.setTarget (0.3f); // already targeted: the run goes on
    EXPECT_EQ (ramp.getRemaining(), remaining);
    EXPECT_EQ (ramp.getStep(), step);

    ramp.setTarget (2.0f); // a new value restarts from where the run stood
    const float from = ramp.getCurrent();
    // A fresh run lasts the default 256 samples, stepping from the current value; after 100 steps
    // toward 0.3 that value lies between 1 and 0.3.
    EXPECT_EQ (ramp.getRemaining(), 256);
    EXPECT_FLOAT_EQ (ramp.getStep(), (2.0f - from) / 256.0f);

    float last = 0.0f;
    for (int i = 0; i < 256; ++i)
        last = ramp.nextValue();
    EXPECT_EQ (last, ramp.getCurrent());
    // Accumulated float steps land within 1e-5 of the target; after the run every value is exactly
    // the target.
    EXPECT_NEAR (last, 2.0f, 1e-5f);
    EXPECT_FALSE (ramp.isSmoothing());
    EXPECT_EQ (ramp.nextValue(), 2.0f);
    EXPECT_EQ (lane (ramp.nextVector(), 3), 2.0f);

    ramp.setTarget (std::numeric_limits<float>::quiet_NaN());
    // A NaN target compares unequal to the current one, so it starts a run instead of being
    // ignored.
    EXPECT_TRUE (ramp.isSmoothing());
}

TEST (Ramp, EmptyLengthJumpsToTheTarget)
{
    for (int length : { 0, -5 })
    {
        MVRamp ramp (0.25f);
        ramp.setLength (length);
        ramp.setTarget (0.75f);
        EXPECT_FALSE (ramp.isSmoothing()) << length;
        EXPECT_EQ (ramp.getCurrent(), 0.75f) << length;
        EXPECT_EQ (ramp.nextValue(), 0.75f) << length;
        // A zero or negative length must not divide by zero into an infinite or NaN step.
        EXPECT_TRUE (std::isfinite (ramp.getStep())) << length;
    }
}
