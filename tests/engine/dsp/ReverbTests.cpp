/*
 * Checks the stereo reverb by running whole buffers through `process` in host-sized blocks. The
 * helpers build impulses and seeded noise, and `run` feeds a copy of the signal through the reverb
 * in place. The tests cover five things: the early taps' exact positions and gains, channel
 * equality at zero spread, and bit-exact determinism across instances and block splits. They also
 * cover decay time measured from the energy curve, and the silence of an unprepared or freshly
 * switched reverb. Settings are written to the public members before `prepare`, or changed between
 * `process` calls to exercise pending changes and glides.
 */
#include "engine/dsp/MVReverb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
// A pair of equal-length channel buffers; every helper sizes `left` and `right` together, and
// `run` indexes `right` by `left`'s size.
struct Stereo
{
    std::vector<float> left, right;
};

// Runs the reverb over the signal in blocks of `blockSize`.
Stereo run (MVReverb& reverb, Stereo signal, int blockSize = 512)
{
    // The last block is shorter when the length is not a multiple of `blockSize`; 1000 samples at
    // 512 give blocks of 512 and 488.
    for (size_t start = 0; start < signal.left.size(); start += (size_t) blockSize)
    {
        const int n = (int) std::min ((size_t) blockSize, signal.left.size() - start);
        // The pointers point into the by-value copy, so the caller's input stays unchanged and the
        // processed copy is returned.
        float* channels[2] = { signal.left.data() + start, signal.right.data() + start };
        reverb.process (channels, n);
    }
    return signal;
}

// A unit sample at index 0 on each enabled channel, with zeros elsewhere; `length` must be at
// least 1.
Stereo impulse (size_t length, bool left = true, bool right = true)
{
    Stereo s { std::vector<float> (length), std::vector<float> (length) };
    s.left[0] = left ? 1.0f : 0.0f;
    s.right[0] = right ? 1.0f : 0.0f;
    return s;
}

// Left and right draw alternately from one generator, so the channels differ, yet a given seed
// always yields the same buffers.
Stereo noise (size_t length, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    Stereo s { std::vector<float> (length), std::vector<float> (length) };
    for (size_t i = 0; i < length; ++i)
    {
        s.left[i] = dist (random);
        s.right[i] = dist (random);
    }
    return s;
}

// The type is written before `prepare`, so the instance is prepared for that type.
std::unique_ptr<MVReverb> makeReverb (int type, float fs = 48000.0f)
{
    auto reverb = std::make_unique<MVReverb> (0.0f, 1.3f, 16000.0f, 0.7f, 0.2f);
    reverb->reverbType = type;
    reverb->prepare (fs);
    return reverb;
}
} // namespace

// With the early/late mix at 0 only the early taps are heard. Each tap is a fractional delay, so
// its unit impulse is split linearly between the two neighbouring samples.
TEST (Reverb, EarlyOnlyResponseSitsAtTheTapsWithTheirGains)
{
    struct Case
    {
        int type;
        std::vector<float> delays, gains, spreadDb;
    };
    // Spread in dB alternates in sign and grows in size: tap 0 is -2.9 dB and tap 1 is +2.9368 dB.
    std::vector<float> typeOneSpread;
    for (int k = 0; k < 20; ++k)
        typeOneSpread.push_back ((k % 2 == 0 ? -1.0f : 1.0f) * (2.9f + (float) k * 0.036842097f));
    std::vector<float> typeThreeSpread;
    for (int k = 0; k < 8; ++k)
        typeThreeSpread.push_back ((k % 2 == 0 ? -1.0f : 1.0f) * (2.9f + (float) k * 0.0285714f));

    // The trailing zero delays with zero gains add nothing, so those slots leave the expected
    // response unchanged.
    const Case cases[] = {
        { 0,
          { 0.0043f, 0.0215f, 0.0225f, 0.0268f, 0.027f, 0.0298f, 0.0458f, 0.0485f, 0.0572f, 0.0587f, 0.0595f, 0.0612f, 0.0707f, 0.0708f, 0.0726f, 0.0741f, 0.0753f, 0.0797f, 0, 0 },
          { 0.741f, 0.704f, 0.491f, 0.379f, 0.38f, 0.346f, 0.289f, 0.272f, 0.192f, 0.193f, 0.217f, 0.181f, 0.18f, 0.181f, 0.176f, 0.142f, 0.167f, 0.134f, 0, 0 },
          typeOneSpread },
        { 2, { 0.0199f, 0.0354f, 0.0389f, 0.0414f, 0.0699f, 0.0796f, 0, 0 }, { 1.02f, 0.818f, 0.635f, 0.719f, 0.267f, 0.242f, 0, 0 }, typeThreeSpread },
    };

    const float fs = 44100.0f;
    const size_t length = 4000;
    for (const auto& c : cases)
    {
        for (float spreadAmount : { 1.0f, 0.0f })
        {
            auto reverb = std::make_unique<MVReverb> (0.0f, 1.3f, 16000.0f, spreadAmount, 0.2f);
            // Resetting the mix rather than gliding it keeps the whole response early-only from
            // the first sample.
            reverb->earlyLateMix.reset (0.0f);
            reverb->reverbType = c.type;
            reverb->prepare (fs);
            // Impulse into the left channel only: the right output carries only the width stage's share.
            const auto out = run (*reverb, impulse (length, true, false));

            // Two extra slots let `whole + 1` stay in range; the largest delay, 0.0797 s at 44.1
            // kHz, is sample 3514.77.
            std::vector<double> expected (length + 2, 0.0);
            for (size_t k = 0; k < c.delays.size(); ++k)
            {
                // At spread 1 each tap takes its own spread in dB; at spread 0 every tap takes +1
                // dB. Tap 0 of type 0 at spread 1 gives 0.741 × 10^(-2.9/20) ≈ 0.531.
                const double dB = c.spreadDb[k] * spreadAmount + (1.0 - spreadAmount);
                const double gain = c.gains[k] * std::pow (10.0, dB / 20.0);
                // 0.0043 s × 44100 = 189.63, so 0.37 of the gain lands on sample 189 and 0.63 on
                // sample 190.
                const float d = c.delays[k] * fs;
                const auto whole = (size_t) d;
                const double frac = (double) d - (double) whole;
                expected[whole] += gain * (1.0 - frac);
                expected[whole + 1] += gain * frac;
            }
            for (size_t n = 0; n < length; ++n)
            {
                // wL = 1.1 × 0.707 × early; at spread 0 both channels carry 0.707 × wL.
                const double scale = 1.1 * 0.707 * (spreadAmount == 1.0f ? 1.0 : 0.707);
                ASSERT_NEAR (out.left[n], expected[n] * scale, 2e-5) << "type " << c.type << " spread " << spreadAmount << " at " << n;
                ASSERT_NEAR (out.right[n], spreadAmount == 1.0f ? 0.0 : expected[n] * scale, 2e-5) << n;
            }
        }
    }
}

