/*
 * Tests the sample player at the level of single frames. Per-note sample lists are checked for
 * picking by round-robin mode, capping and velocity range. The tests then trace how a voice's
 * position, delay, pan, gain, reverb send and level curve shape what it writes into bus 0 and the
 * send buffers. They show that rendering in pieces matches one long block and that the eight-lane
 * level curve equals the four-lane one bit for bit. Voice takeover and stopping must keep the
 * linked list of active voices consistent, and FadeEnvelope's linear ramp and squared gain are
 * checked separately.
 */
#include "engine/voices/FadeEnvelope.h"
#include "engine/voices/MVSampler.h"
#include "engine/voices/WideLevelCurve.h"
#include "engine/dsp/Vec4.h"
#include "tests/engine/samples/PackedSampleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>

namespace
{
using namespace PackedSampleFixture;

// A sampler at 44100 Hz whose note 1 plays with pitch 1 and a flat level curve (exponent 0).
struct FlatSampler
{
    FlatSampler()
    {
        // Exponent 0 holds the level curve at 1 and gain 1 adds no scaling, so the output is the
        // interpolated sample alone.
        sampler.notePitch[1] = 1.0f;
        sampler.noteExponent[1] = 0.0f;
        sampler.noteGain[1] = 1.0f;
    }

    MVSample* add (const std::vector<uint8_t>& entry, int peakFrame = 0)
    {
        auto* sample = sampler.addSample (entry.data(), (uint32_t) entry.size());
        sample->peakFrame = peakFrame;
        return sample;
    }

    // Renders n frames and returns bus 0's left channel.
    std::vector<float> renderLeft (int n)
    {
        sampler.render (n);
        std::vector<float> left;
        for (int i = 0; i < n; ++i)
            left.push_back (sampler.bus (0)[2 * i]);
        return left;
    }

    MVSampler sampler;
};

std::vector<int> activeList (const MVSampler& sampler)
{
    std::vector<int> indices;
    // The walk stops once 65 entries are collected, so a cycle in the next pointers ends the loop
    // and fails the size checks of 64.
    for (auto* voice = sampler.firstActiveVoice(); voice != nullptr && indices.size() <= 64; voice = voice->next)
        for (int i = 0; i < MVSampler::numVoices; ++i)
            if (&sampler.voice (i) == voice)
                indices.push_back (i);
    return indices;
}
} // namespace

TEST (MVSampler, PicksByRoundRobinMode)
{
    MVSample a, b, c;
    struct Case
    {
        RoundRobinMode mode;
        std::vector<MVSample*> samples;
        std::vector<MVSample*> expected;
    };
    const Case cases[] = {
        { RoundRobinMode::Cycle, { &a, &b, &c }, { &a, &b, &c, &a, &b } },
        { RoundRobinMode::Next, { &a, &b, &c }, { &b, &c, &a, &b } },
        { RoundRobinMode::Random, { &a, &b }, { nullptr, nullptr, nullptr, nullptr } }, // checked below: alternates
    };
    for (const auto& c : cases)
    {
        MVSamplerNote note;
        note.mode = static_cast<int32_t> (c.mode);
        for (auto* sample : c.samples)
            ASSERT_TRUE (note.addSample (64, sample));

        MVSample* previous = nullptr;
        for (size_t i = 0; i < c.expected.size(); ++i)
        {
            auto* picked = note.pick (64);
            if (c.mode == RoundRobinMode::Random)
                EXPECT_NE (picked, previous) << "random never repeats the last choice";
            else
                EXPECT_EQ (picked, c.expected[i]) << static_cast<int> (c.mode) << " pick " << i;
            previous = picked;
        }
        // Velocities 0 and 128 fall outside the note's table and give no sample.
        EXPECT_EQ (note.pick (0), nullptr);
        EXPECT_EQ (note.pick (128), nullptr);
    }

    // The cycle counter is shared by all velocities of the note.
    MVSamplerNote note;
    note.mode = static_cast<int32_t> (RoundRobinMode::Cycle);
    for (auto* sample : { &a, &b, &c })
        note.addSample (100, sample);
    note.addSample (20, &a);
    note.addSample (20, &b);
    note.pick (100);
    note.pick (100);
    // Two picks at velocity 100 left the counter at 2. On a list of two it restarts at 0, giving a
    // and leaving 1, so velocity 100 then gets b.
    EXPECT_EQ (note.pick (20), &a) << "counter 2 is past a list of two: restart at 0";
    EXPECT_EQ (note.pick (100), &b);
}

