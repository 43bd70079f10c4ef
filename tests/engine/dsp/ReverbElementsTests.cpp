#include "engine/dsp/MVDampedComb.h"
#include "engine/dsp/MVDelayElements.h"
#include "engine/dsp/MVEqSection.h"
#include "engine/dsp/MVLaneRing.h"
#include "engine/dsp/MVSineLfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

TEST (LaneRing, RunsReadBackContiguouslyAcrossTheWrap)
{
    // A counter written in runs of every length wraps the ring many times; every span
    // read back, from just behind the write to the oldest sample kept, counts up by one.
    MVLaneRing ring;
    const int32_t history = 50;
    ring.allocate (history);
    float next = 1.0f;
    for (int fill = 0; fill < 3; ++fill)
    {
        for (int i = 0; i < MVLaneRing::maxRun; ++i)
            ring.next()[i] = next++;
        ring.commit (MVLaneRing::maxRun);
    }
    for (int run = 1; run <= MVLaneRing::maxRun; run += 7)
    {
        for (int i = 0; i < run; ++i)
            ring.next()[i] = next++;
        ring.commit (run);
        for (int32_t delay : { 1, run, history })
        {
            const float* span = ring.past (delay);
            const int readable = std::min (delay, MVLaneRing::maxRun);
            for (int i = -1; i < readable; ++i)
                ASSERT_EQ (span[i], next - (float) delay + (float) i) << "run " << run << " delay " << delay << " at " << i;
        }
    }
}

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
        std::vector<float> old (8, 100.0f), silence (8, 0.0f), out (8);
        line.process (old.data(), out.data(), 8);
        line.process (silence.data(), out.data(), 8);

        const Vec4 delays[1] = { makeVec4 (c.delay, 0, 0, 0) };
        const Vec4 gains[1] = { makeVec4 (1, 0, 0, 0) };
        line.setTaps (1, delays, gains);
        for (size_t n = 0; n < c.response.size(); ++n)
        {
            const float x = n == 0 ? 1.0f : 0.0f;
            float y = 0.0f;
            line.process (&x, &y, 1);
            EXPECT_FLOAT_EQ (y, c.response[n]) << c.delay << " at " << n;
        }
    }
}

TEST (DelayLine, ResizeKeepsOrClampsTheDelay)
{
    struct Case
    {
        float delay, atHundred, atForty;
    };
    const Case cases[] = { { 10.0f, 10.0f, 10.0f }, { 50.0f, 50.0f, 39.0f }, { 99.0f, 99.0f, 39.0f }, { -3.0f, 0.0f, 0.0f } };
    for (const auto& c : cases)
    {
        MVAllpassDelay line;
        line.resize (100);
        line.setDelay (c.delay);
        line.setGain (0.5f);
        std::vector<float> loud (100, 1.0f), out (100);
        line.process (loud.data(), out.data(), std::min (line.longestRun(), (int32_t) loud.size()));

        line.resize (100);
        EXPECT_EQ (line.getWriteIndex(), 0);
        EXPECT_EQ (line.getDelay(), c.atHundred);
        // The old signal is gone: silence in gives silence out.
        const float zero = 0.0f;
        float y = 1.0f;
        line.process (&zero, &y, 1);
        EXPECT_EQ (y, 0.0f) << c.delay;

        line.resize (40);
        EXPECT_EQ (line.getDelay(), c.atForty);
    }
}

TEST (Allpass, KeepsEnergyAndHandlesZeroDelay)
{
    struct Case
    {
        float delay, gain;
    };
    for (const auto c : { Case { 10.0f, 0.7f }, Case { 17.0f, -0.5f }, Case { 23.0f, 0.3f }, Case { 31.0f, 0.6f } })
    {
        MVAllpassDelay allpass;
        allpass.resize (64);
        allpass.setDelay (c.delay);
        allpass.setGain (c.gain);
        // Runs as long as the delay allows, so each one reads only what earlier runs wrote.
        std::vector<float> signal (20000, 0.0f);
        signal[0] = 1.0f;
        for (size_t start = 0; start < signal.size(); start += (size_t) allpass.longestRun())
        {
            const int n = (int) std::min ((size_t) allpass.longestRun(), signal.size() - start);
            allpass.process (signal.data() + start, signal.data() + start, n);
        }
        double energy = 0.0;
        for (float y : signal)
            energy += (double) y * y;
        EXPECT_NEAR (energy, 1.0, 1e-5) << c.delay;
        EXPECT_FLOAT_EQ (signal[0], -c.gain);
        EXPECT_EQ (signal[(size_t) c.delay - 1], 0.0f);
    }

    MVAllpassDelay direct;
    direct.resize (8);
    direct.setDelay (0.0f);
    direct.setGain (0.5f);
    const float x = 2.0f;
    float y = 0.0f;
    direct.process (&x, &y, 1);
    EXPECT_FLOAT_EQ (y, 2.0f * (1.0f - 0.5f - 0.25f));
}

