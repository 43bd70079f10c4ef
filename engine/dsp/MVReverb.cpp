/*
 * Builds and runs the stereo reverb. prepare turns each type's times from seconds into samples,
 * sizes every line for the longest delay any type needs, and then applies the type and settings.
 * process takes type, EQ and pre-delay changes once per block, then cuts the block into runs: one
 * sample while a setting that changes coefficients glides, otherwise up to runLength samples. A
 * run goes through the pre-delay, pre-EQ, early taps and diffusers, the comb tank and the late
 * diffusers. Its post-EQ and output mix are held as a pending tail, finished during the next run
 * beside that run's pre-EQ, or at the end of the block.
 */
#include "engine/dsp/MVReverb.h"

#include <algorithm>
#include <cmath>

namespace
{
// ln(10) / 20: decibels to a natural exponent.
constexpr float decibelExponent = 0.11512925f;

// Times in seconds, read four at a time as one Vec4 per tap, so type one's five taps use all
// twenty entries.
constexpr float earlyDelayList[20] = { 0.0043f, 0.0215f, 0.0225f, 0.0268f, 0.027f, 0.0298f, 0.0458f, 0.0485f, 0.0572f, 0.0587f,
                                       0.0595f, 0.0612f, 0.0707f, 0.0708f, 0.0726f, 0.0741f, 0.0753f, 0.0797f, 0.0f, 0.0f };
constexpr float earlyGainList[20] = { 0.741f, 0.704f, 0.491f, 0.379f, 0.38f, 0.346f, 0.289f, 0.272f, 0.192f, 0.193f,
                                      0.217f, 0.181f, 0.18f, 0.181f, 0.176f, 0.142f, 0.167f, 0.134f, 0.0f, 0.0f };
constexpr float typeThreeEarlyDelay[8] = { 0.0199f, 0.0354f, 0.0389f, 0.0414f, 0.0699f, 0.0796f, 0.0f, 0.0f };
constexpr float typeThreeEarlyGain[8] = { 1.02f, 0.818f, 0.635f, 0.719f, 0.267f, 0.242f, 0.0f, 0.0f };
// Four comb times per pair index: five pairs use all twenty, four pairs the first sixteen.
constexpr float combDelayList[20] = { 0.051043f, 0.054671f, 0.061655f, 0.069138f, 0.076848f, 0.083923f, 0.091315f,
                                      0.099161f, 0.107052f, 0.114308f, 0.122834f, 0.130181f, 0.138118f, 0.145601f,
                                      0.154036f, 0.161655f, 0.170726f, 0.178526f, 0.186689f, 0.195533f };

// A type described in seconds and decibels, which buildTypeTables turns into sample counts for the
// current rate.
struct TypeShape
{
    int earlyTaps;
    const float* earlyDelay;
    const float* earlyGain;
    float spreadBase, spreadSlope;
    Vec4 diffuserDelay, diffuserGain;
    int combPairs;
    Vec4 combLeftOffset, combRightOffset;
};

Vec4 vectorOf (const float* values) noexcept
{
    return makeVec4 (values[0], values[1], values[2], values[3]);
}

// The longest comb delay any type uses, in seconds.
constexpr float longestCombDelay = 0.195533f + 0.000473f;
} // namespace

MVReverb::MVReverb (float preDelayMs, float decaySeconds, float dampingHz, float spreadAmount, float modRateHz)
    : preDelay (preDelayMs),
      decay (decaySeconds),
      damping (dampingHz),
      spread (spreadAmount),
      modRate (modRateHz)
{
    // Matching the chosen values, so the first process sees no change; prepare applies them
    // itself.
    appliedReverbType = reverbType;
    appliedPreEqType = preEqType;
    appliedPostEqType = postEqType;
    // applyEqValueChanges sends nothing to a section until a setting differs from these.
    appliedPreEq = { preEqFrequency, preEqQ, preEqGainDb };
    appliedPostEq = { postEqFrequency, postEqQ, postEqGainDb };
}

