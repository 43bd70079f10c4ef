/*
 * Checks the binary form of a pattern. The blob is a 60-byte header of 15 little-endian 32-bit
 * words and floats, then one 32-byte record per saved event: step, offset, sound, velocity,
 * reserved, pitch, duration and gain at byte offsets 60 to 88 of the first record. Helpers build
 * blobs and patch single words so the tests can fix the exact layout and round trips. They also
 * cover how `deserializePattern` treats short, out-of-range or non-finite data, that it swaps
 * state only under `pattern.lock`, and that fuzzed input never leaves values outside the model's
 * ranges.
 */
#include "engine/patterns/PatternBlob.h"
#include "tests/engine/patterns/PatternTestSupport.h"

#include <cmath>
#include <cstring>
#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <thread>

using namespace patterntest;

namespace
{
// Copies the block's bytes so blobs can be compared with `==` and patched by offset.
std::vector<uint8_t> bytesOf (const juce::MemoryBlock& block)
{
    auto* data = static_cast<const uint8_t*> (block.getData());
    return { data, data + block.getSize() };
}

// Writes the low byte first, matching the little-endian words of the blob.
void putWord (std::vector<uint8_t>& bytes, size_t at, uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + (size_t) i] = (uint8_t) (word >> (8 * i));
}

void putFloat (std::vector<uint8_t>& bytes, size_t at, float value)
{
    // `memcpy` takes the float's bit pattern without breaking aliasing rules.
    uint32_t word;
    std::memcpy (&word, &value, 4);
    putWord (bytes, at, word);
}

// A blob of the default settings with one record: step 1, offset 0.5, sound 3.
std::vector<uint8_t> blobWithOneRecord()
{
    // The result is 92 bytes: the 60-byte header and one record whose step word sits at 60, offset
    // at 64, sound at 68, velocity at 72, reserved at 76, pitch at 80, duration at 84 and gain at
    // 88.
    SEQPatternData pattern;
    SEQEventValues values = valuesWithGain (0.5f, 3);
    pattern.steps[1].insertEvent (values, 0.5f, pattern.lock);
    return bytesOf (serializePattern (pattern));
}

// Counts entries in the owning `events` arrays, not the linked lists.
int eventCount (const SEQPatternData& pattern)
{
    int count = 0;
    for (const auto& step : pattern.steps)
        count += step.events.size();
    return count;
}

// A pattern with events in several steps, equal offsets and events beyond its length.
void fillPattern (SEQPatternData& pattern)
{
    // Every setting differs from its default, which the fallback test relies on to tell a read
    // field from a defaulted one.
    pattern.snap = false;
    pattern.editMode = editPitch;
    pattern.secondaryEditMode = editGain;
    pattern.instrument = instrumentCalabash;
    pattern.grid = grid28;
    pattern.moveMode = true;
    pattern.valueMode = false;
    pattern.length = 6;
    pattern.shuffleMode = shuffleEighths;
    pattern.humanizeAmounts = { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f };
    pattern.syncMode = syncTimeline;

    // 0.75 appears twice, giving equal offsets, and 0.99999994 is the largest float below 1.
    const float offsets[] = { 0.75f, 0.0f, 0.75f, 0.3333f, 0.99999994f };
    int n = 0;
    // Steps 6 and 15 lie at or beyond the length of 6, so their events are never saved.
    for (int s : { 0, 2, 5, 6, 15 })
    {
        for (float offset : offsets)
        {
            // The initialiser order is sound, velocity, reserved, pitch, duration, gain; counter n
            // makes each gain unique, from 0.00 to 0.24.
            SEQEventValues values { 7, 10.0f + (float) n, -1.0f * (float) n, 0.5f, 3.0f, (float) n / 100.0f };
            pattern.steps[(size_t) s].insertEvent (values, offset, pattern.lock);
            ++n;
        }
    }
    // Removing one of step 2's five events leaves 5 + 4 + 5 = 14 saved records, in steps 0, 2 and
    // 5.
    pattern.steps[2].removeEvent (1, pattern.lock);
}
} // namespace

