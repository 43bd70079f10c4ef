/*
 * Sizes, silences and positions the four-lane delay line. resize and clear both silence the ring,
 * restart writing at entry 0, bump the generation so any cached FixedRead entry goes stale, and
 * then rerun setDelay so the read position and weights fit the new write index. setDelay splits
 * each lane's delay into whole samples and a fraction, and prepareRead makes the same split for
 * reads that keep their own delay.
 */
#include "engine/dsp/MVDelayLine.h"

#include <algorithm>

void MVDelayLine::resize (int32_t numEntries)
{
    // A count of zero or below still gets one entry, so length is never 0 after a resize.
    numEntries = std::max (numEntries, (int32_t) 1);

    if (buffer == nullptr || numEntries != length)
    {
        buffer.reset (new Vec4[(size_t) numEntries]);
        length = numEntries;
        lengthVector = splat ((float) numEntries);
        // Keeps a kept delay inside the new ring: with 100 entries, a 150-sample delay becomes 99.
        delay = min4 (delay, splat ((float) (numEntries - 1)));
    }

    std::fill (buffer.get(), buffer.get() + length, splat (0.0f));
    // Entries a FixedRead cached no longer hold what was read, so its lastRead must not be reused.
    ++generation;
    writeIndex = 0;
    readPosition = splat (0.0f);
    setDelay (delay);
}

void MVDelayLine::setDelay (Vec4 delayInSamples) noexcept
{
    // max4 also turns NaN into 0: a position must never come from an unordered value.
    delay = max4 (delayInSamples, splat (0.0f));
    if (length > 0)
        delay = min4 (delay, lengthVector - splat (1.0f));

    // Delay 2.25 gives whole 2 and fraction 0.25, so interpolatedRead weights the newest entry
    // 0.75 and previous 0.25.
    const Vec4 whole = truncate (delay);
    fraction = delay - whole;
    oneMinusFraction = splat (1.0f) - fraction;

    if (buffer == nullptr)
        return;

    // Write index 3, whole 5 and length 10 give -2, which wraps to entry 8.
    readPosition = wrapBelowZero (splat ((float) writeIndex) - whole);
    // The entry written just before readPosition, one sample older, which the fraction blends in.
    previous = gather (buffer.get(), wrapBelowZero (readPosition - splat (1.0f)));
}

void MVDelayLine::clear() noexcept
{
    if (buffer != nullptr)
        std::fill (buffer.get(), buffer.get() + length, splat (0.0f));
    ++generation;
    writeIndex = 0;
    readPosition = splat (0.0f);
    setDelay (delay);
}

MVDelayLine::FixedRead MVDelayLine::prepareRead (Vec4 delayInSamples) const noexcept
{
    Vec4 clamped = max4 (delayInSamples, splat (0.0f));
    if (length > 0)
        clamped = min4 (clamped, lengthVector - splat (1.0f));

    FixedRead read;
    read.whole = truncateToInt (clamped);
    read.fraction = clamped - truncate (clamped);
    read.oneMinusFraction = splat (1.0f) - read.fraction;
    // A delay of (0.5, 3, 3, 3) marks only lane 0, and anyShort then lets fixedRead skip the
    // select when no lane is marked.
    read.shortLanes = less (clamped, splat (1.0f));
    for (int k = 0; k < 4; ++k)
        read.anyShort = read.anyShort || lane (clamped, k) < 1.0f;
    return read;
}
