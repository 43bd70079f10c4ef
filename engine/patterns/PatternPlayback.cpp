/*
 * Turns a pattern's step lists into the triggers of one audio block. advanceWindow converts the
 * block's sample count into a beat window that starts at the stored position. advanceWindowTo
 * picks the window's start, which moves to just after the last window's end when the tempo rose,
 * then stores the rate and the wrapped end before calling collectWindow. collectWindow walks the
 * steps under the pattern's spin lock, applies the shuffle windows and humanise jitter, and writes
 * into the pattern's fixed trigger array. The process-wide random source advances once for each
 * event visited. currentEventIndex counts the events ordered before the position.
 */
#include "engine/patterns/PatternPlayback.h"

#include "engine/patterns/XorShift128.h"

#include <cmath>
#include <limits>

namespace
{
// Windows longer than this many steps are beyond any block and tempo.
constexpr int64_t maxStepsPerWindow = 4096;
// Positions at or beyond this many beats are rejected, which keeps the int64 casts of their floors
// and the step arithmetic in range.
constexpr double largestWindowPosition = 1.0e9;

bool isUsablePosition (double beats) noexcept
{
    return std::isfinite (beats) && std::abs (beats) < largestWindowPosition;
}

// An event moves later with a triangular weight: the full gain × amount at the centre, nothing at
// the window's edges. With window {0.5, 0.25, _, 0.125} and amount 1, v = 0.5 gives 0.75, while v
// = 0.5625 lies on the edge and stays put. A shift that would leave [0, 1) is dropped, so the
// event never changes step.
float applyShuffleWindow (ShuffleWindow& window, float amount, float v) noexcept
{
    window.amount = amount;
    const float c = window.centre, g = window.gain, s = window.width;
    if (c - s * 0.5f <= v && v <= c + s * 0.5f)
    {
        const float shifted = v + (1.0f - std::abs (v - c) / s * 2.0f) * g * window.amount;
        if (shifted >= 0.0f && shifted < 1.0f)
            return shifted;
    }
    return v;
}

// Eighths use only the window centred at 0.5. Sixteenths chain the windows at 0.25 and 0.75, with
// the first one's result feeding the second, and window 0 is left untouched. Any other mode passes
// the offset through unchanged.
float shuffled (SEQPatternData& pattern, float v) noexcept
{
    auto& windows = pattern.shuffleWindows;
    switch (pattern.shuffleMode)
    {
        case shuffleEighths:
            return applyShuffleWindow (windows[0], pattern.shuffle, v);
        case shuffleSixteenths:
            return applyShuffleWindow (windows[2], pattern.shuffle, applyShuffleWindow (windows[1], pattern.shuffle, v));
        default:
            return v;
    }
}

// NaN fails both comparisons and maps to the int32 minimum. In-range values truncate toward zero,
// so -2.7 gives -2.
int32_t truncatedSampleOffset (double samples) noexcept
{
    constexpr double lowest = (double) std::numeric_limits<int32_t>::min();
    constexpr double highest = (double) std::numeric_limits<int32_t>::max();
    if (! (samples > lowest))
        return std::numeric_limits<int32_t>::min();
    if (! (samples < highest))
        return std::numeric_limits<int32_t>::max();
    return (int32_t) samples;
}

// The previous window's end, moved by whole pattern lengths next to `position`.
double lastWindowEndNear (const SEQPatternData& pattern, double position, int length) noexcept
{
    // An example: windowEnd 3.9, length 4, position 0.1 gives round(-0.95) = -1, so the end lands
    // at -0.1, just before the position in this window's frame.
    const double end = std::fmod (pattern.windowEnd, (double) length);
    return end + std::round ((position - end) / length) * length;
}
} // namespace

int collectWindow (SEQPatternData& pattern, double from, double to)
{
    return collectWindow (pattern, from, to, from);
}