TEST (MVSampler, KeepsAtMostFortySamplesPerVelocity)
{
    MVSamplerNote note;
    MVSample sample;
    for (int i = 0; i < MVSamplerNote::maxSamplesPerVelocity; ++i)
        EXPECT_TRUE (note.addSample (5, &sample));
    // The list is full, and velocities -1 and 128 are refused, so the count stays at the maximum.
    EXPECT_FALSE (note.addSample (5, &sample));
    EXPECT_FALSE (note.addSample (-1, &sample));
    EXPECT_FALSE (note.addSample (128, &sample));
    EXPECT_EQ (note.count (5), MVSamplerNote::maxSamplesPerVelocity);
}

TEST (MVSampler, StereoFrameThroughPanGainAndSend)
{
    // The first output frame is source frame 0; exponent 0 keeps the level curve at 1.
    const int a = 12000, b = -7000;
    const auto entry = makeEntry ({ a, b, 0, 0, 0, 0, 0, 0, 0, 0 }, 2);
    MVSampler sampler;
    auto* sample = sampler.addSample (entry.data(), (uint32_t) entry.size());
    sampler.noteExponent[3] = 0.0f;
    sampler.panGains = { 1.0f, 0.4f };
    sampler.noteGain[3] = 0.7f;
    sampler.reverbSend = 0.2f;
    // This starts note 3 with delay 0, so the first output frame is source frame 0, unscaled by
    // the level curve.
    sampler.startVoice (3, 100, 0, sample);
    sampler.reverbSend = 0.9f; // read only when a voice starts

    sampler.render (1);
    // Left is the left sample × left pan 1.0 × note gain 0.7, and right is the right sample × 0.4
    // × 0.7. The sends scale these by 0.2, giving 0.7 × 0.4 × 0.2 = 0.056 for the right channel.
    const float left = level16 (a) * 1.0f * 0.7f;
    const float right = level16 (b) * 0.4f * 0.7f;
    EXPECT_EQ (sampler.bus (0)[0], left);
    EXPECT_EQ (sampler.bus (0)[1], right);
    EXPECT_EQ (sampler.sendBuffer (0)[0], left * 0.2f);
    EXPECT_EQ (sampler.sendBuffer (1)[0], right * 0.2f);
    // Only send buffers 0 and 1 take the two channels. Buffer 2 stays silent.
    EXPECT_EQ (sampler.sendBuffer (2)[0], 0.0f);
    EXPECT_FLOAT_EQ (sampler.bus (0)[0], 0.7f * level16 (a));
    EXPECT_FLOAT_EQ (sampler.sendBuffer (1)[0], 0.056f * level16 (b));
}

TEST (MVSampler, DelayWaitsOrSkipsFrames)
{
    // Output frame k interpolates between source frames k and k + 1 of the start.
    const auto entry = makeMonoEntry (400, [] (int f) { return 1000 + f; });
    struct Case
    {
        int delay;
        int silentFrames;
        int firstFrame; // the source frame of the first sounding output
    };
    // A positive delay gives that many silent frames. A negative one skips source frames, so -100
    // starts at frame 100.
    for (const auto& c : { Case { 0, 0, 0 }, Case { 3, 3, 0 }, Case { -100, 0, 100 }, Case { -1, 0, 1 } })
    {
        FlatSampler flat;
        auto* sample = flat.add (entry);
        flat.sampler.startVoice (1, 100, c.delay, sample);
        const auto left = flat.renderLeft (c.silentFrames + 2);
        for (int i = 0; i < c.silentFrames; ++i)
            EXPECT_EQ (left[(size_t) i], 0.0f) << c.delay;
        EXPECT_EQ (left[(size_t) c.silentFrames], level16 (1000 + c.firstFrame)) << c.delay;
        EXPECT_EQ (left[(size_t) c.silentFrames + 1], level16 (1001 + c.firstFrame)) << c.delay;
    }
}

TEST (MVSampler, LevelCurvePeaksAtThePeakFrame)
{
    const auto entry = makeMonoEntry (100, [] (int) { return 32767; });
    FlatSampler flat;
    auto* sample = flat.add (entry, 20);
    flat.sampler.noteExponent[1] = 2.0f;
    flat.sampler.startVoice (1, 100, 0, sample);
    const auto left = flat.renderLeft (100);
    // Peak 20 of 100 frames with exponent 2. Output frame 9 stands at position 10, giving (10/20)²
    // = 0.25. Frame 59 stands at 60, giving (1 − 40/80)² = 0.25 on the falling side.
    EXPECT_FLOAT_EQ (left[9], std::pow (10.0f / 20.0f, 2.0f));
    EXPECT_FLOAT_EQ (left[19], 1.0f);
    EXPECT_FLOAT_EQ (left[59], std::pow (1.0f - 40.0f / 80.0f, 2.0f));
}