TEST (PatternBlob, EmptyPatternIsTheDefaultHeader)
{
    const uint8_t expected[60] = {
        1,    0,    0,    0,    // snap
        0,    0,    0,    0,    // edit mode: velocity
        1,    0,    0,    0,    // secondary edit mode: duration
        0,    0,    0,    0,    // instrument: egg
        3,    0,    0,    0,    // grid "1/16"
        0,    1,    0,    0,    // move mode, value mode
        4,    0,    0,    0,    // length
        1,    0,    0,    0,    // shuffle mode: sixteenths
        0xCD, 0xCC, 0x4C, 0x3F, // timing 0.8
        0x9A, 0x99, 0x99, 0x3E, // velocity 0.3
        0xCD, 0xCC, 0x4C, 0x3E, // gain 0.2
        0,    0,    0,    0,    // pitch 0
        0xCD, 0xCC, 0xCC, 0x3D, // duration 0.1
        0,    0,    0,    0,    // velocity follow 0
        1,    0,    0,    0,    // sync mode: beat
    };

    SEQPatternData pattern;
    // A default pattern has no events, so its blob is exactly the header.
    EXPECT_EQ (bytesOf (serializePattern (pattern)), std::vector<uint8_t> (std::begin (expected), std::end (expected)));
}

TEST (PatternBlob, RecordLayout)
{
    SEQPatternData pattern;
    pattern.steps[2].insertEvent ({ 4, 100.0f, 7.0f, 1.25f, 0.5f, 0.75f }, 0.25f, pattern.lock);
    const auto bytes = bytesOf (serializePattern (pattern));

    // Each field is one little-endian word. For example, 0x3E800000 is 0.25 and 0x42C80000 is 100.
    const uint8_t expected[32] = { 2, 0, 0, 0,    0, 0, 0x80, 0x3E, // step 2, offset 0.25
                                   4, 0, 0, 0,    0, 0, 0xC8, 0x42, // sound 4, velocity 100
                                   0, 0, 0xE0, 0x40, 0, 0, 0xA0, 0x3F, // reserved 7, pitch 1.25
                                   0, 0, 0, 0x3F, 0, 0, 0x40, 0x3F }; // duration 0.5, gain 0.75
    // 92 bytes means one header and exactly one record.
    ASSERT_EQ (bytes.size(), 92u);
    EXPECT_EQ (std::vector<uint8_t> (bytes.begin() + 60, bytes.end()), std::vector<uint8_t> (std::begin (expected), std::end (expected)));
}

TEST (PatternBlob, RoundTripKeepsSettingsOrderAndIds)
{
    SEQPatternData original;
    fillPattern (original);
    const auto blob = serializePattern (original);
    EXPECT_EQ (blob.getSize(), 60u + 32u * 14u); // steps 0, 2 (one removed) and 5 below length 6

    SEQPatternData restored;
    // The stray event in step 9 checks that reading replaces the existing events instead of
    // merging with them.
    restored.steps[9].insertEvent (valuesWithGain (0.5f), 0.5f, restored.lock); // replaced by the blob
    ASSERT_TRUE (deserializePattern (restored, blob));
    // Re-serialising the restored pattern must give the same bytes, so reading loses nothing that
    // writing keeps.
    EXPECT_EQ (bytesOf (serializePattern (restored)), bytesOf (blob));

    for (int s = 0; s < numPatternSteps; ++s)
    {
        SCOPED_TRACE (s);
        const auto& before = original.steps[(size_t) s];
        const auto& after = restored.steps[(size_t) s];
        expectConsistent (after);
        if (s >= original.length)
        {
            EXPECT_TRUE (after.events.isEmpty()); // events beyond the length are not saved
            continue;
        }
        ASSERT_EQ (after.events.size(), before.events.size());
        for (int k = 0; k < after.events.size(); ++k)
        {
            // Reading renumbers ids from 0 in `events` order.
            EXPECT_EQ (after.events[k]->id, k);
            EXPECT_EQ (after.events[k]->gain, before.events[k]->gain);
        }
        std::vector<float> gainsBefore, gainsAfter;
        // The `first`/`next` list is walked separately so the playback order is checked as well as
        // the array order.
        for (auto* e = before.first; e != nullptr; e = e->next)
            gainsBefore.push_back (e->gain);
        for (auto* e = after.first; e != nullptr; e = e->next)
            gainsAfter.push_back (e->gain);
        EXPECT_EQ (gainsAfter, gainsBefore);
        // `nextId` equals the count, so the next insert gets a fresh id.
        EXPECT_EQ (after.nextId, after.events.size());
    }
}