int collectWindow (SEQPatternData& pattern, double from, double to, double emitFrom)
{
    const juce::SpinLock::ScopedLockType reading (pattern.lock);

    // A non-finite or huge bound yields no triggers and leaves the array as it was.
    if (! isUsablePosition (from) || ! isUsablePosition (to) || ! isUsablePosition (emitFrom))
        return 0;

    const int length = pattern.safeLength();
    const auto& amounts = pattern.humanizeAmounts;
    const double samplesPerBeat = pattern.samplesPerBeat;
    int count = 0;

    // The walk starts at the earlier of the two bounds, so events between emitFrom and from are
    // visited when emitFrom lies before from.
    const auto firstStep = (int64_t) std::floor (std::min (from, emitFrom));
    const auto lastStep = std::min ((int64_t) std::floor (to), firstStep + maxStepsPerWindow);

    for (auto i = firstStep; i <= lastStep; ++i)
    {
        // The double modulo keeps negative steps in range: i = -1 with length 4 gives (-1 + 4) % 4
        // = 3.
        const auto stepIndex = (size_t) (((i % length) + length) % length);

        for (auto* e = pattern.steps[stepIndex].first; e != nullptr; e = e->next)
        {
            const float v = shuffled (pattern, e->offset);
            // The number is drawn before the emission test, so the random stream advances the same
            // way whichever events are emitted, including those dropped by the 256 cap.
            const float r = bipolarRandom();

            // Emission is decided on the unshuffled time, exactly in double so
            // that an event near a wrap falls on the same side in both frames.
            const double p = (double) i + (double) e->offset;
            if (! (p >= emitFrom && p < to) || count >= maxTriggersPerWindow)
                continue;

            // A velocity of 127 with velocityFollow 1 gives a = 0, which means no jitter for the
            // loudest events.
            const float a = 1.0f - e->velocity / 127.0f * amounts.velocityFollow;
            // At most ±0.1 × timing × humanize beats: with timing 0.8, humanize 1 and r = 1 the
            // jitter is 0.08 beats.
            const float jitter = a * (r * amounts.timing * 0.1f) * pattern.humanize;
            const float onGrid = (float) i + v;
            // The round trip through float keeps the humanised time at single precision.
            const double humanised = (double) (float) ((double) onGrid + (double) jitter);

            auto& trigger = pattern.triggers[(size_t) count++];
            trigger.sound = e->sound;
            trigger.velocity = e->velocity;
            // Offsets count from `from`, not from emitFrom, so an event before `from` gets a
            // negative offset. At 22050 samples per beat, an event 0.01 beats early gives -220.5,
            // which truncates to -220.
            trigger.sampleOffset = truncatedSampleOffset ((humanised - from) * samplesPerBeat);
            trigger.pitch = e->pitch;
            trigger.duration = e->duration;
            trigger.gain = e->gain;
        }
    }
    return count;
}

int advanceWindowTo (SEQPatternData& pattern, double to, bool restart)
{
    // The length is read through readPlaybackSettings, which takes the lock for that copy.
    const int length = pattern.readPlaybackSettings().length;
    double from = pattern.position;
    double emitFrom = from;

    if (! restart && pattern.beatsPerSample > pattern.previousBeatsPerSample)
    {
        // The tempo rose: continue from where the last window ended, in this
        // window's frame, allowing the small slack before the moved start.
        const double lastEnd = lastWindowEndNear (pattern, pattern.position, length);
        // Emission starts at the last end, while sample offsets count from the slightly later
        // `from`. The max guards against rounding putting emitFrom after lastEnd.
        from = lastEnd + windowStartTolerance;
        emitFrom = std::max (from - windowStartTolerance, lastEnd);
    }

    pattern.previousBeatsPerSample = pattern.beatsPerSample;
    // The end is wrapped for the next block: with length 4, a `to` of 4.3 stores 0.3.
    pattern.position = std::fmod (to, (double) length);
    pattern.windowEnd = pattern.position;

    return collectWindow (pattern, from, to, emitFrom);
}

const SEQTrigger* advanceWindow (SEQPatternData& pattern, int numSamples, int& count, bool restart)
{
    // At 120 bpm and 44100 Hz, a 512-sample block spans 512 × 2 / 44100 ≈ 0.0232 beats.
    count = advanceWindowTo (pattern, pattern.position + numSamples * pattern.beatsPerSample, restart);
    return pattern.triggers.data();
}

// Events are counted in step order and then link order, stopping at the first one at or after the
// position. For example, events at 0.5 and 2.0 with position 1.0 give 1. When every event lies
// before the position, the result falls back to 0.
int currentEventIndex (SEQPatternData& pattern)
{
    const juce::SpinLock::ScopedLockType reading (pattern.lock);

    const int length = pattern.safeLength();
    const double position = pattern.position;
    int index = 0;

    for (int s = 0; s < length; ++s)
    {
        for (auto* e = pattern.steps[(size_t) s].first; e != nullptr; e = e->next)
        {
            if ((double) e->offset + s >= position)
                return index;
            ++index;
        }
    }
    return 0;
}