TEST (MVSampler, BlocksOfAnyLengthSoundAsOneLongBlock)
{
    // Voices are rendered in runs: starts, delays, pitches, level curves and ends that
    // fall anywhere in them give the same frames as one block does.
    juce::Random random (11);
    std::vector<int> mono, stereo;
    for (int f = 0; f < 3000; ++f)
        mono.push_back (random.nextInt (60001) - 30000);
    for (int f = 0; f < 2 * 1700; ++f)
        stereo.push_back (random.nextInt (60001) - 30000);
    const auto monoEntry = makeEntry (mono, 1);
    const auto stereoEntry = makeEntry (stereo, 2);

    auto start = [&] (MVSampler& sampler)
    {
        auto* a = sampler.addSample (monoEntry.data(), (uint32_t) monoEntry.size());
        auto* b = sampler.addSample (stereoEntry.data(), (uint32_t) stereoEntry.size());
        a->peakFrame = 700;
        b->peakFrame = 90;
        sampler.sampleRate = 48000.0f;
        sampler.panGains = { 0.8f, 0.6f };
        sampler.reverbSend = 0.3f;
        // Delays range from 5 to 1234 frames and down to -900, and pitches from 0.5 to nearly 2.
        // The runs therefore start, change and end at scattered frames, and all voices finish
        // within 6000 frames.
        const struct { MVSample* sample; float pitch, exponent; int delay; } starts[] = {
            { a, 1.0f, 2.5f, 0 }, { b, 1.37f, 0.7f, 5 }, { a, 0.5f, 8.0f, -900 }, { b, 1.9999f, 1.0f, 400 }, { a, 0.83f, 0.0f, 1234 },
        };
        for (const auto& s : starts)
        {
            sampler.notePitch[2] = s.pitch;
            sampler.noteExponent[2] = s.exponent;
            sampler.startVoice (2, 100, s.delay, s.sample);
        }
    };

    MVSampler whole, pieces;
    start (whole);
    start (pieces);
    constexpr int length = 6000;
    whole.render (length);
    std::vector<float> expected (whole.bus (0), whole.bus (0) + 2 * length);
    std::vector<float> expectedSend (whole.sendBuffer (1), whole.sendBuffer (1) + length);

    for (int at = 0; at < length;)
    {
        // Pieces of 1 to 700 frames cut across voice starts and ends. ASSERT_EQ requires
        // bit-identical frames, not merely close ones.
        const int n = std::min (length - at, 1 + random.nextInt (700));
        pieces.render (n);
        for (int i = 0; i < n; ++i)
        {
            ASSERT_EQ (pieces.bus (0)[2 * i], expected[(size_t) (2 * (at + i))]) << at + i;
            ASSERT_EQ (pieces.bus (0)[2 * i + 1], expected[(size_t) (2 * (at + i) + 1)]) << at + i;
            ASSERT_EQ (pieces.sendBuffer (1)[i], expectedSend[(size_t) (at + i)]) << at + i;
        }
        at += n;
    }
    EXPECT_EQ (pieces.firstActiveVoice(), nullptr);
    // A nonzero frame shows that the match is not just two silent outputs.
    EXPECT_NE (expected[2 * 1000], 0.0f);
}

TEST (MVSampler, PositionsAreTheRunningSumOfSteps)
{
    // Each output frame stands at the double sum of the steps so far, narrowed to a
    // float, and interpolates from the frame before it (silence before a skipped
    // start, frame 0 again past the end); slow, fast and tiny steps alike, to the end.
    auto value = [] (int f) { return (f * 7919) % 60001 - 30000; };
    const auto entry = makeMonoEntry (5000, value);
    constexpr int skipped = 3;
    auto heard = [&] (int f) { return f < skipped ? 0.0f : level16 (value (f % 5000)); };

    for (const float pitch : { 1.0f, 0.1f, 0.733f, 1.9999f, 0.0013f, 3.7f, 40.3f })
    {
        FlatSampler flat;
        auto* sample = flat.add (entry);
        flat.sampler.sampleRate = 48000.0f;
        flat.sampler.notePitch[1] = pitch;
        flat.sampler.startVoice (1, 100, -skipped, sample);
        // Source frames advance at 44100 per second against the 48000 Hz output, so pitch 1 moves
        // 0.91875 frames per output frame.
        const float rate = 44100.0f / 48000.0f * pitch;

        const int length = 6000;
        const auto left = flat.renderLeft (length);
        // With pitch 1 the first frame lands at 3.91875, so it is 0.08125 × silence + 0.91875 ×
        // frame 3. Summing in double and then narrowing matches the sampler exactly.
        double position = skipped;
        for (int k = 0; k < length; ++k)
        {
            float want = 0.0f;
            // Once the position reaches 4998 the voice has ended, and later frames must be silent.
            if (position < 4998.0)
            {
                position += (double) rate;
                const auto narrow = (float) position;
                const auto whole = std::floor (narrow);
                const auto frac = narrow - whole;
                want = (1.0f - frac) * heard ((int) whole - 1) + frac * heard ((int) whole);
            }
            ASSERT_EQ (left[(size_t) k], want) << "pitch " << pitch << " frame " << k;
        }
    }
}

