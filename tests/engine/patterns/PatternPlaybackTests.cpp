/*
 * Tests pattern playback: the shared random source behind humanising, which events a beat window
 * emits and at which sample offset, shuffle and timing humanise, the trigger cap per window, the
 * current event index, and emission across consecutive windows with wraps and tempo changes.
 * SeededRandom resets the shared random state to the published seeds for one scope and restores it
 * afterwards, so sample offsets and draw counts can be checked exactly. playWindows feeds
 * successive windows to advanceWindowTo and counts triggers per event by their distinct gains.
 */
#include "engine/patterns/PatternPlayback.h"
#include "tests/engine/patterns/PatternTestSupport.h"
#include "engine/patterns/XorShift128.h"

#include <cmath>
#include <map>

using namespace patterntest;

namespace
{
// Starts the shared random state at the published seeds and puts it back afterwards.
class SeededRandom
{
public:
    // Saves the shared words before reseeding so the destructor can put them back and later tests
    // see an undisturbed state; instances are const locals, so their scope bounds the seeding.
    SeededRandom() : saved (randomState.getWords())
    {
        randomState.setWords ({ XorShift128::seedX, XorShift128::seedY, XorShift128::seedZ, XorShift128::seedW });
    }
    ~SeededRandom() { randomState.setWords (saved); }

