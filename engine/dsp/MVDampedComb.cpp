/*
 * Runs four-lane feedback combs whose loops pass the interpolated delayed signal through a
 * one-pole low-pass, and adds their outputs into caller-supplied sums. The setters turn delay,
 * decay time and damping into per-lane interpolation weights, a feedback gain and low-pass
 * coefficients; sample rate and delay must be set before decay time and damping. processSideBySide
 * splits the combs into pairs for runGroup. runGroup takes each comb's ring spans from startRun,
 * reads with readFour or readOne, steps the low-pass, stores the loop input with storeFour or
 * storeOne, and commits with endRun. MVModulatedComb runs the same loop but sums an LFO-moved tap
 * instead of the low-pass output.
 */
#include "engine/dsp/MVDampedComb.h"

#include <algorithm>
#include <cstring>

void MVDampedComb::resize (int32_t numSamples)
{
    const int32_t all[4] = { numSamples, numSamples, numSamples, numSamples };
    resizeLanes (all);
}

// Lengths below 2 become 2, so the delay range 1 .. length - 1 is never empty. Reapplying the
// stored delay after allocating reclamps each lane to its new length; for example, a delay of 500
// on a 300-sample lane becomes 299.
void MVDampedComb::resizeLanes (const int32_t (&numSamples)[4])
{
    for (int k = 0; k < 4; ++k)
    {
        lengths[k] = std::max (numSamples[k], (int32_t) 2);
        rings[k].allocate (lengths[k]);
    }
    setDelay (delay);
}

void MVDampedComb::setDelay (Vec4 delayInSamples) noexcept
{
    float clamped[4];
    for (int k = 0; k < 4; ++k)
    {
        lanes[k] = MVFractionalDelay::of (lane (delayInSamples, k), lengths[k] - 1);
        // A delay under one sample, including 0 and NaN, is raised to exactly one. With whole at 0
        // the loop would read the slot it is about to write, and longestRun would allow no
        // samples. For example, 0.4 becomes whole 1 with fraction 0.
        if (lanes[k].samples < 1.0f)
            lanes[k] = MVFractionalDelay::of (1.0f, lengths[k] - 1);
        // The clamped values are kept, so setDecayTime works from the delay actually in use.
        clamped[k] = lanes[k].samples;
        // Each lane's weight is broadcast to all four lanes because readFour weights four
        // consecutive samples of one lane before transposing them.
        newestWeight[k] = splat (lanes[k].oneMinusFraction);
        beforeWeight[k] = splat (lanes[k].fraction);
    }
    delay = makeVec4 (clamped[0], clamped[1], clamped[2], clamped[3]);
}

void MVDampedComb::setDecayTime (Vec4 seconds) noexcept
{
    decayTime = seconds;
    // Computes 10^(-3 · delaySeconds / decaySeconds), which spreads a 60 dB loss over the loop
    // passes in one decay time. For example, a 4410-sample delay at 44100 Hz with a 2 s decay
    // gives an exponent of -0.15 and a feedback of about 0.708. Changing the delay or sample rate
    // afterwards leaves this value stale.
    feedback = exp4 (((delay / sampleRate) * splat (-3000.0f)) / (seconds * splat (1000.0f)) * log4 (splat (10.0f)));
}

void MVDampedComb::setDamping (Vec4 frequencyHz) noexcept
{
    // This is the coefficient of the one-pole low-pass y = (1 - a) x + a y_prev, 3 dB down at
    // frequencyHz, with minusA = -a. At a quarter of the sample rate w = π/2 and b = 2, so a = 2 -
    // √3 ≈ 0.268. At 0 Hz, a = 1 and the loop only holds its state.
    const Vec4 w = splat (3.1415927f) * splat (2.0f) * frequencyHz / truncate (sampleRate);
    const Vec4 b = splat (2.0f) - cos4 (w);
    minusA = sqrt4 (b * b - splat (1.0f)) - b;
    oneMinusA = minusA + splat (1.0f);
}

void MVDampedComb::clear() noexcept
{
    // Only the delay lines are silenced; the low-pass state stays until clearState.
    for (auto& ring : rings)
        ring.clear();
}

int32_t MVDampedComb::longestRun() const noexcept
{
    // Each lane's whole delay is at least 1 after setDelay, so the result is at least 1. A run no
    // longer than the shortest delay reads only samples stored before it began.
    int32_t run = MVLaneRing::maxRun;
    for (const auto& d : lanes)
        run = std::min (run, d.whole);
    return run;
}