TEST (MVSampler, EightLaneLevelCurveGivesTheFourLaneValues)
{
    if (! WideLevelCurve::isAvailable())
        GTEST_SKIP() << "no AVX2 here";

    juce::Random random (5);
    const struct
    {
        float peak, frames;
    } shapes[] = { { 700.0f, 3000.0f }, { 0.0f, 50.0f }, { 40.0f, 40.0f }, { 1.0f, 1.0e7f } };
    for (const auto& shape : shapes)
        for (const float exponent : { 0.2f, 1.0f, 2.5f, 8.0f, 63.9f, 1.0e-7f })
        {
            // Positions before, at and after the peak, past the end and below zero.
            alignas (16) float positions[64];
            for (int k = 0; k < 64; ++k)
                positions[k] = k < 4 ? (float) k - 1.0f : (float) (random.nextDouble() * 1.2 * (double) shape.frames);
            positions[9] = shape.peak;
            positions[10] = shape.frames;

            const float rising = 1.0f / shape.peak, falling = 1.0f / (shape.frames - shape.peak);
            float wide[64];
            WideLevelCurve::compute (positions, wide, 64, shape.peak, rising, falling, exponent);
            for (int k = 0; k < 64; k += 4)
            {
                const Vec4 p = loadVec4 (positions + k);
                const Vec4 d = p - splat (shape.peak);
                // Before the peak the level base is p × rising, and from the peak on it is 1 − (p
                // − peak) × falling.
                const Vec4 s = select (less (d, splat (0.0f)), p * splat (rising), splat (1.0f) - d * splat (falling));
                const Vec4 level = exp4 (splat (exponent) * log4 (s));
                for (int j = 0; j < 4; ++j)
                {
                    const float sj = lane (s, j);
                    // exp(log) is only compared where the base is a positive finite number. Zero,
                    // negative, infinite or NaN bases are compared with std::pow, and any NaN
                    // matches any NaN.
                    const float want = sj > 0.0f && sj <= std::numeric_limits<float>::max() ? lane (level, j) : std::pow (sj, exponent);
                    const float got = wide[k + j];
                    ASSERT_TRUE (std::memcmp (&got, &want, sizeof (float)) == 0 || (std::isnan (got) && std::isnan (want)))
                        << "peak " << shape.peak << " exponent " << exponent << " position " << positions[k + j] << ": " << got
                        << " instead of " << want;
                }
            }
        }
}

