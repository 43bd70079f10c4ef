/*
 * Splits a delay in samples into a whole part and a linear-interpolation fraction, and builds
 * three delay lines on it: a multi-tap line, a crossfading stereo delay and a Schroeder allpass.
 * Each line keeps its history in an MVLaneRing and clamps its delays to length - 1 through
 * MVFractionalDelay::of, again whenever it is resized. The multi-tap and crossfade lines store and
 * commit a run before reading it, so a zero delay reads the run's own input and outputs may alias
 * inputs. The allpass reads first and commits after its loop, so its runs must stay within
 * longestRun.
 */
#include "engine/dsp/MVDelayElements.h"

#include <algorithm>

MVFractionalDelay MVFractionalDelay::of (float delayInSamples, int32_t longest) noexcept
{
    // "Greater than" first, so that NaN becomes 0 as a position must never come from it.
    float clamped = delayInSamples > 0.0f ? delayInSamples : 0.0f;
    const float limit = (float) longest;
    clamped = clamped < limit ? clamped : limit;

    MVFractionalDelay d;
    d.samples = clamped;
    // For example, 2.75 with longest 10 gives whole 2, fraction 0.75 and oneMinusFraction 0.25; 15
    // gives 10 with fraction 0, and -3 gives 0. Truncation equals the floor here because the value
    // is never negative.
    d.whole = (int32_t) clamped;
    d.fraction = clamped - (float) d.whole;
    d.oneMinusFraction = 1.0f - d.fraction;
    return d;
}

//==============================================================================
void MVMultiTapDelay::resize (int32_t numSamples)
{
    // At least one sample, so that length - 1 is never negative. The tap delays are reclamped to
    // the new length.
    length = std::max (numSamples, (int32_t) 1);
    ring.allocate (length);
    prepareTaps();
}

void MVMultiTapDelay::setTaps (int count, const Vec4* delays, const Vec4* gains) noexcept
{
    // Counts outside 0 .. maxTapVectors are clamped. setTapGain and prepareTaps each mark the lane
    // lists stale.
    tapCount = std::clamp (count, 0, maxTapVectors);
    for (int t = 0; t < tapCount; ++t)
    {
        tapDelay[t] = delays[t];
        setTapGain (t, gains[t]);
    }
    prepareTaps();
}

void MVMultiTapDelay::setTapGain (int t, Vec4 gain) noexcept
{
    for (int k = 0; k < 4; ++k)
        tapGain[t][k] = lane (gain, k);
    // The next process call rebuilds the lane lists, so a gain that becomes 0, or stops being 0,
    // takes effect there.
    laneTapsListed = false;
}

void MVMultiTapDelay::prepareTaps() noexcept
{
    for (int t = 0; t < tapCount; ++t)
        for (int k = 0; k < 4; ++k)
            taps[t][k] = MVFractionalDelay::of (lane (tapDelay[t], k), length - 1);
    laneTapsListed = false;
}

void MVMultiTapDelay::listLaneTaps() noexcept
{
    for (int k = 0; k < 4; ++k)
    {
        // Per lane, the taps with a non-zero gain are copied in tap order with their weights and
        // gain broadcast, because the block loop applies one tap to four consecutive samples. A
        // lane holds at most maxTapVectors taps, one per tap vector.
        laneTapCount[k] = 0;
        for (int t = 0; t < tapCount; ++t)
            if (tapGain[t][k] != 0.0f)
            {
                const auto& d = taps[t][k];
                laneTaps[k][laneTapCount[k]++] = { d.whole, splat (d.oneMinusFraction), splat (d.fraction), splat (tapGain[t][k]) };
            }
    }
    laneTapsListed = true;
}