    // True when the shared state has made exactly `draws` steps since seeding.
    static bool advancedBy (int draws)
    {
        // The reference is compared word by word with the shared state, so any extra or missing
        // draw makes them differ.
        XorShift128 reference;
        for (int i = 0; i < draws; ++i)
            reference.next();
        const auto a = reference.getWords(), b = randomState.getWords();
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

private:
    XorShift128::Words saved;
};

// Tests give events distinct gains to tell the resulting triggers apart.
void addEvent (SEQPatternData& pattern, int step, float offset, float gain = 0.5f, float velocity = 100.0f)
{
    auto values = valuesWithGain (gain);
    values.velocity = velocity;
    pattern.steps[(size_t) step].insertEvent (values, offset, pattern.lock);
}

// updatePlaybackRate must follow every tempo change so that beatsPerSample and samplesPerBeat
// match it.
void setTempo (SEQPatternData& pattern, float tempo)
{
    pattern.tempo = tempo;
    pattern.updatePlaybackRate();
}
} // namespace

TEST (PatternRandom, PublishedSeedsGiveThePublishedSequence)
{
    const SeededRandom seeded;
    // A separate generator, checked against fixed outputs without touching the shared state.
    XorShift128 fresh;
    EXPECT_EQ (fresh.next(), 3701687786u);
    EXPECT_EQ (fresh.next(), 458299110u);
    EXPECT_EQ (fresh.next(), 2500872618u);

    // bipolarRandom draws from the shared state, just set to the seeds, and advances it by exactly
    // one step.
    const float first = bipolarRandom();
    EXPECT_FLOAT_EQ (first, 0.2755712f);
    EXPECT_TRUE (SeededRandom::advancedBy (1));

    // Ten thousand further draws all stay within [-1, 1], bounds included.
    for (int i = 0; i < 10000; ++i)
    {
        const float r = bipolarRandom();
        ASSERT_GE (r, -1.0f);
        ASSERT_LE (r, 1.0f);
    }
}

TEST (PatternPlayback, WindowEmitsAndShufflesEvents)
{
    struct Case
    {
        const char* name;
        int length;
        int32_t shuffleMode;
        float shuffle;
        int step;
        float offset;
        double from, to;
        bool emitted;
        double time; // shuffled, in the window's frame
    };
    // Windows are half-open [from, to): an event at from is emitted, one at to or just before from
    // is not, and steps beyond the length never play. A window running past the length keeps its
    // own frame, so step 0 at offset 0.05 falls at 4.0f + 0.05f in [3.9, 4.1).
    const Case cases[] = {
        { "across the wrap", 4, shuffleSixteenths, 0.0f, 0, 0.05f, 3.9, 4.1, true, (double) (4.0f + 0.05f) },
        { "at the start", 4, shuffleSixteenths, 0.0f, 1, 0.5f, 1.5, 1.6, true, 1.5 },
        { "just before the start", 4, shuffleSixteenths, 0.0f, 1, 0.5f, 1.50005, 1.6, false, 0 },
        { "at the end", 4, shuffleSixteenths, 0.0f, 1, 0.5f, 1.4, 1.5, false, 0 },
        { "beyond the length", 2, shuffleSixteenths, 0.0f, 3, 0.5f, 0.0, 4.0, false, 0 },
        { "eighths: centre", 4, shuffleEighths, 1.0f, 0, 0.5f, 0.0, 1.0, true, 0.75 },
        { "eighths: upper edge", 4, shuffleEighths, 1.0f, 0, 0.5625f, 0.0, 1.0, true, 0.5625 },
        { "eighths: lower edge", 4, shuffleEighths, 1.0f, 0, 0.4375f, 0.0, 1.0, true, 0.4375 },
        { "eighths: half way", 4, shuffleEighths, 1.0f, 0, 0.53125f, 0.0, 1.0, true, 0.65625 },
        { "eighths: half amount", 4, shuffleEighths, 0.5f, 0, 0.5f, 0.0, 1.0, true, 0.625 },
        { "sixteenths: first", 4, shuffleSixteenths, 1.0f, 2, 0.25f, 2.0, 3.0, true, 2.375 },
        { "sixteenths: second", 4, shuffleSixteenths, 1.0f, 2, 0.75f, 2.0, 3.0, true, 2.875 },
        { "sixteenths: eighth stays", 4, shuffleSixteenths, 1.0f, 2, 0.5f, 2.0, 3.0, true, 2.5 },
        { "shuffle moves, emission does not", 4, shuffleEighths, 1.0f, 0, 0.5f, 0.0, 0.6, true, 0.75 },
        { "unknown mode: no shuffle", 4, 7, 1.0f, 0, 0.5f, 0.0, 1.0, true, 0.5 },
    };

    // Eighth shuffle moves the off-beat centre 0.5 by 0.25 beat, leaves 0.4375 and 0.5625
    // unshifted, moves 0.53125 by 0.125 and, at amount 0.5, 0.5 to 0.625; sixteenths move 0.25 and
    // 0.75 by 0.125 and leave 0.5. Emission uses the unshuffled time, so 0.5 in [0, 0.6) still
    // plays, at 0.75.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const SeededRandom seeded;
        SEQPatternData pattern;
        pattern.length = c.length;
        pattern.shuffleMode = c.shuffleMode;
        pattern.shuffle = c.shuffle;
        // Humanise is off, so any shift comes from shuffle alone.
        pattern.humanize = 0.0f;
        pattern.updatePlaybackRate();
        addEvent (pattern, c.step, c.offset, 0.625f);

        const int count = collectWindow (pattern, c.from, c.to);
        ASSERT_EQ (count, c.emitted ? 1 : 0);
        if (c.emitted)
        {
            // Truncated beat distance from the window start times samples per beat: (4.05 − 3.9) ×
            // 22050 gives 3307 at the default 120 bpm and 44100 Hz.
            EXPECT_EQ (pattern.triggers[0].sampleOffset, (int32_t) ((c.time - c.from) * pattern.samplesPerBeat));
            EXPECT_EQ (pattern.triggers[0].gain, 0.625f);
        }
    }
}

TEST (PatternPlayback, EveryVisitedEventDrawsOneNumber)
{
    const SeededRandom seeded;
    SEQPatternData pattern;
    pattern.updatePlaybackRate();
    addEvent (pattern, 0, 0.5f);
    addEvent (pattern, 1, 0.25f); // step 1 is visited because the window ends on it
    addEvent (pattern, 2, 0.25f);

    // Only the step-0 event lies in [0, 1), yet two draws are taken: one per visited event,
    // including the one at the window's end; step 2 is never reached.
    EXPECT_EQ (collectWindow (pattern, 0.0, 1.0), 1);
    EXPECT_TRUE (SeededRandom::advancedBy (2));
}

