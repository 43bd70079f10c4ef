#include "engine/dsp/MVDampedComb.h"
#include "engine/dsp/MVDelayElements.h"
#include "engine/dsp/MVEqSection.h"
#include "engine/dsp/MVSineLfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

TEST (DelayLine, FractionalTapImpulseResponses)
{
    struct Case
    {
        float delay;
        std::vector<float> response; // first samples after an impulse at n = 0
    };
    // Below one sample the current input is the newest sample, never the oldest entry.
    const Case cases[] = {
        { 2.5f, { 0, 0, 0.5f, 0.5f, 0, 0 } },
        { 1.0f, { 0, 1, 0, 0, 0, 0 } },
        { 0.5f, { 0.5f, 0.5f, 0, 0, 0, 0 } },
        { 0.0f, { 1, 0, 0, 0, 0, 0 } },
        { 3.25f, { 0, 0, 0, 0.75f, 0.25f, 0 } },
    };
    for (const auto& c : cases)
    {
        MVMultiTapDelay line;
        line.resize (8);
        // Fill the ring with old signal first: it must never reach the output.
        for (int i = 0; i < 8; ++i)
            line.process (splat (100.0f));
        for (int i = 0; i < 8; ++i)
            line.process (splat (0.0f));

        const Vec4 delays[1] = { makeVec4 (c.delay, 0, 0, 0) };
        const Vec4 gains[1] = { makeVec4 (1, 0, 0, 0) };
        line.setTaps (1, delays, gains);
        for (size_t n = 0; n < c.response.size(); ++n)
            EXPECT_FLOAT_EQ (lane (line.process (splat (n == 0 ? 1.0f : 0.0f)), 0), c.response[n]) << c.delay << " at " << n;
    }
}

TEST (DelayLine, ResizeKeepsOrClampsTheDelay)
{
    MVAllpassDelay line;
    line.resize (100);
    line.setDelay (makeVec4 (10.0f, 50.0f, 99.0f, -3.0f));
    line.process (splat (1.0f));
    line.resize (100);
    EXPECT_EQ (line.getWriteIndex(), 0);
    EXPECT_EQ (lane (line.getDelay(), 1), 50.0f);
    EXPECT_EQ (lane (line.getDelay(), 3), 0.0f);
    EXPECT_EQ (lane (line.process (splat (0.0f)), 0), 0.0f);

    line.resize (40);
    EXPECT_EQ (lane (line.getDelay(), 0), 10.0f);
    EXPECT_EQ (lane (line.getDelay(), 1), 39.0f);
    EXPECT_EQ (lane (line.getDelay(), 2), 39.0f);
}