// With zero spread the channels must match bit for bit. The energy check rules out a trivially
// equal pair of silent outputs.
TEST (Reverb, SpreadZeroGivesIdenticalChannels)
{
    auto reverb = makeReverb (1);
    reverb->spread.reset (0.0f);
    reverb->earlyLateMix.reset (0.6f);
    const auto out = run (*reverb, noise (20000, 1));
    EXPECT_EQ (out.left, out.right);
    double energy = 0.0;
    for (float x : out.left)
        energy += (double) x * x;
    EXPECT_GT (energy, 1.0);
}

TEST (Reverb, TwoInstancesAreBitIdenticalAndStayFinite)
{
    // Settings moving during the run, as a preset load does.
    auto drive = [] (MVReverb& reverb, const Stereo& input)
    {
        Stereo out = input;
        // Includes a zero-length block and blocks larger than 512, so empty calls and long calls
        // both occur inside one run.
        const int blocks[] = { 7, 128, 1000, 0, 4096, 3 };
        size_t start = 0;
        for (int b = 0; start < out.left.size(); b = (b + 1) % 6)
        {
            // The type test makes this block of changes fire once, at the first block boundary
            // past sample 30000.
            if (start > 30000 && reverb.reverbType == 0)
            {
                reverb.reverbType = 2;
                reverb.preDelay.setTarget (120.0f);
                reverb.spread.setTarget (0.2f);
                reverb.preEqType = EqHighShelf;
                reverb.preEqGainDb = -6.0f;
                reverb.postEqBypassed = true;
                reverb.decay.setTarget (4.0f);
            }
            const int n = (int) std::min ((size_t) blocks[b], out.left.size() - start);
            float* channels[2] = { out.left.data() + start, out.right.data() + start };
            reverb.process (channels, n);
            // A zero block does not advance `start`; the loop still ends because the cycle holds
            // non-zero sizes.
            start += (size_t) n;
        }
        return out;
    };

    const auto input = noise (200000, 7);
    auto a = makeReverb (0);
    auto b = makeReverb (0);
    const auto outA = drive (*a, input);
    const auto outB = drive (*b, input);
    // memcmp compares raw bits, so even a one-ulp difference between the instances fails.
    ASSERT_EQ (std::memcmp (outA.left.data(), outB.left.data(), outA.left.size() * sizeof (float)), 0);
    ASSERT_EQ (std::memcmp (outA.right.data(), outB.right.data(), outA.right.size() * sizeof (float)), 0);
    for (size_t i = 0; i < outA.left.size(); ++i)
        ASSERT_TRUE (std::isfinite (outA.left[i]) && std::isfinite (outA.right[i])) << i;
}