MVDampedComb::Reads MVDampedComb::startRun() noexcept
{
    Reads reads;
    for (int k = 0; k < 4; ++k)
    {
        // newest sits whole samples behind the run's first output, so newest + i pairs with stored
        // + i. newestPosition gives the same place as a position, for the modulated tap.
        reads.newest[k] = rings[k].past (lanes[k].whole);
        reads.stored[k] = rings[k].next();
        reads.newestPosition[k] = rings[k].pastPosition (lanes[k].whole);
    }
    return reads;
}

void MVDampedComb::endRun (int count) noexcept
{
    // Called once the run's samples are stored; it advances each lane's write position by count.
    for (auto& ring : rings)
        ring.commit (count);
}

void MVDampedComb::readFour (const Reads& reads, int i, Vec4 (&x)[4]) const noexcept
{
    // A delay of 10.25, for example, gives 0.75 of the sample 10 back plus 0.25 of the one 11
    // back. Before the transpose, x[k] holds four times of lane k; after it, x[s] holds time i + s
    // across all lanes, as the low-pass step needs.
    for (int k = 0; k < 4; ++k)
        x[k] = loadVec4 (reads.newest[k] + i) * newestWeight[k] + loadVec4 (reads.newest[k] + i - 1) * beforeWeight[k];
    transpose4 (x[0], x[1], x[2], x[3]);
}

Vec4 MVDampedComb::readOne (const Reads& reads, int i) const noexcept
{
    float x[4];
    for (int k = 0; k < 4; ++k)
        x[k] = reads.newest[k][i] * lanes[k].oneMinusFraction + reads.newest[k][i - 1] * lanes[k].fraction;
    return makeVec4 (x[0], x[1], x[2], x[3]);
}

void MVDampedComb::storeFour (const Reads& reads, int i, Vec4 (&w)[4]) noexcept
{
    // Undoes readFour's layout, turning four times across all lanes back into four times per lane
    // so that each lane's span is stored at once. It rearranges the caller's array in place.
    transpose4 (w[0], w[1], w[2], w[3]);
    for (int k = 0; k < 4; ++k)
        storeVec4 (reads.stored[k] + i, w[k]);
}

void MVDampedComb::storeOne (const Reads& reads, int i, Vec4 w) noexcept
{
    for (int k = 0; k < 4; ++k)
        reads.stored[k][i] = lane (w, k);
}

void MVDampedComb::process (const float* input, int count, Vec4* sum, Vec4 gain) noexcept
{
    MVDampedComb* const combs[1] = { this };
    Vec4 unused[MVLaneRing::maxRun];
    // With one comb only sums[0] is written and sumsStartAtZero is false, so the scratch array for
    // the second side is never touched. count is capped at the ring's largest run; staying within
    // longestRun is left to the caller.
    processSideBySide (combs, 1, { input, input }, { sum, unused }, std::min (count, MVLaneRing::maxRun), gain);
}

void MVDampedComb::processSideBySide (MVDampedComb* const* combs, int numCombs, SideInputs inputs, SideSums sums, int count,
                                      Vec4 gain, bool sumsStartAtZero) noexcept
{
    // Only the first ring of combs[0] is checked for allocation, and combs beyond maxSideBySide
    // are ignored.
    numCombs = std::min (numCombs, maxSideBySide);
    if (count <= 0 || numCombs <= 0 || ! combs[0]->rings[0].isAllocated())
        return;

    // Pairs start on an even comb, which keeps each comb on its side. Only the first
    // pair meets the sums before any comb has added to them.
    int c = 0;
    for (; c + 2 <= numCombs; c += 2)
        runGroup<2> (combs + c, inputs, sums, count, gain, sumsStartAtZero && c == 0);
    if (c < numCombs)
    {
        // A lone comb adds to the first side only; the second side's sums were never touched.
        runGroup<1> (combs + c, inputs, sums, count, gain, sumsStartAtZero && c == 0);
        // With a single comb in total nothing writes sums[1], so it is zeroed here to keep both
        // sides starting from 0.
        if (sumsStartAtZero && c == 0)
            std::fill (sums[1], sums[1] + count, splat (0.0f));
    }
}