TEST (Allpass, KeepsEnergyAndHandlesZeroDelay)
{
    MVAllpassDelay allpass;
    allpass.resize (64);
    allpass.setDelay (makeVec4 (10.0f, 17.0f, 23.0f, 31.0f));
    allpass.setGain (makeVec4 (0.7f, -0.5f, 0.3f, 0.6f));
    double energy[4] = {};
    for (int n = 0; n < 20000; ++n)
    {
        const Vec4 y = allpass.process (splat (n == 0 ? 1.0f : 0.0f));
        for (int k = 0; k < 4; ++k)
            energy[k] += (double) lane (y, k) * lane (y, k);
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR (energy[k], 1.0, 1e-5) << k;

    MVAllpassDelay direct;
    direct.resize (8);
    direct.setDelay (splat (0.0f));
    direct.setGain (splat (0.5f));
    EXPECT_FLOAT_EQ (lane (direct.process (splat (2.0f)), 0), 2.0f * (1.0f - 0.5f - 0.25f));
}

TEST (DampedComb, PeaksAtTheDelayAndLosesSixtyDecibelsInTheDecayTime)
{
    const float fs = 48000.0f;
    const int period = 100;
    MVDampedComb comb;
    comb.resize (128);
    comb.setSampleRate (fs);
    comb.setDelay (splat ((float) period));
    comb.setDecayTime (makeVec4 (0.5f, 1.0f, 2.0f, 0.25f));

    const double seconds[4] = { 0.5, 1.0, 2.0, 0.25 };
    std::vector<float> out[4];
    const int length = 100000;
    for (int n = 0; n < length + period; ++n)
    {
        const Vec4 y = comb.process (splat (n == 0 ? 1.0f : 0.0f));
        for (int k = 0; k < 4; ++k)
            out[k].push_back (lane (y, k));
    }
    for (int k = 0; k < 4; ++k)
    {
        // Energy only at multiples of the delay; the first echo is the input times the loop gain.
        EXPECT_EQ (out[k][(size_t) period - 1], 0.0f);
        EXPECT_EQ (out[k][(size_t) period + 1], 0.0f);
        EXPECT_FLOAT_EQ (out[k][(size_t) period], lane (comb.getFeedback(), k));
        const int after = (int) std::lround (seconds[k] * fs / period) * period;
        ASSERT_LT (after, length);
        EXPECT_NEAR (20.0 * std::log10 (out[k][(size_t) after] / out[k][(size_t) period]), -60.0, 0.5) << k;
    }
}

TEST (DampedComb, DampingIsThreeDecibelsDownAtItsFrequency)
{
    // With unity loop gain and a one-sample delay, the first echo shows the loop
    // low-pass y = (1 - p) x + p y: its pole p must put -3 dB at the damping frequency.
    const float fs = 48000.0f;
    for (float corner : { 500.0f, 2000.0f, 10000.0f })
    {
        MVDampedComb comb;
        comb.resize (64);
        comb.setSampleRate (fs);
        comb.setDelay (splat (1.0f));
        comb.setDamping (splat (corner));
        comb.setDecayTime (splat (1.0e30f));
        comb.process (splat (1.0f));
        const double pole = 1.0 - (double) lane (comb.process (splat (0.0f)), 0);
        const double w = 2.0 * 3.14159265358979 * corner / fs;
        const double magnitude = (1.0 - pole) / std::abs (std::complex<double> (1.0, 0.0) - pole * std::polar (1.0, -w));
        EXPECT_NEAR (magnitude, std::sqrt (0.5), 1e-4) << corner;
    }
}

TEST (SineLfo, TableAndPhase)
{
    MVSineLfo lfo;
    EXPECT_FLOAT_EQ (lane (lfo.entry (0), 2), 0.5f);
    EXPECT_NEAR (lane (lfo.entry (16384), 0), 1.0f, 1e-6f);
    EXPECT_NEAR (lane (lfo.entry (49152), 3), 0.0f, 1e-6f);
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ (lane (lfo.next(), 1), 0.5f);

    // A quarter of the table per sample: 0.5, 1, 0.5, 0, 0.5 ... with the phase wrapping.
    lfo.setIncrement (makeVec4 (16384.0f, 16384.0f, 8192.0f, 0.5f));
    const float quarter[] = { 0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f };
    for (float expected : quarter)
        EXPECT_NEAR (lane (lfo.next(), 0), expected, 1e-6f);
    EXPECT_LT (lane (lfo.getPhase(), 0), 65536.0f);
}

TEST (CrossfadeDelay, FadesLinearlyOverItsLength)
{
    MVCrossfadeDelay line;
    line.resize (1000);
    line.setBoth (splat (100.0f));
    float n = 0.0f;
    for (int i = 0; i < 2000; ++i, n += 1.0f)
        line.process (splat (n));

    struct Case
    {
        float to;
    };
    // From 100 samples to 20, to 0 (the current input, not the oldest entry) and back to 100.
    float from = 100.0f;
    for (const auto c : { Case { 20.0f }, Case { 0.0f }, Case { 0.0f }, Case { 100.0f } })
    {
        line.startCrossfade (splat (c.to));
        for (int i = 0; i < MVCrossfadeDelay::fadeLength; ++i, n += 1.0f)
        {
            const float w = (float) (MVCrossfadeDelay::fadeLength - 1 - i) / 4096.0f;
            const float expected = (n - from) * w + (n - c.to) * (1.0f - w);
            ASSERT_NEAR (lane (line.process (splat (n)), 2), expected, 2e-3f) << c.to << " at " << i;
        }
        EXPECT_FALSE (line.isFading());
        EXPECT_EQ (lane (line.process (splat (n)), 0), n - c.to);
        n += 1.0f;
        from = c.to;
    }
}

TEST (EqSection, SmoothsRedesignsAndBypasses)
{
    MVEqSection eq;
    eq.setSampleRate (48000.0f);
    eq.setType (EqLowPass);
    eq.setQ (splat (2.0f)); // not read by the low pass: the run waits
    for (int i = 0; i < 300; ++i)
        eq.process (splat (0.0f));
    eq.setType (EqPeak);
    eq.setGain (splat (2.0f));
    const auto before = eq.getCoefficients();
    eq.process (splat (0.0f));
    // Q moved by one step from its start, not jumped to its target.
    const auto expected = biquad::designPeak (splat (48000.0f), splat (1000.0f), splat (0.1f + 1.9f / 256.0f * 2.0f),
                                              splat (1.0f + 1.0f / 256.0f));
    EXPECT_NEAR (lane (eq.getCoefficients().b0, 0), lane (expected.b0, 0), 1e-4f);
    EXPECT_NE (lane (before.b0, 0), lane (eq.getCoefficients().b0, 0));

    for (int i = 0; i < 300; ++i)
        eq.process (splat (0.0f));
    // Bypassing fades a +6 dB peak linearly to unity over 256 samples.
    eq.setBypassed (true);
    for (int i = 1; i <= 256; ++i)
    {
        eq.process (splat (0.0f));
        if (i == 128 || i == 256)
        {
            const float gain = 2.0f + (1.0f - 2.0f) * (float) i / 256.0f;
            const auto c = biquad::designPeak (splat (48000.0f), splat (1000.0f), splat (2.0f), splat (gain));
            EXPECT_NEAR (lane (eq.getCoefficients().b0, 1), lane (c.b0, 1), 1e-4f) << i;
        }
    }
    EXPECT_NEAR (lane (eq.getCoefficients().b0, 0), 1.0f, 1e-6f);
}