void MVReverb::buildTypeTables() noexcept
{
    const TypeShape shapes[3] = {
        { 5, earlyDelayList, earlyGainList, 2.9f, 0.036842097f,
          makeVec4 (0.0126f, 0.0373333f, 0.0126f, 0.0373333f), makeVec4 (-0.707f, 0.707f, -0.707f, 0.707f),
          5, makeVec4 (0.0f, 0.000473f, 0.0f, 0.000473f), makeVec4 (0.000473f, 0.0f, 0.000473f, 0.0f) },
        { 5, earlyDelayList, earlyGainList, 2.8f, 0.02631579f,
          makeVec4 (0.0126f, 0.0373333f, 0.0126f, 0.0373333f), makeVec4 (-0.707f, 0.707f, -0.707f, 0.707f),
          5, splat (0.0f), splat (0.00043f) },
        { 2, typeThreeEarlyDelay, typeThreeEarlyGain, 2.9f, 0.0285714f,
          makeVec4 (0.0077f, 0.0051f, 0.0077f, 0.0051f), makeVec4 (0.707f, -0.707f, 0.707f, -0.707f),
          4, splat (0.0f), splat (0.0003225f) },
    };

    const Vec4 fs = sampleRateVector;
    for (int t = 0; t < 3; ++t)
    {
        const auto& shape = shapes[t];
        auto& table = typeTables[t];
        table = TypeTable {};

        table.earlyTaps = shape.earlyTaps;
        for (int i = 0; i < shape.earlyTaps; ++i)
        {
            // Seconds times the sample rate: 0.0215 s at 48 kHz is 1032 samples.
            table.earlyDelay[i] = vectorOf (shape.earlyDelay + 4 * i) * fs;
            table.earlyGain[i] = vectorOf (shape.earlyGain + 4 * i);
            float spreadDb[4];
            for (int lane = 0; lane < 4; ++lane)
            {
                const int k = 4 * i + lane;
                // Magnitude grows with the flat index k and the sign alternates: for type one, k =
                // 0 gives -2.9 and k = 1 gives +2.936842.
                const float magnitude = shape.spreadBase + (float) k * shape.spreadSlope;
                spreadDb[lane] = (k % 2 == 0) ? -magnitude : magnitude;
            }
            table.earlySpread[i] = vectorOf (spreadDb);
        }

        table.diffuserDelay = shape.diffuserDelay * fs;
        table.diffuserGain = shape.diffuserGain;

        table.combPairs = shape.combPairs;
        for (int j = 0; j < shape.combPairs; ++j)
        {
            const Vec4 base = vectorOf (combDelayList + 4 * j);
            // Lanes of one pair index share the base times, and each side adds its own offset.
            table.combLeftDelay[j] = (base + shape.combLeftOffset) * fs;
            table.combRightDelay[j] = (base + shape.combRightOffset) * fs;
        }
        // Scales the tank by the number of combs: five pairs give 0.1, four give 0.125.
        table.lateLevel = splat (1.0f / (2.0f * (float) shape.combPairs));
        // The modulated combs' delays are the same for every type.
        table.modDelay = makeVec4 (0.0223f, 0.0227f, 0.0229f, 0.0233f) * fs;
    }
}