TEST (MVSampler, VoicePlaysUntilTwoFramesBeforeTheEnd)
{
    const auto entry = makeMonoEntry (10, [] (int) { return 1000; });
    FlatSampler flat;
    flat.sampler.startVoice (1, 100, 0, flat.add (entry));
    const auto left = flat.renderLeft (12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (left[(size_t) i] != 0.0f, i < 8) << i;
    EXPECT_EQ (flat.sampler.firstActiveVoice(), nullptr);
}

TEST (MVSampler, TakeoverKeepsTheActiveListConsistent)
{
    const auto entry = makeMonoEntry (50000, [] (int) { return 100; });
    FlatSampler flat;
    auto* sample = flat.add (entry);
    for (int i = 0; i < MVSampler::numVoices; ++i)
        flat.sampler.startVoice (1, 100, 0, sample);

    // The search starts at voice 0; all are busy, so voice 63 (looked at last) is taken over.
    flat.sampler.startVoice (1, 100, 0, sample);
    auto list = activeList (flat.sampler);
    ASSERT_EQ (list.size(), 64u);
    EXPECT_EQ (list.back(), 63);
    EXPECT_EQ (std::set<int> (list.begin(), list.end()).size(), 64u);

    flat.sampler.startVoice (1, 100, 0, sample); // the search now starts at voice 0 again: takes 63
    // Rendering after a second takeover must leave all 64 voices listed once each.
    flat.sampler.render (16);
    list = activeList (flat.sampler);
    EXPECT_EQ (list.size(), 64u);
    EXPECT_EQ (std::set<int> (list.begin(), list.end()).size(), 64u);

    flat.sampler.silenceAllVoices();
    EXPECT_EQ (flat.sampler.firstActiveVoice(), nullptr);
    for (int i = 0; i < MVSampler::numVoices; ++i)
        EXPECT_FALSE (flat.sampler.voice (i).active);
}

TEST (MVSampler, PrepareAndStopRequestsSilenceEveryVoice)
{
    const auto entry = makeMonoEntry (50000, [] (int) { return 100; });
    // Way 0 uses prepare, and way 1 posts a stop request that serveStopRequest carries out. Both
    // must clear every voice and still allow new starts.
    for (int way = 0; way < 2; ++way)
    {
        FlatSampler flat;
        auto* sample = flat.add (entry);
        for (int i = 0; i < 5; ++i)
            flat.sampler.startVoice (1, 100, 0, sample);
        if (way == 0)
            flat.sampler.prepare (48000.0f);
        else
        {
            flat.sampler.stopAllVoices();
            flat.sampler.serveStopRequest();
        }
        EXPECT_EQ (flat.sampler.firstActiveVoice(), nullptr);
        for (int i = 0; i < MVSampler::numVoices; ++i)
            EXPECT_FALSE (flat.sampler.voice (i).active);
        // Voices start again afterwards.
        flat.sampler.startVoice (1, 100, 0, sample);
        EXPECT_EQ (activeList (flat.sampler).size(), 1u);
    }
}

TEST (MVSampler, IgnoresNotesOutsideItsTablesAndOverlongRenders)
{
    FlatSampler flat;
    flat.sampler.startVoice (-1, 100, 0, nullptr);
    flat.sampler.startVoice (128, 100, 0, nullptr);
    flat.sampler.noteOn (5, 100, 0); // no sample at that note
    EXPECT_EQ (flat.sampler.firstActiveVoice(), nullptr);
    EXPECT_EQ (flat.sampler.addSample (nullptr, 0), nullptr);
    // No value is checked here. The test only has to finish without reading or writing past the
    // buffers.
    flat.sampler.render (MVSampler::maxRenderFrames + 100); // clamped, not past the buffers
}

TEST (FadeEnvelope, RampsLinearlyAndSoundsSquared)
{
    struct Case
    {
        double attack, release;
        int attackSteps;  // steps to reach level 1
        int releaseSteps; // steps until idle after the release starts
    };
    // Attack steps are time × rate: 0.01 × 44100 = 441 and 0.001 × 44100 = 44.1, which becomes 45.
    // Release needs one step more to report idle (2205 becomes 2206), and zero times take a single
    // step.
    for (const auto& c : { Case { 0.01, 0.05, 441, 2206 }, Case { 0.0, 0.0, 1, 1 }, Case { 0.001, 0.01, 45, 442 } })
    {
        FadeEnvelope envelope;
        envelope.attackTime = c.attack;
        envelope.releaseTime = c.release;
        envelope.sampleRate = 44100.0;
        envelope.state = FadeEnvelope::attack;

        int steps = 0;
        FadeEnvelope::Step step {};
        do
        {
            step = envelope.nextLevel();
            ++steps;
            EXPECT_FLOAT_EQ (step.gain, (float) (envelope.level * envelope.level));
        } while (envelope.level < 1.0 && steps < 100000);
        EXPECT_NEAR (steps, c.attackSteps, 1) << c.attack;
        EXPECT_FALSE (step.idle);

        envelope.state = FadeEnvelope::release;
        steps = 0;
        do
        {
            step = envelope.nextLevel();
            ++steps;
        } while (! step.idle && steps < 100000);
        EXPECT_NEAR (steps, c.releaseSteps, 1) << c.release;
        EXPECT_EQ (step.gain, 0.0f);
        EXPECT_EQ (envelope.state, FadeEnvelope::idle);
    }

    FadeEnvelope envelope;
    envelope.attackTime = 0.01;
    envelope.state = FadeEnvelope::attack;
    // sampleRate is left unset here, yet the first step's gain is (1/441)², the value for a 0.01 s
    // attack at 44100 Hz.
    EXPECT_FLOAT_EQ (envelope.nextLevel().gain, (float) std::pow (1.0 / 441.0, 2.0));
}