template <int numCombs, bool sumsStartAtZero>
void MVDampedComb::runGroup (MVDampedComb* const* combs, SideInputs inputs, SideSums sums, int count, Vec4 gain) noexcept
{
    // Locals, so that the loops keep them apart from the sums they write.
    Reads reads[numCombs];
    Vec4 state[numCombs], oneMinusA[numCombs], minusA[numCombs], feedback[numCombs];
    for (int c = 0; c < numCombs; ++c)
    {
        reads[c] = combs[c]->startRun();
        state[c] = combs[c]->lowpassState;
        oneMinusA[c] = combs[c]->oneMinusA;
        minusA[c] = combs[c]->minusA;
        feedback[c] = combs[c]->feedback;
    }
    const Vec4 zero = splat (0.0f);

    // One low-pass step of comb c on its interpolated read x. Its output times gain goes into the
    // sum of the comb's side. What the loop stores is feedback times the low-passed signal plus
    // feedback times the side's input, so the input enters the line attenuated as well.
    const auto step = [&] (int c, Vec4 x, int i, Vec4 (&sum)[2])
    {
        const Vec4 lp = x * oneMinusA[c] + (zero - minusA[c] * state[c]);
        state[c] = lp;
        sum[c & 1] += lp * gain;
        return lp * feedback[c] + splat (inputs[c & 1][i]) * feedback[c];
    };
    const auto loadSums = [&] (int i, Vec4 (&sum)[2])
    {
        sum[0] = sumsStartAtZero ? zero : sums[0][i];
        if (numCombs > 1)
            sum[1] = sumsStartAtZero ? zero : sums[1][i];
    };
    const auto storeSums = [&] (int i, const Vec4 (&sum)[2])
    {
        sums[0][i] = sum[0];
        if (numCombs > 1)
            sums[1][i] = sum[1];
    };

    // Blocks of four: all the combs' reads come first, then each sample is stepped through the
    // combs in order. The sums therefore grow in comb order and the low-pass chains of a pair can
    // overlap. The results replace x and are stored together.
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        Vec4 x[numCombs][4];
        for (int c = 0; c < numCombs; ++c)
            combs[c]->readFour (reads[c], i, x[c]);

        for (int s = 0; s < 4; ++s)
        {
            Vec4 sum[2];
            loadSums (i + s, sum);
            for (int c = 0; c < numCombs; ++c)
                x[c][s] = step (c, x[c][s], i + s, sum);
            storeSums (i + s, sum);
        }

        for (int c = 0; c < numCombs; ++c)
            storeFour (reads[c], i, x[c]);
    }
    // The remaining zero to three samples go one at a time, in the same comb order.
    for (; i < count; ++i)
    {
        Vec4 sum[2];
        loadSums (i, sum);
        for (int c = 0; c < numCombs; ++c)
            storeOne (reads[c], i, step (c, combs[c]->readOne (reads[c], i), i, sum));
        storeSums (i, sum);
    }

    for (int c = 0; c < numCombs; ++c)
    {
        // The state goes back to the comb, and the rings advance only after every sample of the
        // run is stored.
        combs[c]->lowpassState = state[c];
        combs[c]->endRun (count);
    }
}

//==============================================================================
void MVModulatedComb::process (const float* input, int count, Vec4* sum, Vec4 gain) noexcept
{
    MVModulatedComb* const combs[1] = { this };
    Vec4 unused[MVLaneRing::maxRun];
    // Same wrapper as the damped comb; sums[1] is never written with one comb.
    processSideBySide (combs, 1, { input, input }, { sum, unused }, std::min (count, MVLaneRing::maxRun), gain);
}

void MVModulatedComb::processSideBySide (MVModulatedComb* const* combs, int numCombs, SideInputs inputs, SideSums sums,
                                         int count, Vec4 gain) noexcept
{
    // There is no start-from-zero option here: every comb adds to whatever the sums hold.
    numCombs = std::min (numCombs, maxSideBySide);
    if (count <= 0 || numCombs <= 0 || ! combs[0]->rings[0].isAllocated())
        return;

    int c = 0;
    for (; c + 2 <= numCombs; c += 2)
        runGroup<2> (combs + c, inputs, sums, count, gain);
    if (c < numCombs)
        runGroup<1> (combs + c, inputs, sums, count, gain);
}

void MVModulatedComb::addTaps (const Reads& reads, Vec4* sum, int count, Vec4 gain) noexcept
{
    // The tap never reads later than the loop does, nor past the oldest sample kept.
    float later[4];
    int32_t sizes[4];
    bool wrapFree = true;
    TapRun run;
    for (int k = 0; k < 4; ++k)
    {
        // latest is how much further back than the loop's read the tap may reach. For example,
        // length 1000 with whole 300 gives 699, so the tap reaches at most 999 back.
        const int32_t latest = lengths[k] - 1 - lanes[k].whole;
        later[k] = (float) latest;
        sizes[k] = rings[k].getSize();
        // start is each lane's storage base, so start plus a position is an address.
        run.start[k] = rings[k].at (0);
        // The earliest read of the run lies `latest` before the one ahead of the loop's.
        wrapFree = wrapFree && reads.newestPosition[k] - 1 - latest >= 0;
    }
    run.latest = makeVec4 (later[0], later[1], later[2], later[3]);
    std::memcpy (&run.position, reads.newestPosition, sizeof (Int4));
    // One sample before the loop's read, so the position steps by one from there.
    run.position = run.position - splatInt (1);
    std::memcpy (&run.ringSize, sizes, sizeof (Int4));

    // An LFO inside its table gives 0 .. 1 (a rounding step above at most), so a depth
    // well inside the clamps never meets them.
    const bool unclamped = lfo.staysInTable()
                           && allLanesSet (bitAnd (lessOrEqual (splat (-0.9f), depth), lessOrEqual (depth * splat (1.001f), run.latest)));
    // Three variants are used. With no clamp needed and no index able to fall below 0, neither
    // clamping nor wrapping is applied. If the depth check passes but the earliest read may fall
    // below 0, only wrapping is applied. Otherwise both are applied.
    if (unclamped && wrapFree)
        addTapRun<true, false> (run, sum, count, gain);
    else if (unclamped)
        addTapRun<true, true> (run, sum, count, gain);
    else
        addTapRun<false, true> (run, sum, count, gain);
}