TEST (PatternPlayback, TimingHumanise)
{
    struct Case
    {
        float velocity, velocityFollow, humanize, timing;
        int32_t sampleOffset;
    };
    // First draw from the seeds: +0.2755712. 120 bpm at 44100 Hz: 22050 samples per beat.
    const Case cases[] = { { 100.0f, 0.0f, 1.0f, 1.0f, 22657 }, { 127.0f, 1.0f, 1.0f, 1.0f, 22050 }, { 100.0f, 0.0f, 0.0f, 1.0f, 22050 },
                           { 100.0f, 0.0f, 0.5f, 1.0f, 22353 }, { 63.5f, 1.0f, 1.0f, 0.8f, 22293 } };

    // The expected offsets match 22050 plus the truncated shift 0.2755712 × 0.1 beat × humanize ×
    // timing × 22050, scaled by 1 − velocityFollow × velocity / 127. Full amounts give 607.6, so
    // 22657; velocity 127 with full follow gives no shift; humanize 0.5 gives 303; velocity 63.5,
    // follow 1 and timing 0.8 give 243.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sampleOffset);
        const SeededRandom seeded;
        SEQPatternData pattern;
        pattern.updatePlaybackRate();
        ASSERT_EQ (pattern.samplesPerBeat, 22050.0);
        pattern.humanize = c.humanize;
        pattern.humanizeAmounts.timing = c.timing;
        pattern.humanizeAmounts.velocityFollow = c.velocityFollow;
        // Step 1 at offset 0 lies one beat into the window [0, 1.5), so its unshifted sample
        // offset is 22050.
        addEvent (pattern, 1, 0.0f, 0.5f, c.velocity);

        ASSERT_EQ (collectWindow (pattern, 0.0, 1.5), 1);
        EXPECT_EQ (pattern.triggers[0].sampleOffset, c.sampleOffset);
    }
}

TEST (PatternPlayback, AWindowYieldsAtMost256Triggers)
{
    const SeededRandom seeded;
    SEQPatternData pattern;
    pattern.updatePlaybackRate();
    // 300 events in one step exceed the cap, yet all 300 advance the random state: the cap limits
    // the triggers returned, not the draws.
    for (int i = 0; i < 300; ++i)
        addEvent (pattern, 0, (float) i / 300.0f);

    EXPECT_EQ (collectWindow (pattern, 0.0, 1.0), maxTriggersPerWindow);
    EXPECT_TRUE (SeededRandom::advancedBy (300));
}

TEST (PatternPlayback, CurrentEventIndex)
{
    SEQPatternData pattern;
    pattern.length = 2;
    addEvent (pattern, 0, 0.0f);
    addEvent (pattern, 0, 0.5f);
    addEvent (pattern, 1, 0.5f);
    addEvent (pattern, 2, 0.5f); // beyond the length: never counted

    // The index is that of the first event at or after the position, counting in step order only
    // within the length: 0.5 still points at the event there (1), 0.6 moves on to 2, and past the
    // last event at 1.5 it wraps to 0.
    const std::pair<double, int> cases[] = { { 0.0, 0 }, { 0.3, 1 }, { 0.5, 1 }, { 0.6, 2 }, { 1.5, 2 }, { 1.6, 0 } };
    for (const auto& [position, index] : cases)
    {
        pattern.position = position;
        EXPECT_EQ (currentEventIndex (pattern), index) << position;
    }
}