TEST (PatternBlob, MalformedBlobs)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    using Edit = std::function<void (std::vector<uint8_t>&)>;

    struct Case
    {
        const char* name;
        Edit edit;
        bool accepted;
        int length;        // expected after reading
        int events;        // expected number of events in all steps
        int32_t sound;     // of the one event, when there is one
        float offset;      // of the one event, when there is one
    };

    // Each factory returns an edit that the case table applies to a fresh one-record blob.
    const auto resize = [] (size_t n) { return [n] (std::vector<uint8_t>& b) { b.resize (n); }; };
    const auto word = [] (size_t at, uint32_t w) { return [at, w] (std::vector<uint8_t>& b) { putWord (b, at, w); }; };
    const auto real = [] (size_t at, float f) { return [at, f] (std::vector<uint8_t>& b) { putFloat (b, at, f); }; };

    // Blobs shorter than the 60-byte header are rejected. Incomplete trailing records are ignored.
    // Records with a step out of range or at or beyond the length are dropped, as are records
    // whose velocity, gain or offset is not finite. A length is clamped to 1..16. Offsets are
    // clamped to [0, largestStepOffset]. An out-of-range sound becomes the instrument word plus
    // one: 1 for instrument 0, 6 for instrument 5.
    const Case cases[] = {
        { "intact", [] (std::vector<uint8_t>&) {}, true, 4, 1, 3, 0.5f },
        { "empty", resize (0), false, 0, 0, 0, 0 },
        { "header cut short", resize (59), false, 0, 0, 0, 0 },
        { "header only", resize (60), true, 4, 0, 0, 0 },
        { "partial record", resize (91), true, 4, 0, 0, 0 },
        { "record and a partial one", [] (std::vector<uint8_t>& b) { b.resize (92 + 20, 0xFF); }, true, 4, 1, 3, 0.5f },
        { "step -1", word (60, 0xFFFFFFFFu), true, 4, 0, 0, 0 },
        { "step 16", word (60, 16), true, 4, 0, 0, 0 },
        { "step at the length", word (60, 4), true, 4, 0, 0, 0 },
        { "length 0", word (24, 0), true, 1, 0, 0, 0 },
        { "length 17", word (24, 17), true, 16, 1, 3, 0.5f },
        { "length negative", word (24, 0x80000000u), true, 1, 0, 0, 0 },
        { "NaN velocity", real (72, nan), true, 4, 0, 0, 0 },
        { "infinite gain", real (88, -inf), true, 4, 0, 0, 0 },
        { "NaN offset", real (64, nan), true, 4, 0, 0, 0 },
        { "NaN reserved is carried", real (76, nan), true, 4, 1, 3, 0.5f },
        { "sound 0", word (68, 0), true, 4, 1, 1, 0.5f },
        { "sound 9", word (68, 9), true, 4, 1, 1, 0.5f },
        { "sound 9 follows the instrument", [] (std::vector<uint8_t>& b) { putWord (b, 68, 9); putWord (b, 12, 5); }, true, 4, 1, 6, 0.5f },
        { "negative offset", real (64, -0.25f), true, 4, 1, 3, 0.0f },
        { "offset 1", real (64, 1.0f), true, 4, 1, 3, largestStepOffset },
        { "huge offset", real (64, 1.0e30f), true, 4, 1, 3, largestStepOffset },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto bytes = blobWithOneRecord();
        c.edit (bytes);

        SEQPatternData pattern;
        // The length and the step-12 event act as markers: a rejected blob must leave both
        // untouched, and an accepted one must replace them.
        pattern.length = 7;
        pattern.steps[12].insertEvent (valuesWithGain (0.5f), 0.5f, pattern.lock);

        EXPECT_EQ (deserializePattern (pattern, bytes.data(), bytes.size()), c.accepted);
        if (! c.accepted)
        {
            EXPECT_EQ (pattern.length, 7); // unchanged
            EXPECT_EQ (eventCount (pattern), 1);
            continue;
        }
        EXPECT_EQ (pattern.length, c.length);
        ASSERT_EQ (eventCount (pattern), c.events);
        if (c.events == 1)
        {
            // The single surviving event, when there is one, is always the record from step 1.
            const auto* e = pattern.steps[1].first;
            ASSERT_NE (e, nullptr);
            EXPECT_EQ (e->sound, c.sound);
            EXPECT_EQ (e->offset, c.offset);
        }
    }
}

