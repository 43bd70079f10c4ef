/*
 * Tests the pattern model: per-step event lists under insert, remove and move, moves between
 * steps, rejected moves, how a beat position maps to a step and an offset below one, copies and
 * edits by id, sound changes across all steps, and constructor defaults. Each test builds a fresh
 * SEQPatternData and changes it only through its own methods, passing pattern.lock where they take
 * it. Results are checked with the shared helpers listIds, ownedIds and expectConsistent.
 * Table-driven cases run under SCOPED_TRACE, so a failure names its case.
 */
#include "tests/engine/patterns/PatternTestSupport.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace patterntest;

namespace
{
enum class Op
{
    insert, // at `value` offset
    remove, // id `value`, expecting `expectTrue`
    move    // id `value2` of step 1 to x = `value`
};

// Aggregate-initialised in the tables: { op, value } for an insert, { op, value, id } for a remove
// or move, and a fourth element only when a removal is expected to fail.
struct StepOp
{
    Op op;
    double value;
    int64_t id = 0;
    bool expectTrue = true;
};

// listOrder and eventsOrder are the ids expected from listIds and ownedIds after every op of the
// case has run.
struct StepCase
{
    const char* name;
    std::vector<StepOp> ops;
    std::vector<int64_t> listOrder;
    std::vector<int64_t> eventsOrder;
};

// Ids are not reused: in "removal keeps ids" the insert after removing id 1 gets id 3. The list
// sorts by offset with the newest first among equals, so inserts at 0.5, 0.25 and 0.5 give 1, 2,
// 0. The owned order keeps insertion order, and a moved event is re-added at its end with a fresh
// id.
const StepCase stepCases[] = {
    { "equal offsets: newest first", { { Op::insert, 0.5 }, { Op::insert, 0.25 }, { Op::insert, 0.5 } }, { 1, 2, 0 }, { 0, 1, 2 } },
    { "removal keeps ids",
      { { Op::insert, 0.1 }, { Op::insert, 0.2 }, { Op::insert, 0.3 }, { Op::remove, 0, 1 }, { Op::insert, 0.15 } },
      { 0, 3, 2 },
      { 0, 2, 3 } },
    { "unknown id", { { Op::insert, 0.1 }, { Op::remove, 0, 7, false } }, { 0 }, { 0 } },
    { "remove only event", { { Op::insert, 0.1 }, { Op::remove, 0, 0 } }, {}, {} },
    { "remove first of two", { { Op::insert, 0.1 }, { Op::insert, 0.2 }, { Op::remove, 0, 0 } }, { 1 }, { 1 } },
    { "remove last of three", { { Op::insert, 0.1 }, { Op::insert, 0.2 }, { Op::insert, 0.3 }, { Op::remove, 0, 2 } }, { 0, 1 }, { 0, 1 } },
    { "move within the step gets a new id and goes last",
      { { Op::insert, 0.1 }, { Op::insert, 0.2 }, { Op::insert, 0.3 }, { Op::move, 1.05, 2 } },
      { 3, 0, 1 },
      { 0, 1, 3 } },
    { "move to an equal offset goes first among equals",
      { { Op::insert, 0.5 }, { Op::insert, 0.25 }, { Op::move, 1.5, 1 } },
      { 2, 0 },
      { 0, 2 } },
};
} // namespace

TEST (SEQStep, InsertRemoveMoveKeepOrderAndIds)
{
    for (const auto& c : stepCases)
    {
        SCOPED_TRACE (c.name);
        SEQPatternData pattern;
        // Step 1 is used so that a move to x in [1, 2) stays in the same step: x = 1.05 lands at
        // offset 0.05.
        auto& step = pattern.steps[1];

        for (const auto& op : c.ops)
        {
            switch (op.op)
            {
                case Op::insert:
                    step.insertEvent (valuesWithGain (0.5f), (float) op.value, pattern.lock);
                    break;
                case Op::remove:
                    EXPECT_EQ (step.removeEvent (op.id, pattern.lock), op.expectTrue);
                    break;
                case Op::move:
                {
                    // moveEvent takes a pointer, so the event is looked up by id among the owned
                    // events; a missing id ends the whole test through ASSERT_NE.
                    SEQEvent* event = nullptr;
                    for (auto* e : step.events)
                        if (e->id == op.id)
                            event = e;
                    ASSERT_NE (event, nullptr);
                    EXPECT_NE (pattern.moveEvent (1, event, op.value), nullptr);
                    break;
                }
            }
            // Checked after every operation, so a broken intermediate state fails at the op that
            // made it rather than at the end.
            expectConsistent (step);
        }

        EXPECT_EQ (listIds (step), c.listOrder);
        EXPECT_EQ (ownedIds (step), c.eventsOrder);
        // An emptied list must reset first to null; otherwise its head must have no previous link.
        if (c.listOrder.empty())
            EXPECT_EQ (step.first, nullptr);
        else
            EXPECT_EQ (step.first->previous, nullptr);
    }
}