void MVReverb::prepare (float newSampleRate)
{
    sampleRate = newSampleRate;
    sampleRateVector = splat (newSampleRate);
    const float fs = newSampleRate;
    // Rounds up, so 0.31 s at 48 kHz gives 14880 entries.
    const auto capacity = [fs] (float seconds) { return (int32_t) ceilf (seconds * fs); };

    buildTypeTables();

    preDelayLine.resize (capacity (0.31f));
    // The pre-delay setting is in milliseconds.
    preDelayLine.setBoth (preDelay.getTarget() / 1000.0f * fs);

    earlyLeft.resize (capacity (0.08f));
    earlyRight.resize (capacity (0.08f));
    earlyDiffuserLeft.resize (capacity (0.02f));
    earlyDiffuserRight.resize (capacity (0.02f));

    // Each comb lane holds what the longest of its delays over the types needs.
    for (int j = 0; j < maxCombPairs; ++j)
    {
        // Side 0 reads the left delays, side 1 the right.
        for (auto [comb, side] : { std::pair { &combLeft[j], 0 }, std::pair { &combRight[j], 1 } })
        {
            // A lane keeps at least 2 entries; a lane whose longest delay is 100.2 samples gets
            // 101 + 2 = 103.
            int32_t lengths[4] = { 2, 2, 2, 2 };
            for (const auto& table : typeTables)
                if (j < table.combPairs)
                    for (int k = 0; k < 4; ++k)
                        lengths[k] = std::max (lengths[k], (int32_t) ceilf (lane (side == 0 ? table.combLeftDelay[j] : table.combRightDelay[j], k)) + 2);
            comb->resizeLanes (lengths);
            comb->setSampleRate (fs);
        }
    }

    // The modulated read goes at most 15 ms (full depth) past the comb's own delay.
    for (auto* comb : { &modCombLeft, &modCombRight })
    {
        // 50 ms covers the longest mod delay of 23.3 ms plus the 15 ms full depth.
        comb->resize (capacity (0.05f));
        comb->setSampleRate (fs);
    }
    // Full depth is set here; applyAllSettings below then applies the modDepth setting.
    applyModDepth (splat (1.0f));
    applyModRate (modRate.nextVector());

    for (auto* diffuser : { &lateDiffuserLeft, &lateDiffuserRight })
    {
        diffuser->resize (capacity (0.02f));
        diffuser->setDelay (0.00938f * fs);
        diffuser->setGain (-0.6f);
    }

    preEq.setSampleRate (fs);
    postEq.setSampleRate (fs);

    applyReverbType (reverbType);
    // applyReverbType also clears every line, so settings are applied to a silent reverb.
    applyAllSettings();
}

void MVReverb::applyReverbType (int32_t type) noexcept
{
    // No caller produces another type; treat one as the first.
    if (type < ReverbTypeOne || type > ReverbTypeThree)
        type = ReverbTypeOne;

    currentType = type;
    const auto& table = typeTables[type];

    earlyLeft.setTaps (table.earlyTaps, table.earlyDelay, table.earlyGain);
    earlyRight.setTaps (table.earlyTaps, table.earlyDelay, table.earlyGain);
    // setTaps has just replaced the tap gains, so the spread is applied again.
    applySpreadGains (splat (spread.getCurrent()));

    // Lane 0 of the diffuser table is the left diffuser and lane 2 the right.
    earlyDiffuserLeft.setDelay (lane (table.diffuserDelay, 0));
    earlyDiffuserLeft.setGain (lane (table.diffuserGain, 0));
    earlyDiffuserRight.setDelay (lane (table.diffuserDelay, 2));
    earlyDiffuserRight.setGain (lane (table.diffuserGain, 2));

    combPairs = table.combPairs;
    for (int j = 0; j < combPairs; ++j)
    {
        combLeft[j].setDelay (table.combLeftDelay[j]);
        combRight[j].setDelay (table.combRightDelay[j]);
    }
    lateLevel = table.lateLevel;

    modCombLeft.setDelay (table.modDelay);
    modCombRight.setDelay (table.modDelay);

    // Decay is applied again to combs that have just taken new delays.
    applyDecay (splat (decay.getCurrent()));
    // Drops the signal of the old type from every line and filter.
    clear();
    // The new delays can change how long a run may be.
    updateRunLength();
}