// The 0.8 s and 2.0 s settings are checked for each of the three types, with a 20 % tolerance.
TEST (Reverb, DecayTimeOfEachTypeFollowsItsSetting)
{
    // Late part only; the decay is read off the backward-integrated energy between -5 and -35 dB.
    for (int type : { 0, 1, 2 })
    {
        for (float seconds : { 0.8f, 2.0f })
        {
            auto reverb = std::make_unique<MVReverb> (0.0f, seconds, 20000.0f, 1.0f, 0.2f);
            reverb->earlyLateMix.reset (1.0f);
            reverb->modDepth.reset (0.0f);
            reverb->reverbType = type;
            const float fs = 48000.0f;
            reverb->prepare (fs);
            // The buffer is 1.5 times the set decay, which leaves room for the -35 dB crossing.
            const auto out = run (*reverb, impulse ((size_t) (fs * seconds * 1.5f)));

            // The extra zero slot at the end lets the backward sum start from `remaining[size]`
            // without a special case.
            std::vector<double> remaining (out.left.size() + 1, 0.0);
            // Counting down with `i-- > 0` visits size-1 to 0 without the unsigned index wrapping.
            for (size_t i = out.left.size(); i-- > 0;)
                remaining[i] = remaining[i + 1] + (double) out.left[i] * out.left[i] + (double) out.right[i] * out.right[i];
            auto crossing = [&] (double dB)
            {
                for (size_t i = 0; i < out.left.size(); ++i)
                    if (10.0 * std::log10 (remaining[i] / remaining[0]) < dB)
                        return (double) i / fs;
                // If the curve never falls below `dB`, the huge result makes the measured time
                // fail the check instead of passing silently.
                return 1.0e9;
            };
            // Doubling the 30 dB span gives the 60 dB time. For 2.0 s, crossings at 0.1 s and 1.1
            // s give (1.1 - 0.1) × 2 = 2.0.
            const double measured = (crossing (-35.0) - crossing (-5.0)) * 2.0;
            EXPECT_NEAR (measured, seconds, 0.2 * seconds) << "type " << type;
        }
    }
}

// Without `prepare` the reverb writes zeros over the input buffers instead of passing the input
// through.
TEST (Reverb, UnpreparedReverbIsSilent)
{
    MVReverb reverb (0.01f, 1.3f, 0.8f, 0.7f, 0.2f);
    const auto out = run (reverb, noise (1000, 4));
    for (size_t i = 0; i < out.left.size(); ++i)
        ASSERT_TRUE (out.left[i] == 0.0f && out.right[i] == 0.0f) << i;
}

TEST (Reverb, TypeChangeClearsAndEmptyBlockAppliesPendingChanges)
{
    auto reverb = makeReverb (0);
    reverb->earlyLateMix.reset (1.0f);
    run (*reverb, noise (10000, 3));
    reverb->reverbType = 2;
    // With a length of zero the null channel pointers are allowed and must not be read.
    float* none[2] = { nullptr, nullptr };
    reverb->process (none, 0);
    // The empty call is enough to apply the pending type switch.
    EXPECT_EQ (reverb->getCurrentType(), 2);
    // The tail is gone: silence in gives silence out.
    const auto out = run (*reverb, Stereo { std::vector<float> (2000), std::vector<float> (2000) });
    for (size_t i = 0; i < out.left.size(); ++i)
        ASSERT_EQ (out.left[i], 0.0f) << i;
}

// The one-sample-per-call render is the reference, and other splittings must match it bit for bit.
TEST (Reverb, HowTheHostSplitsBlocksDoesNotChangeTheOutput)
{
    // Settings glide from the start (coefficients move every sample) and later rest, so
    // both one-sample steps and long runs are compared with one sample per call. (A new
    // pre-delay waits for a call after the running crossfade, so it is set up front.)
    const auto render = [] (int type, const std::vector<int>& blocks)
    {
        auto reverb = std::make_unique<MVReverb> (35.5f, 1.3f, 16000.0f, 0.7f, 0.2f);
        reverb->reverbType = type;
        reverb->prepare (44100.0f);
        reverb->decay.setTarget (3.0f);
        reverb->spread.setTarget (0.1f);
        reverb->modDepth.setTarget (1.0f);
        reverb->diffusion.setTarget (0.3f);
        reverb->earlyLateMix.setTarget (0.8f);
        auto signal = noise (12000, 11);
        size_t start = 0;
        // Block sizes cycle through the list, and a 0 entry makes an empty call in the middle of
        // gliding settings.
        for (size_t b = 0; start < signal.left.size(); b = (b + 1) % blocks.size())
        {
            const int n = (int) std::min ((size_t) blocks[b], signal.left.size() - start);
            float* channels[2] = { signal.left.data() + start, signal.right.data() + start };
            reverb->process (channels, n);
            start += (size_t) n;
        }
        return signal;
    };

    for (int type : { 0, 1, 2 })
    {
        const auto reference = render (type, { 1 });
        for (const auto& blocks : { std::vector<int> { 512 }, std::vector<int> { 3, 250, 0, 129, 64, 1000 } })
        {
            const auto out = render (type, blocks);
            ASSERT_EQ (std::memcmp (out.left.data(), reference.left.data(), out.left.size() * sizeof (float)), 0) << type;
            ASSERT_EQ (std::memcmp (out.right.data(), reference.right.data(), out.right.size() * sizeof (float)), 0) << type;
        }
    }
}