void MVMultiTapDelay::process (const float* input, float* output, int count) noexcept
{
    if (count <= 0 || ! ring.isAllocated())
        return;

    // The run is stored first: a tap shorter than a sample reads the input itself.
    std::copy (input, input + count, ring.next());
    // Committing before reading makes past(count) the run's first sample.
    ring.commit (count);

    if (! laneTapsListed)
        listLaneTaps();

    // Sample i of this run lies count - i samples behind the next write.
    const float* newest[4][maxTapVectors];
    for (int k = 0; k < 4; ++k)
        for (int t = 0; t < laneTapCount[k]; ++t)
            newest[k][t] = ring.past (count + laneTaps[k][t].whole);

    // Each lane sums its taps in tap order; then the lanes are added in pairs.
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        Vec4 sum[4];
        for (int k = 0; k < 4; ++k)
        {
            sum[k] = splat (0.0f);
            for (int t = 0; t < laneTapCount[k]; ++t)
            {
                const auto& tap = laneTaps[k][t];
                const float* p = newest[k][t] + i;
                sum[k] += (loadVec4 (p) * tap.newestWeight + loadVec4 (p - 1) * tap.beforeWeight) * tap.gain;
            }
        }
        storeVec4 (output + i, (sum[0] + sum[1]) + (sum[2] + sum[3]));
    }
    for (; i < count; ++i)
    {
        float sum[4];
        for (int k = 0; k < 4; ++k)
        {
            sum[k] = 0.0f;
            for (int t = 0; t < laneTapCount[k]; ++t)
            {
                const auto& tap = laneTaps[k][t];
                const float* p = newest[k][t] + i;
                // lane0 of the broadcast values gives the scalar weights; the lane sums are
                // grouped as in the block loop, so the tail rounds the same way.
                sum[k] = sum[k] + (p[0] * lane0 (tap.newestWeight) + p[-1] * lane0 (tap.beforeWeight)) * lane0 (tap.gain);
            }
        }
        output[i] = (sum[0] + sum[1]) + (sum[2] + sum[3]);
    }
}

//==============================================================================
void MVCrossfadeDelay::resize (int32_t numSamples)
{
    // Both rings share the length, and both slots' reads are reclamped to it while their set
    // delays are kept.
    length = std::max (numSamples, (int32_t) 1);
    for (auto& ring : rings)
        ring.allocate (length);
    for (int s = 0; s < 2; ++s)
        slotRead[s] = MVFractionalDelay::of (slotDelay[s], length - 1);
}

void MVCrossfadeDelay::clear() noexcept
{
    for (auto& ring : rings)
        ring.clear();
}

void MVCrossfadeDelay::startCrossfade (float newDelay) noexcept
{
    // Flipping active makes the previous slot the one that fades out. The new slot starts silent
    // and reaches gain 1 after fadeLength processed samples.
    zeroDelay = newDelay == 0.0f;
    active = 1 - active;
    slotDelay[active] = newDelay;
    slotGain[active] = 0.0f;
    fadeRemaining = fadeLength;
    slotRead[active] = MVFractionalDelay::of (newDelay, length - 1);
}

void MVCrossfadeDelay::setBoth (float newDelay) noexcept
{
    // Jumps to the new delay with no fade: the active slot at full gain, the other silent.
    zeroDelay = newDelay == 0.0f;
    slotDelay[0] = slotDelay[1] = newDelay;
    slotGain[active] = 1.0f;
    slotGain[1 - active] = 0.0f;
    fadeRemaining = 0;
    slotRead[0] = slotRead[1] = MVFractionalDelay::of (newDelay, length - 1);
}