void MVReverb::updateRunLength() noexcept
{
    // The run length is the shortest longestRun of every diffuser, active comb and modulated comb,
    // at most maxRun and at least 1.
    int32_t longest = MVLaneRing::maxRun;
    for (const auto* diffuser : { &earlyDiffuserLeft, &earlyDiffuserRight, &lateDiffuserLeft, &lateDiffuserRight })
        longest = std::min (longest, diffuser->longestRun());
    for (int j = 0; j < combPairs; ++j)
        longest = std::min ({ longest, combLeft[j].longestRun(), combRight[j].longestRun() });
    longest = std::min ({ longest, modCombLeft.longestRun(), modCombRight.longestRun() });
    runLength = std::max (longest, (int32_t) 1);
}

void MVReverb::applySpreadGains (Vec4 amount) noexcept
{
    const auto& table = typeTables[currentType];
    const Vec4 unspread = splat (1.0f) - amount;
    for (int i = 0; i < table.earlyTaps; ++i)
        earlyLeft.setTapGain (i, table.earlyGain[i] * exp4 (splat (decibelExponent) * (table.earlySpread[i] * amount + unspread)));
}

template <typename Function>
void MVReverb::forEveryComb (Function&& function) noexcept
{
    for (int j = 0; j < maxCombPairs; ++j)
    {
        function (static_cast<MVDampedComb&> (combLeft[j]));
        function (static_cast<MVDampedComb&> (combRight[j]));
    }
    function (static_cast<MVDampedComb&> (modCombLeft));
    function (static_cast<MVDampedComb&> (modCombRight));
}

void MVReverb::applyDecay (Vec4 seconds) noexcept
{
    // A floor of 1 ms keeps a zero or negative decay time from reaching the combs.
    seconds = max4 (seconds, splat (0.001f));
    forEveryComb ([seconds] (MVDampedComb& comb) { comb.setDecayTime (seconds); });
}

void MVReverb::applyDamping (Vec4 hz) noexcept
{
    forEveryComb ([hz] (MVDampedComb& comb) { comb.setDamping (hz); });
}

void MVReverb::applyModRate (Vec4 hz) noexcept
{
    // The increment is in 65536ths of a cycle per sample: 0.5 Hz at 48 kHz gives about 0.683.
    const Vec4 scale = splat (65536.0f) / sampleRateVector;
    // Each lane is offset by a few hundredths of a hertz, so the lanes drift apart.
    modCombLeft.lfo.setIncrement ((hz + makeVec4 (-0.02f, -0.01f, 0.0f, 0.01f)) * scale);
    modCombRight.lfo.setIncrement ((hz + makeVec4 (0.01f, 0.0f, -0.01f, -0.02f)) * scale);
}

void MVReverb::applyModDepth (Vec4 amount) noexcept
{
    // 15 ms of samples times the amount: 720 samples at 48 kHz with an amount of 1.
    const Vec4 fullDepth = amount * (splat (0.015f) * sampleRateVector);
    modCombLeft.setDepth (fullDepth + makeVec4 (-0.05f, -0.03f, 0.0f, -0.02f));
    modCombRight.setDepth (fullDepth + makeVec4 (-0.02f, 0.0f, -0.03f, -0.05f));
}

void MVReverb::applyAllSettings() noexcept
{
    preDelayLine.startCrossfade (preDelay.getTarget() / 1000.0f * sampleRate);
    // Each nextVector takes one step of a glide still under way.
    applyDecay (decay.nextVector());
    applyDamping (damping.nextVector());
    applyModRate (modRate.nextVector());
    applyModDepth (modDepth.nextVector());
}

void MVReverb::clear() noexcept
{
    preDelayLine.clear();
    earlyLeft.clear();
    earlyRight.clear();
    earlyDiffuserLeft.clear();
    earlyDiffuserRight.clear();
    // Both the comb's line and its filter state are cleared, for all four of the modulated and
    // plain comb groups.
    forEveryComb ([] (MVDampedComb& comb)
    {
        comb.clear();
        comb.clearState();
    });
    lateDiffuserLeft.clear();
    lateDiffuserRight.clear();
    preEq.clear();
    postEq.clear();
}