TEST (PatternBlob, OutOfRangeSettingsFallBackToDefaults)
{
    struct Case
    {
        size_t at;
        uint32_t value;
    };
    // The patched words sit at offsets 4, 8, 12, 16, 28 and 56, the six enumerated header fields,
    // each set just past its range.
    const Case cases[] = { { 4, 4 }, { 8, 0xFFFFFFFFu }, { 12, 8 }, { 16, 8 }, { 28, 2 }, { 56, 3 }, { 56, 0x80000000u } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.at);
        SEQPatternData source;
        fillPattern (source); // settings that differ from the defaults everywhere
        auto bytes = bytesOf (serializePattern (source));
        putWord (bytes, c.at, c.value);

        SEQPatternData pattern;
        ASSERT_TRUE (deserializePattern (pattern, bytes.data(), bytes.size()));
        const SEQPatternData defaults;
        const std::pair<size_t, std::pair<int32_t, int32_t>> fields[] = {
            { 4, { pattern.editMode, defaults.editMode } },         { 8, { pattern.secondaryEditMode, defaults.secondaryEditMode } },
            { 12, { pattern.instrument, defaults.instrument } },    { 16, { pattern.grid, defaults.grid } },
            { 28, { pattern.shuffleMode, defaults.shuffleMode } }, { 56, { pattern.syncMode, defaults.syncMode } },
        };
        for (const auto& [at, values] : fields)
        {
            if (at == c.at)
            {
                EXPECT_EQ (values.first, values.second);
            }
            else
            {
                // Only the patched field falls back; the other enumerated fields keep their
                // non-default values from `fillPattern`.
                EXPECT_NE (values.first, values.second) << at; // the other fields were read
            }
        }
    }

    // A humanise amount that is not a number takes its default.
    auto bytes = bytesOf (serializePattern (SEQPatternData()));
    // The timing amount is the float at offset 32.
    putFloat (bytes, 32, std::numeric_limits<float>::quiet_NaN());
    SEQPatternData pattern;
    pattern.humanizeAmounts.timing = 0.25f;
    ASSERT_TRUE (deserializePattern (pattern, bytes.data(), bytes.size()));
    // The fallback is the default 0.8, not the 0.25 the pattern held before.
    EXPECT_EQ (pattern.humanizeAmounts.timing, 0.8f);
}