TEST (SEQPatternData, MoveToAnotherStepCarriesTheValues)
{
    SEQPatternData pattern;
    pattern.steps[2].insertEvent (valuesWithGain (0.1f), 0.3f, pattern.lock); // step 2 has used id 0
    // Distinct, non-default values in each field, so the byte comparison below shows that the
    // whole value block travels with the move, reserved field included.
    SEQEventValues values = valuesWithGain (0.9f, 5);
    values.velocity = 77.0f;
    values.reserved = -3.5f;
    values.pitch = 1.5f;
    values.duration = 2.0f;
    auto* event = pattern.steps[0].insertEvent (values, 0.1f, pattern.lock);

    // x = 2.75 selects step 2 at offset 0.75; because step 2 already used id 0, the moved event
    // gets id 1 there, so ids come from the destination step.
    auto* moved = pattern.moveEvent (0, event, 2.75);
    ASSERT_NE (moved, nullptr);
    EXPECT_TRUE (pattern.steps[0].events.isEmpty());
    EXPECT_EQ (pattern.steps[0].first, nullptr);
    EXPECT_EQ (moved->offset, 0.75f);
    EXPECT_EQ (moved->id, 1);
    EXPECT_EQ (pattern.steps[2].events.getLast(), moved);
    EXPECT_EQ (std::memcmp (&moved->values(), &values, sizeof (values)), 0);
    expectConsistent (pattern.steps[2]);
}

TEST (SEQPatternData, InvalidMovesChangeNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        int step;
        bool eventOfOtherStep;
        double x;
    };
    // Each case must return nullptr and leave both events in place. The last case passes the
    // step-5 event together with step 3, whose own event has the same id 0, so the check cannot
    // rest on the id alone.
    const Case cases[] = {
        { "x at the end", 3, false, 16.0 },      { "x beyond the end", 3, false, 40.5 }, { "x negative", 3, false, -0.25 },
        { "x not a number", 3, false, nan },     { "step beyond 16", 16, false, 1.0 },   { "negative step", -1, false, 1.0 },
        { "event of another step", 3, true, 1.0 }, // step 3 holds an event with the same id
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SEQPatternData pattern;
        auto* own = pattern.steps[3].insertEvent (valuesWithGain (0.1f), 0.5f, pattern.lock);
        auto* other = pattern.steps[5].insertEvent (valuesWithGain (0.2f), 0.5f, pattern.lock);

        EXPECT_EQ (pattern.moveEvent (c.step, c.eventOfOtherStep ? other : own, c.x), nullptr);

        EXPECT_EQ (ownedIds (pattern.steps[3]), std::vector<int64_t> { 0 });
        EXPECT_EQ (ownedIds (pattern.steps[5]), std::vector<int64_t> { 0 });
        EXPECT_EQ (pattern.steps[3].first, own);
        EXPECT_EQ (pattern.steps[5].first, other);
        // No other step may have gained an event, which would show a half-done move.
        for (int s = 0; s < numPatternSteps; ++s)
        {
            if (s != 3 && s != 5)
            {
                EXPECT_TRUE (pattern.steps[(size_t) s].events.isEmpty()) << s;
            }
        }
    }
}

TEST (SEQPatternData, OffsetsStayBelowOne)
{
    struct Case
    {
        double x;
        float offset;
    };
    // 2.9999999999 would round its fraction to 1.0f in single precision, so it is held at
    // largestStepOffset, the float just below one, as the two checks before the loop confirm;
    // nextafter(16, 0) likewise stays in step 15.
    const Case cases[] = { { 0.0, 0.0f },
                           { 2.75, 0.75f },
                           { 3.0, 0.0f },
                           { 2.9999999999, largestStepOffset },
                           { 15.99999999999, largestStepOffset },
                           { std::nextafter (16.0, 0.0), largestStepOffset } };

    EXPECT_LT (largestStepOffset, 1.0f);
    EXPECT_EQ (std::nextafter (largestStepOffset, 2.0f), 1.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.x);
        EXPECT_EQ (offsetWithinStep (c.x), c.offset);

        SEQPatternData pattern;
        auto* event = pattern.steps[0].insertEvent (valuesWithGain (0.5f), 0.5f, pattern.lock);
        auto* moved = pattern.moveEvent (0, event, c.x);
        ASSERT_NE (moved, nullptr);
        EXPECT_EQ (moved->offset, c.offset);
        // The receiving step is floor(x): 2.9999999999 stays in step 2 instead of spilling into
        // step 3 at offset 0.
        EXPECT_TRUE (pattern.steps[(size_t) std::floor (c.x)].holds (moved));
    }
}