void MVReverb::applyEqValues (MVEqSection& section, EqRecord& applied, float frequency, float q, float gainDb) noexcept
{
    // "Not equal" so that an unordered value also counts as a change.
    if (! (frequency == applied.frequency))
    {
        applied.frequency = frequency;
        section.setFrequency (splat (frequency));
    }
    if (! (q == applied.q))
    {
        applied.q = q;
        section.setQ (splat (q));
    }
    if (! (gainDb == applied.gainDb))
    {
        applied.gainDb = gainDb;
        // Decibels to linear gain: 6 dB gives about 1.995.
        section.setGain (exp4 (splat (gainDb) * splat (decibelExponent)));
    }
}

void MVReverb::applyEqValueChanges() noexcept
{
    applyEqValues (preEq, appliedPreEq, preEqFrequency, preEqQ, preEqGainDb);
    applyEqValues (postEq, appliedPostEq, postEqFrequency, postEqQ, postEqGainDb);
}

void MVReverb::process (float* const* channels, int numSamples) noexcept
{
    // Samples past maxBlockSize are left as they are.
    numSamples = std::clamp (numSamples, 0, maxBlockSize);

    // Before the first prepare no line has a buffer: give silence rather than read nothing.
    if (sampleRate <= 0.0f)
    {
        for (int c = 0; c < 2; ++c)
            if (channels[c] != nullptr)
                std::fill (channels[c], channels[c] + numSamples, 0.0f);
        return;
    }

    // Applying the type clears every line, so a type change restarts the tail from silence.
    if (reverbType != appliedReverbType)
    {
        appliedReverbType = reverbType;
        applyReverbType (reverbType);
    }

    // The pre-delay is never stepped: a change is one crossfade to the new delay.
    if (preDelay.isSmoothing() && ! preDelayLine.isFading())
    {
        // The glide is skipped and the target is taken whole for the crossfade.
        preDelay.finish();
        preDelayLine.startCrossfade (preDelay.getTarget() / 1000.0f * sampleRate);
    }

    if (preEqType != appliedPreEqType)
    {
        appliedPreEqType = preEqType;
        preEq.setType (preEqType);
    }
    if (postEqType != appliedPostEqType)
    {
        appliedPostEqType = postEqType;
        postEq.setType (postEqType);
    }
    // Bypass follows the flag only on a change, so a fade under way is not restarted.
    if (preEqBypassed != preEq.isBypassed())
        preEq.setBypassed (preEqBypassed);
    if (postEqBypassed != postEq.isBypassed())
        postEq.setBypassed (postEqBypassed);

    float* left = channels[0];
    float* right = channels[1];
    for (int done = 0; done < numSamples;)
    {
        // A gliding setting that changes coefficients moves them every sample.
        const bool gliding = spread.isSmoothing() || decay.isSmoothing() || damping.isSmoothing() || modRate.isSmoothing()
                             || modDepth.isSmoothing();
        // A run is never longer than runLength or the rest of the block.
        const int count = gliding ? 1 : std::min (numSamples - done, runLength);
        if (gliding)
        {
            // Read before nextVector, which can end the glide; its last step must still reach the
            // gains.
            const bool spreadMoving = spread.isSmoothing();
            const Vec4 s = spread.nextVector();
            if (spreadMoving)
                applySpreadGains (s);
            // A one-sample run keeps its per-sample values at index 0.
            tails[tailIndex].spread[0] = lane0 (s);
            tails[tailIndex].mix[0] = earlyLateMix.nextValue();
            run.diffusion[0] = diffusion.nextValue();

            if (decay.isSmoothing())
                applyDecay (decay.nextVector());
            if (damping.isSmoothing())
                applyDamping (damping.nextVector());
            if (modRate.isSmoothing())
                applyModRate (modRate.nextVector());
            if (modDepth.isSmoothing())
                applyModDepth (modDepth.nextVector());
        }
        else
        {
            for (int i = 0; i < count; ++i)
            {
                // Spread, mix and diffusion change no coefficients, so they stay per-sample inside
                // a longer run.
                tails[tailIndex].spread[i] = spread.nextValue();
                tails[tailIndex].mix[i] = earlyLateMix.nextValue();
                run.diffusion[i] = diffusion.nextValue();
            }
        }

        // The EQ sections glide to new values themselves, so checking once per run is enough.
        applyEqValueChanges();
        processRun (left + done, right + done, count);
        done += count;
    }

    // The last run's tail is finished here, so every output sample is written before the block
    // returns.
    if (tailPending)
    {
        postEq.processRun (tails[1 - tailIndex].stereo, tails[1 - tailIndex].count);
        finishTail();
    }
}