TEST (PatternBlob, StoredValuesAreKeptInTheirRanges)
{
    // Finite values far outside the model's ranges, as a crafted state may hold them.
    struct Case
    {
        size_t at;
        float stored, read;
        std::function<float (const SEQPatternData&)> field;
    };
    const auto event = [] (float SEQEventValues::*member) {
        // Returns -999 when no event survives, so a dropped record fails the comparison instead of
        // reading null.
        return [member] (const SEQPatternData& p) { return p.steps[1].first != nullptr ? p.steps[1].first->*member : -999.0f; };
    };
    const auto amount = [] (float HumanizeAmounts::*member) {
        return [member] (const SEQPatternData& p) { return p.humanizeAmounts.*member; };
    };
    // Velocity is clamped to 1..127, pitch to 0.1..1.9999, duration to 0.2..8, gain and the
    // humanise amounts to 0..1. The reserved float is stored back unchanged.
    const Case cases[] = {
        { 72, -1.4e11f, 1.0f, event (&SEQEventValues::velocity) },   { 72, 300.0f, 127.0f, event (&SEQEventValues::velocity) },
        { 80, 0.0f, 0.1f, event (&SEQEventValues::pitch) },          { 80, 5.0f, 1.9999f, event (&SEQEventValues::pitch) },
        { 84, -3.0f, 0.2f, event (&SEQEventValues::duration) },      { 84, 1.0e20f, 8.0f, event (&SEQEventValues::duration) },
        { 88, -1.0f, 0.0f, event (&SEQEventValues::gain) },          { 88, 2.0f, 1.0f, event (&SEQEventValues::gain) },
        { 76, 3.0e38f, 3.0e38f, event (&SEQEventValues::reserved) }, // carried, never interpreted
        { 32, 3.0e38f, 1.0f, amount (&HumanizeAmounts::timing) },    { 36, -2.0f, 0.0f, amount (&HumanizeAmounts::velocity) },
        { 52, 1.5f, 1.0f, amount (&HumanizeAmounts::velocityFollow) },
    };
    for (const auto& c : cases)
    {
        auto bytes = blobWithOneRecord();
        putFloat (bytes, c.at, c.stored);
        SEQPatternData pattern;
        ASSERT_TRUE (deserializePattern (pattern, bytes.data(), bytes.size()));
        EXPECT_EQ (c.field (pattern), c.read) << c.at << " " << c.stored;
    }
}

TEST (PatternBlob, ReplacesEventsAndSettingsInOneStepUnderTheLock)
{
    SEQPatternData source;
    fillPattern (source);
    const auto blob = serializePattern (source);

    SEQPatternData pattern;
    pattern.steps[0].insertEvent (valuesWithGain (0.5f), 0.5f, pattern.lock);

    // While another thread holds the lock (as playback does for a window), the
    // reader waits with the whole new pattern ready: nothing changes before it gets the lock.
    std::atomic<bool> locked { false }, release { false };
    // Holds the lock the way playback does. While held, the pattern must still show its old length
    // of 4, instrument egg and single event.
    std::thread playback ([&] {
        const juce::SpinLock::ScopedLockType window (pattern.lock);
        locked = true;
        while (! release)
            std::this_thread::yield();
        EXPECT_EQ (pattern.length, 4);
        EXPECT_EQ (pattern.instrument, instrumentEgg);
        EXPECT_EQ (eventCount (pattern), 1);
    });
    // Starting the reader only after the lock is taken makes it contend for the lock.
    while (! locked)
        std::this_thread::yield();
    std::thread reader ([&] { EXPECT_TRUE (deserializePattern (pattern, blob)); });
    // Gives the reader time to reach the lock before the window is released.
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
    release = true;
    playback.join();
    reader.join();

    // Once both threads finish, the pattern matches the blob exactly, so the reader applied
    // everything after the lock was released.
    EXPECT_EQ (bytesOf (serializePattern (pattern)), bytesOf (blob));
    for (const auto& step : pattern.steps)
        expectConsistent (step);
}