template <bool unclamped, bool wraps>
void MVModulatedComb::addTapRun (const TapRun& run, Vec4* sum, int count, Vec4 gain) noexcept
{
    const Vec4 one = splat (1.0f), earliest = splat (-0.99f), depthNow = depth, latest = run.latest;
    const Int4 ringSize = run.ringSize;
    const float* const* start = run.start;
    // The LFO advances on a local copy that is saved back after the run, so it moves count steps
    // per call.
    MVSineLfo oscillator = lfo;
    Int4 position = run.position;
    for (int i = 0; i < count; ++i)
    {
        // o is the offset in samples behind position, clamped to -0.99 .. latest when the depth
        // check failed.
        Vec4 o = depthNow * oscillator.next<unclamped>();
        if (! unclamped)
            o = min4 (max4 (o, earliest), latest);
        // With o = 3.4, back is 3 and of is 0.4, so the read sits 3 before position and the two
        // samples loadNeighbours fetches there are blended as 0.6 at plus 0.4 after.
        const Int4 back = truncateToInt (o);
        const Vec4 of = o - toFloat (back);
        Int4 p4 = position - back;
        if (wraps)
            p4 = p4 + (lessInt (p4, splatInt (0)) & ringSize);
        // Each output sample moves the read one sample later, as the loop's read moves.
        position = position + splatInt (1);
        alignas (16) uint32_t p[4];
        std::memcpy (p, &p4, sizeof (p));
        Vec4 after, at;
        loadNeighbours (start[0] + p[0], start[1] + p[1], start[2] + p[2], start[3] + p[3], after, at);
        sum[i] += (at * (one - of) + after * of) * gain;
    }
    lfo = oscillator;
}

template <int numCombs>
void MVModulatedComb::runGroup (MVModulatedComb* const* combs, SideInputs inputs, SideSums sums, int count, Vec4 gain) noexcept
{
    Reads reads[numCombs];
    Vec4 state[numCombs], oneMinusA[numCombs], minusA[numCombs], feedback[numCombs];
    for (int c = 0; c < numCombs; ++c)
    {
        auto& comb = *combs[c];
        reads[c] = comb.startRun();
        state[c] = comb.lowpassState;
        oneMinusA[c] = comb.oneMinusA;
        minusA[c] = comb.minusA;
        feedback[c] = comb.feedback;
    }

    // The taps read only what is older than the run, so they need not wait for the loop.
    for (int c = 0; c < numCombs; ++c)
        combs[c]->addTaps (reads[c], sums[c & 1], count, gain);

    const Vec4 zero = splat (0.0f);
    // The low-pass output is not summed here, since the heard signal is the tap, and the input
    // enters the loop without the feedback scaling.
    const auto step = [&] (int c, Vec4 x, int i)
    {
        const Vec4 lp = x * oneMinusA[c] + (zero - minusA[c] * state[c]);
        state[c] = lp;
        return feedback[c] * lp + splat (inputs[c & 1][i]);
    };

    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        Vec4 x[numCombs][4];
        for (int c = 0; c < numCombs; ++c)
            combs[c]->readFour (reads[c], i, x[c]);

        for (int s = 0; s < 4; ++s)
            for (int c = 0; c < numCombs; ++c)
                x[c][s] = step (c, x[c][s], i + s);

        for (int c = 0; c < numCombs; ++c)
            storeFour (reads[c], i, x[c]);
    }
    for (; i < count; ++i)
        for (int c = 0; c < numCombs; ++c)
            storeOne (reads[c], i, step (c, combs[c]->readOne (reads[c], i), i));

    for (int c = 0; c < numCombs; ++c)
    {
        // As in the damped comb, state is saved and the rings are committed only after every
        // store.
        combs[c]->lowpassState = state[c];
        combs[c]->endRun (count);
    }
}