void MVCrossfadeDelay::process (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int count) noexcept
{
    if (count <= 0 || ! rings[0].isAllocated())
        return;

    // Both channels are stored and committed before any read, so outputs may overwrite the inputs
    // and a delay of 0 reads this run's own input.
    std::copy (inLeft, inLeft + count, rings[0].next());
    std::copy (inRight, inRight + count, rings[1].next());
    rings[0].commit (count);
    rings[1].commit (count);

    const float* newest[2][2];
    for (int c = 0; c < 2; ++c)
        for (int s = 0; s < 2; ++s)
            newest[c][s] = rings[c].past (count + slotRead[s].whole);

    // current is this run's input, used directly when the delay is 0.
    const float* const current[2] = { rings[0].past (count), rings[1].past (count) };
    float* const outputs[2] = { outLeft, outRight };

    // At rest the gains stay put: a whole run at once.
    if (fadeRemaining == 0)
    {
        // After a finished fade the old slot's gain is exactly 0, so only the active slot is read.
        const bool bothSlots = slotGain[1 - active] != 0.0f;
        for (int c = 0; c < 2; ++c)
        {
            const auto tap = [&] (int s, const float* p)
            {
                return (loadVec4 (p) * splat (slotRead[s].oneMinusFraction)
                        + loadVec4 (p - 1) * splat (slotRead[s].fraction)) * splat (slotGain[s]);
            };
            int i = 0;
            for (; i + 4 <= count; i += 4)
            {
                Vec4 out;
                if (zeroDelay)
                {
                    const Vec4 x = loadVec4 (current[c] + i);
                    // Both gains are applied, so whichever slot is active contributes its gain.
                    out = x * splat (slotGain[1]) + x * splat (slotGain[0]);
                }
                else
                {
                    out = bothSlots ? tap (0, newest[c][0] + i) + tap (1, newest[c][1] + i) : tap (active, newest[c][active] + i);
                }
                storeVec4 (outputs[c] + i, out);
            }
            for (; i < count; ++i)
            {
                const auto tapOne = [&] (int s)
                {
                    return (newest[c][s][i] * slotRead[s].oneMinusFraction + newest[c][s][i - 1] * slotRead[s].fraction) * slotGain[s];
                };
                outputs[c][i] = zeroDelay ? current[c][i] * slotGain[1] + current[c][i] * slotGain[0]
                                          : (bothSlots ? tapOne (0) + tapOne (1) : tapOne (active));
            }
        }
        return;
    }

    // Per-sample path while fading, since the gains change on every sample.
    for (int i = 0; i < count; ++i)
    {
        const auto tap = [&] (int c, int s)
        {
            return (newest[c][s][i] * slotRead[s].oneMinusFraction + newest[c][s][i - 1] * slotRead[s].fraction) * slotGain[s];
        };

        bool bothSlots = true;
        if (fadeRemaining > 0)
        {
            --fadeRemaining;
            // With fadeRemaining at 4096, the first sample gives the old slot 4095/4096 and the
            // new one 1/4096. After 4096 samples the old slot is at exactly 0.
            const float w = (float) fadeRemaining * fadeStep;
            slotGain[1 - active] = w;
            slotGain[active] = 1.0f - w;
        }
        else if (zeroDelay)
        {
            // The fade ended earlier in this run and the delay is 0, so the input passes with the
            // slots' gains, as on the path at rest.
            for (int c = 0; c < 2; ++c)
                outputs[c][i] = current[c][i] * slotGain[1] + current[c][i] * slotGain[0];
            continue;
        }
        else
        {
            // After a fade the old slot's gain is exactly 0: it adds nothing.
            bothSlots = slotGain[1 - active] != 0.0f;
        }

        for (int c = 0; c < 2; ++c)
            outputs[c][i] = bothSlots ? tap (c, 0) + tap (c, 1) : tap (c, active);
    }
}

//==============================================================================
void MVAllpassDelay::resize (int32_t numSamples)
{
    // Keeps the delay set before, reclamped to the new length.
    length = std::max (numSamples, (int32_t) 1);
    ring.allocate (length);
    setDelay (delay.samples);
}

void MVAllpassDelay::setDelay (float samples) noexcept
{
    delay = MVFractionalDelay::of (samples, length - 1);
    // A delay between 0 and 1 becomes exactly one sample, while exactly 0 stays 0 and turns on
    // pass-through. For example, 0.3 becomes whole 1 with fraction 0.
    if (delay.whole == 0 && delay.fraction > 0.0f)
        delay = MVFractionalDelay::of (1.0f, std::max (length - 1, (int32_t) 1));
}

int32_t MVAllpassDelay::longestRun() const noexcept
{
    // Pass-through reads no history, so any run up to maxRun is allowed. Otherwise a run longer
    // than whole would read slots the run itself writes; a delay of 37.5, for example, allows 37.
    return delay.samples <= 0.0f ? MVLaneRing::maxRun : std::min (delay.whole, MVLaneRing::maxRun);
}

void MVAllpassDelay::process (const float* input, float* output, int count) noexcept
{
    if (count <= 0 || ! ring.isAllocated())
        return;

    // The read place is found before the run is stored, and the commit comes after the loop, so
    // newest + i is the sample whole before input i.
    const float* newest = ring.past (delay.whole);
    const float* before = newest - 1;
    float* stored = ring.next();
    const bool passThrough = delay.samples <= 0.0f;
    const float minusGain = 0.0f - gain;

    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const Vec4 x = loadVec4 (input + i);
        const Vec4 delayed = passThrough ? x
                                         : loadVec4 (newest + i) * splat (delay.oneMinusFraction) + loadVec4 (before + i) * splat (delay.fraction);
        // w goes into the line and the output is delayed - g·w. With pass-through this gives x(1 -
        // g - g²).
        const Vec4 w = delayed * splat (gain) + x;
        storeVec4 (stored + i, w);
        storeVec4 (output + i, delayed + splat (minusGain) * w);
    }
    for (; i < count; ++i)
    {
        const float x = input[i];
        const float delayed = passThrough ? x : newest[i] * delay.oneMinusFraction + before[i] * delay.fraction;
        const float w = delayed * gain + x;
        stored[i] = w;
        output[i] = delayed + minusGain * w;
    }
    ring.commit (count);
}