TEST (PatternBlob, RecordsOfOneStepKeepRecordOrder)
{
    SEQPatternData source;
    source.steps[3].insertEvent (valuesWithGain (0.1f), 0.5f, source.lock);
    source.steps[3].insertEvent (valuesWithGain (0.2f), 0.5f, source.lock);
    source.steps[3].insertEvent (valuesWithGain (0.3f), 0.25f, source.lock);
    const auto blob = serializePattern (source);

    SEQPatternData pattern;
    ASSERT_TRUE (deserializePattern (pattern, blob));
    const auto& step = pattern.steps[3];
    // The owning array keeps record order, so ids 0, 1 and 2 follow the insertion order.
    EXPECT_EQ (ownedIds (step), (std::vector<int64_t> { 0, 1, 2 }));
    EXPECT_EQ (listIds (step), (std::vector<int64_t> { 2, 1, 0 })); // the second 0.5 comes first
    EXPECT_EQ (step.events[1]->gain, 0.2f);

    // Ids continue per step, from 3 in step 3 and from 0 in the untouched step 0.
    EXPECT_EQ (pattern.steps[3].insertEvent (valuesWithGain (0.4f), 0.9f, pattern.lock)->id, 3);
    EXPECT_EQ (pattern.steps[0].insertEvent (valuesWithGain (0.4f), 0.9f, pattern.lock)->id, 0);
}

TEST (PatternBlob, FuzzedBlobsAreReadSafely)
{
    // A fixed seed makes every fuzz round reproducible.
    juce::Random random (20261213);
    SEQPatternData source;
    fillPattern (source);
    const auto valid = bytesOf (serializePattern (source));

    for (int round = 0; round < 3000; ++round)
    {
        std::vector<uint8_t> bytes;
        // Half the rounds corrupt a valid blob by overwriting random bytes and then cutting or
        // padding it. The other half use pure random bytes, up to 299 of them.
        if (random.nextBool())
        {
            bytes = valid;
            // `--flips >= 0` runs the body exactly `flips` times.
            for (int flips = random.nextInt ({ 1, 12 }); --flips >= 0;)
                bytes[(size_t) random.nextInt ((int) bytes.size())] = (uint8_t) random.nextInt (256);
            bytes.resize ((size_t) random.nextInt ({ 0, (int) bytes.size() + 40 }), (uint8_t) random.nextInt (256));
        }
        else
        {
            bytes.resize ((size_t) random.nextInt (300));
            for (auto& b : bytes)
                b = (uint8_t) random.nextInt (256);
        }

        SEQPatternData pattern;
        const bool accepted = deserializePattern (pattern, bytes.data(), bytes.size());
        // Acceptance depends only on the size: any input of at least 60 bytes is read, whatever it
        // holds.
        ASSERT_EQ (accepted, bytes.size() >= 60);

        // Even a rejected read leaves the default length, so the range check holds on every path.
        ASSERT_GE (pattern.length, 1);
        ASSERT_LE (pattern.length, 16);
        for (int s = 0; s < numPatternSteps; ++s)
        {
            const auto& step = pattern.steps[(size_t) s];
            if (s >= pattern.length)
            {
                ASSERT_TRUE (step.events.isEmpty());
            }
            for (auto* e : step.events)
            {
                ASSERT_GE (e->offset, 0.0f);
                ASSERT_LT (e->offset, 1.0f);
                ASSERT_GE (e->sound, 1);
                ASSERT_LE (e->sound, 8);
                ASSERT_TRUE (e->velocity >= 1.0f && e->velocity <= 127.0f);
                ASSERT_TRUE (e->pitch >= 0.1f && e->pitch <= 1.9999f);
                ASSERT_TRUE (e->duration >= 0.2f && e->duration <= 8.0f);
                ASSERT_TRUE (e->gain >= 0.0f && e->gain <= 1.0f);
            }
        }

        // Anything accepted must re-serialise into a blob that reads back and writes out to the
        // same bytes.
        if (accepted)
        {
            const auto again = serializePattern (pattern);
            SEQPatternData copy;
            ASSERT_TRUE (deserializePattern (copy, again));
            ASSERT_EQ (bytesOf (serializePattern (copy)), bytesOf (again));
        }
    }
}