// Emissions per event (told apart by gain) while windows of the given beats
// and tempos run on from a window that ended at `start` at the first tempo.
std::map<float, int> playWindows (SEQPatternData& pattern, double start, std::initializer_list<std::pair<double, float>> windows)
{
    std::map<float, int> emitted;
    // The first tempo also becomes the previous rate, and position and windowEnd both sit at
    // start, as if a window had just ended there without a tempo change.
    setTempo (pattern, windows.begin()->second);
    pattern.previousBeatsPerSample = pattern.beatsPerSample;
    pattern.position = start;
    pattern.windowEnd = start;
    for (const auto& [beats, tempo] : windows)
    {
        setTempo (pattern, tempo);
        // Each window ends `beats` past the current position; the call wraps position, so the
        // target may lie beyond the length.
        const int count = advanceWindowTo (pattern, pattern.position + beats, false);
        for (int k = 0; k < count; ++k)
            ++emitted[pattern.triggers[(size_t) k].gain];
    }
    return emitted;
}

TEST (PatternPlayback, TempoRiseAfterAWrapKeepsTheEvents)
{
    SEQPatternData pattern;
    pattern.length = 4;
    addEvent (pattern, 0, 0.5f, 0.1f);
    addEvent (pattern, 1, 0.0f, 0.2f);

    // Crossing the end, then a faster tempo: the events after the wrap still play.
    auto emitted = playWindows (pattern, 3.9, { { 0.2, 120.0f }, { 0.5, 130.0f }, { 0.6, 140.0f } });
    // Windows run 3.9 to 4.1 across the wrap, then 0.1 to 0.6 and 0.6 to 1.2 at rising tempos; the
    // events at 0.5 and 1.0 each play once, and the position ends wrapped at 1.2.
    EXPECT_EQ (emitted[0.1f], 1);
    EXPECT_EQ (emitted[0.2f], 1);
    EXPECT_NEAR (pattern.position, 1.2, 1.0e-9);

    // A start position given beyond the length (a synced voice) continues from
    // the last end in its own frame instead of replaying the whole pattern.
    SEQPatternData synced;
    synced.length = 4;
    addEvent (synced, 0, 0.2f, 0.1f);
    addEvent (synced, 2, 0.0f, 0.2f);
    setTempo (synced, 120.0f);
    synced.previousBeatsPerSample = synced.beatsPerSample;
    synced.windowEnd = 0.1;
    synced.position = 4.1;
    setTempo (synced, 130.0f);
    // windowEnd 0.1 and position 4.1 name the same point in two frames; advancing to 4.3 plays
    // only the event at 0.2, not step 2's at 2.0, and leaves position at 0.3.
    ASSERT_EQ (advanceWindowTo (synced, 4.3, false), 1);
    EXPECT_EQ (synced.triggers[0].gain, 0.1f);
    EXPECT_NEAR (synced.position, 0.3, 1.0e-9);
}