namespace
{
// One sample through a comb: its four lanes' outputs.
template <typename Comb>
Vec4 step (Comb& comb, float x)
{
    Vec4 out = splat (0.0f);
    comb.process (&x, 1, &out, splat (1.0f));
    return out;
}
} // namespace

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
        const Vec4 y = step (comb, n == 0 ? 1.0f : 0.0f);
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
        step (comb, 1.0f);
        const double pole = 1.0 - (double) lane (step (comb, 0.0f), 0);
        const double w = 2.0 * 3.14159265358979 * corner / fs;
        const double magnitude = (1.0 - pole) / std::abs (std::complex<double> (1.0, 0.0) - pole * std::polar (1.0, -w));
        EXPECT_NEAR (magnitude, std::sqrt (0.5), 1e-4) << corner;
    }
}

TEST (ModulatedComb, TapFollowsItsLfoAcrossRunsAndRingWraps)
{
    // Without feedback the loop holds the input, so on a ramp the tap reads back the
    // sample delay + offset before, the offset being depth × LFO within its clamps.
    struct Case
    {
        Vec4 depth, increment;
    };
    const Case cases[] = {
        { splat (300.0f), makeVec4 (1.37f, 2.9f, 0.5f, 10.0f) },                      // inside the clamps
        { makeVec4 (300.0f, 700.0f, 0.5f, -0.5f), makeVec4 (1.0f, 2.0f, 3.0f, 4.0f) }, // past the latest read
        { splat (300.0f), makeVec4 (-3.0f, 1.0f, 2.0f, 3.0f) },                        // phase running backwards
    };
    const float delay = 500.25f;
    const float latest = 1023.0f - 500.0f;
    for (const auto& c : cases)
    {
        MVModulatedComb comb;
        comb.resize (1024);
        comb.setSampleRate (48000.0f);
        comb.setDelay (splat (delay));
        comb.setDecayTime (splat (1.0e-30f));
        comb.setDepth (c.depth);
        comb.lfo.setIncrement (c.increment);
        MVSineLfo model;
        model.setIncrement (c.increment);

        std::vector<float> input (128);
        Vec4 sum[128];
        int n = 0;
        for (int run = 1; n < 12000; run = (run * 7 + 13) % 128 + 1)
        {
            for (int i = 0; i < run; ++i)
                input[(size_t) i] = (float) (n + i + 1);
            std::fill (sum, sum + run, splat (0.0f));
            comb.process (input.data(), run, sum, splat (1.0f));
            for (int i = 0; i < run; ++i, ++n)
            {
                const Vec4 offset = c.depth * model.next();
                for (int k = 0; k < 4; ++k)
                {
                    const float o = std::clamp (lane (offset, k), -0.99f, latest);
                    const float expected = (float) (n + 1) - delay + 0.25f - o;
                    if (n > 1600)
                        ASSERT_NEAR (lane (sum[i], k), expected, 0.01f) << "sample " << n << " lane " << k;
                }
            }
        }
    }
}

TEST (SineLfo, TableAndPhase)
{
    MVSineLfo lfo;
    EXPECT_FLOAT_EQ (lfo.entry (0), 0.5f);
    EXPECT_NEAR (lfo.entry (16384), 1.0f, 1e-6f);
    EXPECT_NEAR (lfo.entry (49152), 0.0f, 1e-6f);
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
    line.setBoth (100.0f);
    // The ramp into the left channel, its negative into the right; returns the right output.
    const auto process = [&line] (float x)
    {
        const float negative = -x;
        float left = 0.0f, right = 0.0f;
        line.process (&x, &negative, &left, &right, 1);
        EXPECT_EQ (left, -right);
        return -right;
    };
    float n = 0.0f;
    for (int i = 0; i < 2000; ++i, n += 1.0f)
        process (n);

    struct Case
    {
        float to;
    };
    // From 100 samples to 20, to 0 (the current input, not the oldest entry) and back to 100.
    float from = 100.0f;
    for (const auto c : { Case { 20.0f }, Case { 0.0f }, Case { 0.0f }, Case { 100.0f } })
    {
        line.startCrossfade (c.to);
        for (int i = 0; i < MVCrossfadeDelay::fadeLength; ++i, n += 1.0f)
        {
            const float w = (float) (MVCrossfadeDelay::fadeLength - 1 - i) / 4096.0f;
            const float expected = (n - from) * w + (n - c.to) * (1.0f - w);
            ASSERT_NEAR (process (n), expected, 2e-3f) << c.to << " at " << i;
        }
        EXPECT_FALSE (line.isFading());
        EXPECT_EQ (process (n), n - c.to);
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