void MVReverb::processRun (float* left, float* right, int count) noexcept
{
    auto& r = run;
    auto& t = tails[tailIndex];
    // The channel buffers are read in full here, which is what lets a later finishTail write over
    // them.
    preDelayLine.process (left, right, r.delayedLeft, r.delayedRight, count);
    // Left fills lanes 0 and 1 and right lanes 2 and 3; only lanes 0 and 2 are read back.
    for (int i = 0; i < count; ++i)
        r.stereo[i] = makeVec4 (r.delayedLeft[i], r.delayedLeft[i], r.delayedRight[i], r.delayedRight[i]);
    if (tailPending)
    {
        auto& previous = tails[1 - tailIndex];
        // The previous run's post-EQ runs interleaved with this run's pre-EQ, and its output then
        // goes to that run's channel pointers.
        MVEqSection::processRunsSideBySide (preEq, r.stereo, count, postEq, previous.stereo, previous.count);
        finishTail();
    }
    else
    {
        preEq.processRun (r.stereo, count);
    }
    for (int i = 0; i < count; ++i)
    {
        r.eqLeft[i] = lane0 (r.stereo[i]);
        r.eqRight[i] = lane (r.stereo[i], 2);
    }

    earlyLeft.process (r.eqLeft, t.earlyLeft, count);
    earlyRight.process (r.eqRight, t.earlyRight, count);
    // The early output is kept in the tail for the final mix and also feeds the diffusers.
    earlyDiffuserLeft.process (t.earlyLeft, r.diffusedLeft, count);
    earlyDiffuserRight.process (t.earlyRight, r.diffusedRight, count);

    // Whole groups of four over the run's buffers, which hold maxRun samples.
    const int rounded = (count + 3) & ~3;
    const Vec4 one = splat (1.0f);
    for (int i = 0; i < rounded; i += 4)
    {
        const Vec4 diff = loadVec4 (r.diffusion + i);
        const Vec4 dry = one - diff;
        // Diffusion 0 passes the EQ signal, 1 only the diffused one, and 0.3 gives 0.7 of the
        // first plus 0.3 of the second.
        storeVec4 (r.tankLeft + i, loadVec4 (r.eqLeft + i) * dry + loadVec4 (r.diffusedLeft + i) * diff);
        storeVec4 (r.tankRight + i, loadVec4 (r.eqRight + i) * dry + loadVec4 (r.diffusedRight + i) * diff);
    }

    // The late level with alternating signs: flipping a sign is exact, so this is the
    // product of both taken one after the other.
    const Vec4 signedLateLevel = lateLevel * makeVec4 (1.0f, -1.0f, 1.0f, -1.0f);
    // Left and right combs alternate, so that each side adds its combs in their order.
    MVDampedComb* combs[2 * maxCombPairs];
    // Only the active pairs are listed; combPairs is 4 or 5.
    for (int j = 0; j < combPairs; ++j)
    {
        combs[2 * j] = &combLeft[j];
        combs[2 * j + 1] = &combRight[j];
    }
    MVDampedComb::processSideBySide (combs, 2 * combPairs, { r.tankLeft, r.tankRight }, { r.sumLeft, r.sumRight }, count,
                                     signedLateLevel, true);
    MVModulatedComb* modCombs[2] = { &modCombLeft, &modCombRight };
    MVModulatedComb::processSideBySide (modCombs, 2, { r.tankLeft, r.tankRight }, { r.sumLeft, r.sumRight }, count, signedLateLevel);

    // Each sample's lanes added in pairs: four samples at a time, their lanes turned into rows.
    for (int i = 0; i < rounded; i += 4)
    {
        for (auto [sums, tank] : { std::pair { r.sumLeft, r.tankLeft }, std::pair { r.sumRight, r.tankRight } })
        {
            Vec4 a = sums[i], b = sums[i + 1], c = sums[i + 2], d = sums[i + 3];
            transpose4 (a, b, c, d);
            storeVec4 (tank + i, (a + b) + (c + d));
        }
    }
    lateDiffuserLeft.process (r.tankLeft, t.lateLeft, count);
    lateDiffuserRight.process (r.tankRight, t.lateRight, count);
    // Duplicated into stereo lanes for the post-EQ, as the input was for the pre-EQ.
    for (int i = 0; i < count; ++i)
        t.stereo[i] = makeVec4 (t.lateLeft[i], t.lateLeft[i], t.lateRight[i], t.lateRight[i]);

    t.left = left;
    t.right = right;
    t.count = count;
    // Flipping tailIndex makes this record tails[1 - tailIndex] and lets the next run fill the
    // other one.
    tailPending = true;
    tailIndex = 1 - tailIndex;
}