TEST (PatternPlayback, ContiguousWindowsEmitOnce)
{
    struct Case
    {
        const char* name;
        float offset; // of the one event, in step 0 of a pattern of four steps
        double start, firstBeats;
        float secondTempo;
    };
    // Each case puts one event near the seam between two consecutive windows, the second at the
    // same or a higher tempo; exactly one emission shows that the event is neither dropped nor
    // played twice there.
    const Case cases[] = {
        { "event in the last 0.0001 beat of a window", 0.4999f, 0.0, 0.49995, 120.0f },
        { "event at a window's end", 0.5f, 0.0, 0.5, 120.0f },
        { "event at a window's end, tempo rises", 0.5f, 0.0, 0.5, 150.0f },
        { "event just past a window's end, tempo rises", 0.50005f, 0.0, 0.5, 150.0f },
        { "event in the last 0.0001 beat, tempo rises", 0.4999f, 0.0, 0.49995, 150.0f },
        // 4 + 0.1f rounds below the window's end in single precision, 0.1f itself lies above it.
        { "off-grid event at the wrap", 0.1f, 3.9, 0.2000000005, 120.0f },
        { "off-grid event at the wrap, tempo rises", 0.1f, 3.9, 0.2000000005, 150.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SEQPatternData pattern;
        addEvent (pattern, 0, c.offset, 0.3f);
        auto emitted = playWindows (pattern, c.start, { { c.firstBeats, 120.0f }, { 0.5, c.secondTempo } });
        EXPECT_EQ (emitted[0.3f], 1);
    }
}

TEST (PatternPlayback, EveryEventOncePerPass)
{
    struct Case
    {
        const char* name;
        int length;
        int32_t shuffleMode;
        float shuffle, humanize;
        bool tempoChanges;
    };
    const Case cases[] = {
        { "plain", 4, shuffleSixteenths, 0.0f, 0.0f, false },
        { "one step", 1, shuffleSixteenths, 0.0f, 0.0f, true },
        { "shuffle and humanise", 3, shuffleEighths, 1.0f, 1.0f, false },
        { "tempo changes", 4, shuffleSixteenths, 0.7f, 0.5f, true },
        { "sixteen steps, tempo changes", 16, shuffleSixteenths, 1.0f, 1.0f, true },
    };
    // A fixed seed keeps the random offsets, start, tempo changes and block sizes the same on
    // every run.
    juce::Random random (4711);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SEQPatternData pattern;
        pattern.length = c.length;
        pattern.shuffleMode = c.shuffleMode;
        pattern.shuffle = c.shuffle;
        pattern.humanize = c.humanize;

        // Off-grid and on-grid offsets, equal offsets, the ends of a step, and
        // events beyond the length that must stay silent.
        std::vector<std::pair<double, float>> events; // time in the pattern, gain as the event's name
        for (int s = 0; s < numPatternSteps; ++s)
        {
            for (float offset : { 0.0f, 0.25f, 0.25f, 0.5f, 0.1f, 0.7f, largestStepOffset, random.nextFloat() })
            {
                // Gains (n + 1)/1024 for the 128 events are exact in float and distinct, so they
                // serve as map keys.
                const float gain = (float) (events.size() + 1) / 1024.0f;
                addEvent (pattern, s, offset, gain);
                // Events beyond the length get time −1 and so expect no emission.
                events.push_back ({ s < c.length ? s + (double) offset : -1.0, gain });
            }
        }

        setTempo (pattern, 120.0f);
        pattern.position = random.nextDouble() * c.length;
        const double start = pattern.position;
        int count = 0;
        // A one-sample first window from the random start, its triggers counted with the rest;
        // position − start then covers it in travelled.
        advanceWindow (pattern, 1, count, true);
        std::map<float, int> emitted;
        for (int k = 0; k < count; ++k)
            ++emitted[pattern.triggers[(size_t) k].gain];

        // Play on until the pattern has wrapped `passes` times past the start.
        const int passes = 5;
        // travelled is the unwrapped distance, tracked outside the pattern because position wraps
        // at the length.
        double travelled = pattern.position - start;
        while (travelled < passes * c.length)
        {
            if (c.tempoChanges && random.nextInt (4) == 0)
                setTempo (pattern, 60.0f + 180.0f * random.nextFloat());
            // One block in five is 1 to 3 samples, the rest 1 to 2047, which puts many window
            // boundaries close to events.
            const int samples = random.nextInt (5) == 0 ? random.nextInt ({ 1, 4 }) : random.nextInt ({ 1, 2048 });
            const double before = pattern.position;
            const auto* triggers = advanceWindow (pattern, samples, count, false);
            for (int k = 0; k < count; ++k)
                ++emitted[triggers[k].gain];
            travelled += samples * pattern.beatsPerSample;
            // Each window must move position by exactly samples × beatsPerSample at the tempo in
            // force, modulo the length.
            ASSERT_NEAR (std::fmod (before + samples * pattern.beatsPerSample, (double) c.length), pattern.position, 1.0e-9);
        }

        // Every event of the span [start, start + travelled) once per time it passed.
        const double end = start + travelled;
        // An event at pattern time t is due at t, t + length, t + 2 × length and so on; each such
        // time in [start, end) adds one expected emission.
        for (const auto& [time, gain] : events)
        {
            int expected = 0;
            if (time >= 0.0)
                for (double t = time; t < end; t += c.length)
                    expected += t >= start ? 1 : 0;
            EXPECT_EQ (emitted[gain], expected) << "event at " << time;
        }
    }
}