TEST (SEQPatternData, ViewsCopyAndChangeEventsById)
{
    SEQPatternData pattern;
    // i % 3 fills steps 0 to 2 with 34, 33 and 33 events at offsets k/7, so offsets repeat within
    // each step.
    for (int i = 0; i < 100; ++i) // more than any copy's first storage
        pattern.steps[(size_t) (i % 3)].insertEvent (valuesWithGain ((float) i / 100.0f), (float) (i % 7) / 7.0f, pattern.lock);
    pattern.steps[5].insertEvent (valuesWithGain (0.5f), 0.5f, pattern.lock); // beyond the copied steps

    std::vector<SEQEventCopy> copy;
    // Copies steps 0 to 3 only, step by step and each in list order from first; step 3 is empty
    // and step 5 lies outside, so exactly the 100 events remain.
    pattern.copyEvents (4, copy);
    ASSERT_EQ (copy.size(), 100u);
    size_t i = 0;
    for (int s = 0; s < 4; ++s)
        for (auto* e = pattern.steps[(size_t) s].first; e != nullptr; e = e->next, ++i)
        {
            EXPECT_EQ (copy[i].step, s);
            EXPECT_EQ (copy[i].id, e->id);
            EXPECT_EQ (copy[i].offset, e->offset);
            EXPECT_EQ (copy[i].values.gain, e->gain);
        }

    // Changes by id: found, and gone.
    EXPECT_TRUE (pattern.changeEventValues (1, copy.back().id, [] (SEQEventValues& v) { v.pitch = 1.5f; }));
    // copy.back() comes from step 2, but steps 1 and 2 each hold ids 0 to 32, so the same id is
    // found in step 1; id 1000 was never issued and step 16 is out of range.
    EXPECT_FALSE (pattern.changeEventValues (1, 1000, [] (SEQEventValues& v) { v.pitch = 0.1f; }));
    EXPECT_FALSE (pattern.changeEventValues (16, 0, [] (SEQEventValues& v) { v.pitch = 0.1f; }));

    const auto oldId = pattern.steps[5].first->id;
    // moveEventWithId reports the destination step and the new id; 7.25 goes to step 7.
    const auto moved = pattern.moveEventWithId (5, oldId, 7.25);
    ASSERT_EQ (moved.step, 7);
    EXPECT_EQ (pattern.steps[7].first->id, moved.id);
    EXPECT_EQ (pattern.steps[5].first, nullptr);
    EXPECT_FALSE (pattern.moveEventWithId (5, oldId, 1.0).found());   // gone
    EXPECT_FALSE (pattern.moveEventWithId (7, moved.id, 16.0).found()); // outside
    EXPECT_FALSE (pattern.moveEventWithId (-1, moved.id, 1.0).found());

    // A negative step count copies nothing and leaves the vector empty, so the earlier 100 copies
    // are gone.
    pattern.copyEvents (-3, copy);
    EXPECT_TRUE (copy.empty());
}

TEST (SEQPatternData, SetSoundReachesStepsBeyondTheLength)
{
    SEQPatternData pattern;
    // Length 4 with events in steps 4 and 15 shows that setSoundOfAllEvents walks every step, not
    // only those within the length.
    pattern.length = 4;
    for (int s : { 0, 3, 4, 15 })
        for (float offset : { 0.2f, 0.6f })
            pattern.steps[(size_t) s].insertEvent (valuesWithGain (0.5f, 1), offset, pattern.lock);

    pattern.setSoundOfAllEvents (6);

    for (const auto& step : pattern.steps)
        for (auto* e = step.first; e != nullptr; e = e->next)
            EXPECT_EQ (e->sound, 6);
}

TEST (SEQPatternData, ConstructorDefaults)
{
    SEQPatternData pattern;
    EXPECT_TRUE (pattern.snap);
    EXPECT_EQ (pattern.editMode, editVelocity);
    EXPECT_EQ (pattern.secondaryEditMode, editDuration);
    EXPECT_EQ (pattern.instrument, instrumentEgg);
    EXPECT_EQ (pattern.grid, grid16);
    EXPECT_FALSE (pattern.moveMode);
    EXPECT_TRUE (pattern.valueMode);
    EXPECT_EQ (pattern.length, 4);
    EXPECT_EQ (pattern.syncMode, syncBeat);
    EXPECT_EQ (pattern.shuffleMode, shuffleSixteenths);
    EXPECT_EQ (pattern.tempo, 120.0f);
    EXPECT_EQ (pattern.sampleRate, 44100.0f);
    EXPECT_NE (pattern.thumbnailBuffers[0].get(), nullptr);
    EXPECT_NE (pattern.thumbnailBuffers[1].get(), nullptr);

    pattern.tempo = 100.0f;
    pattern.sampleRate = 48000.0f;
    pattern.updatePlaybackRate();
    const float beatsPerSecond = 100.0f / 60.0f; // single precision, then double
    // Exact equality needs the same rounding: the float quotient 100/60 widened to double, then
    // used with 48000, giving about 28800 samples per beat.
    EXPECT_EQ (pattern.beatsPerSample, (double) beatsPerSecond / 48000.0);
    EXPECT_EQ (pattern.samplesPerBeat, 48000.0 / (double) beatsPerSecond);
}