void MVReverb::finishTail() noexcept
{
    // The pending record, since processRun has already flipped tailIndex.
    auto& t = tails[1 - tailIndex];
    tailPending = false;
    const int count = t.count;
    float* left = t.left;
    float* right = t.right;
    for (int i = 0; i < count; ++i)
    {
        // Lanes 0 and 2 hold the post-EQ result for left and right.
        t.lateLeft[i] = lane0 (t.stereo[i]);
        t.lateRight[i] = lane (t.stereo[i], 2);
    }

    const Vec4 one = splat (1.0f), halfPower = splat (0.707f), outputGain = splat (1.1f);
    int i = 0;
    // Groups of four go through Vec4; the rest follow the scalar loop with the same constants.
    for (; i + 4 <= count; i += 4)
    {
        const Vec4 mix = loadVec4 (t.mix + i);
        const Vec4 s = loadVec4 (t.spread + i);
        const Vec4 earlyShare = one - mix;
        // A mix of 0.25 weights early by 0.707 × 0.75 ≈ 0.53 and late by 0.25, all times 1.1.
        const Vec4 wL = outputGain * (loadVec4 (t.earlyLeft + i) * halfPower * earlyShare + loadVec4 (t.lateLeft + i) * mix);
        const Vec4 wR = outputGain * (loadVec4 (t.earlyRight + i) * halfPower * earlyShare + loadVec4 (t.lateRight + i) * mix);
        // A spread of 1 gives no mid and keeps both sides apart; a spread of 0 sends (wL + wR) ×
        // 0.707 to both outputs.
        const Vec4 mid = (wR + wL) * halfPower * (one - s);
        storeVec4 (left + i, wL * s + mid);
        storeVec4 (right + i, wR * s + mid);
    }
    for (; i < count; ++i)
    {
        const float mix = t.mix[i];
        const float s = t.spread[i];
        const float earlyShare = 1.0f - mix;
        const float wL = 1.1f * (t.earlyLeft[i] * 0.707f * earlyShare + t.lateLeft[i] * mix);
        const float wR = 1.1f * (t.earlyRight[i] * 0.707f * earlyShare + t.lateRight[i] * mix);
        const float mid = (wR + wL) * 0.707f * (1.0f - s);
        left[i] = wL * s + mid;
        right[i] = wR * s + mid;
    }
}
