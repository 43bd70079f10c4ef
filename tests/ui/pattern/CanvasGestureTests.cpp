// A slot's pattern edited with synthesised mouse input: one table of gestures
// and the events they leave. Also runs under AddressSanitizer.
#include "engine/patterns/SEQPatternData.h"
#include "tests/ui/kit/KitTestSupport.h"
#include "ui/pattern/SEQPattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
// The canvas's drawing area is 960 x 240 pixels from (15, 18).
constexpr float areaLeft = 15.0f, areaTop = 18.0f, areaWidth = 960.0f, areaHeight = 240.0f;

// An event to seed or to expect: the step index, its offset inside the step as a fraction of the
// step, and the value of the single field the case's edit mode selects; no other field is
// compared.
struct Event
{
    int step;
    float offset;
    float value; // of the case's edit mode
};

// down, drag, up, doubleClick and wheel each go to the canvas's matching mouse handler, while
// clearPattern empties the pattern itself, which is how a case pulls an event out from under a
// gesture already in progress.
enum Kind { down, drag, up, doubleClick, wheel, clearPattern };

// Positions are in pattern units rather than pixels, and pointOf converts them, so one case reads
// the same whatever the pattern length.
struct Action
{
    Kind kind;
    // 0 is the area's left edge and `length` its right edge; values outside that range put the
    // pointer beside the area.
    float position; // steps along the area (x)
    // Values above 1 or below 0 put the pointer above or below the area, as aboveArea and the -0.2
    // drags do.
    float height;   // normalised height (y): 1 top, 0 bottom of the area
    juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier;
    // Only wheel actions read this.
    float wheelDelta = 0.0f;
    // Shifts the pointer by a fixed number of pixels whatever the length, which the hit-radius and
    // dead-zone cases need.
    float pixelsRight = 0.0f; // added to x after the position
};

// Each modifier set includes a mouse button, so the handlers see a press with the intended button.
const juce::ModifierKeys left = juce::ModifierKeys::leftButtonModifier;
const juce::ModifierKeys right = juce::ModifierKeys::rightButtonModifier;
const juce::ModifierKeys altLeft (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys ctrlLeft (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier);

// The y of the delete buttons above the area.
constexpr float aboveArea = 1.0f + 10.0f / areaHeight;

// The pattern settings below are copied into a fresh SEQPatternData, `before` is seeded into it,
// `actions` are played in order, and `after` is the whole resulting event list.
struct GestureCase
{
    const char* name;
    int length;
    int grid;
    bool snap;
    int instrument;
    // Selects the field that `before` and `after` values refer to, and the field eventsOf reads.
    int editMode;
    bool moveMode;
    // The one case with both moveMode and valueMode set shows a single drag both moving an event
    // and changing its value.
    bool valueMode;
    std::vector<Event> before;
    std::vector<Action> actions;
    std::vector<Event> after;
};

// Builds an Action with no wheel delta and no pixel shift.
Action click (Kind kind, float position, float height, juce::ModifierKeys mods = left)
{
    return { kind, position, height, mods };
}

// A press and a release at the same point, with no drag in between.
std::vector<Action> clickAt (float position, float height, juce::ModifierKeys mods = left)
{
    return { click (down, position, height, mods), click (up, position, height, mods) };
}

// Worked number: with 4 steps over 960 pixels a step is 240 pixels, so dx = 6 moves the pointer
// 0.025 of a step, which is the offset the missed grid-off case creates at.
std::vector<Action> pixels (float position, float height, float dx, Kind kind, juce::ModifierKeys mods = left)
{
    Action a = click (kind, position, height, mods);
    a.pixelsRight = dx;
    return { a };
}

// The fold expression appends each list in argument order, so gestures can be chained into one
// action list.
template <typename... Lists>
std::vector<Action> then (Lists... lists)
{
    std::vector<Action> all;
    (all.insert (all.end(), lists.begin(), lists.end()), ...);
    return all;
}

// Uses mid-height; the wheel cases rely only on the x to pick the event.
Action wheelOn (float position, float delta)
{
    Action a { wheel, position, 0.5f };
    a.wheelDelta = delta;
    return a;
}

// Snapping with grid16 divides a step into 4 cells, so a click at 1.3 lands on offset 0.25 and one
// at 1.9 rounds up to step 2; with the grid off 1.3 stays 0.3. At the end, clicks at or past
// `length` clamp to the last grid point inside the pattern (3.75), or with the grid off to 3.9999.
// The hit radius is half a cell, 240 / 4 / 2 = 30 pixels, so a right-click 31 pixels from an event
// misses it and creates a new event at 1 + 31/240, which snaps to 1.25.
const std::vector<GestureCase> gestureCases = {
    // Creating: the height sets the value of the mode in use, quantised for velocity.
    { "velocity 30% up", 4, grid16, true, instrumentEgg, editVelocity, false, true,
      {}, clickAt (1.0f, 0.3f), { { 1, 0.0f, 39.0f } } },
    { "near the top, with accents", 4, grid16, true, instrumentCaxixi, editVelocity, false, true,
      {}, clickAt (1.0f, 0.99f), { { 1, 0.0f, 127.0f } } },
    { "near the top, without accents", 4, grid16, true, instrumentEgg, editVelocity, false, true,
      {}, clickAt (1.0f, 0.99f), { { 1, 0.0f, 119.0f } } },
    { "duration at the top edge", 4, grid16, true, instrumentEgg, editDuration, false, true,
      {}, clickAt (2.0f, 1.0f), { { 2, 0.0f, 0.2f } } },
    { "duration at the bottom edge", 4, grid16, true, instrumentEgg, editDuration, false, true,
      {}, clickAt (2.0f, 0.0f), { { 2, 0.0f, 8.0f } } },
    { "snapped to the grid", 4, grid16, true, instrumentEgg, editGain, false, true,
      {}, clickAt (1.3f, 0.5f), { { 1, 0.25f, 0.5f } } },
    { "snapped up to the next step", 4, grid16, true, instrumentEgg, editGain, false, true,
      {}, clickAt (1.9f, 0.5f), { { 2, 0.0f, 0.5f } } },
    { "unsnapped with the grid off", 4, gridOff, true, instrumentEgg, editGain, false, true,
      {}, clickAt (1.3f, 0.5f), { { 1, 0.3f, 0.5f } } },

    // The pattern's end: nothing lands in step `length`.
    { "right edge, 4 steps, snapped", 4, grid16, true, instrumentEgg, editGain, false, true,
      {}, clickAt (4.0f, 0.5f), { { 3, 0.75f, 0.5f } } },
    { "right of the edge, 4 steps, snapped", 4, grid16, true, instrumentEgg, editGain, false, true,
      {}, then (pixels (4.0f, 0.5f, 20.0f, down), pixels (4.0f, 0.5f, 20.0f, up)), { { 3, 0.75f, 0.5f } } },
    { "snapped up to the end, 4 steps", 4, grid16, true, instrumentEgg, editGain, false, true,
      {}, clickAt (3.9f, 0.5f), { { 3, 0.75f, 0.5f } } },
    { "right edge, 4 steps, grid off", 4, gridOff, true, instrumentEgg, editGain, false, true,
      {}, clickAt (4.0f, 0.5f), { { 3, 0.9999f, 0.5f } } },
    { "right edge, 16 steps, snapped", 16, grid32, true, instrumentEgg, editGain, false, true,
      {}, clickAt (16.0f, 0.5f), { { 15, 0.875f, 0.5f } } },
    { "snapped up to the end, 16 steps", 16, grid16, true, instrumentEgg, editGain, false, true,
      {}, clickAt (15.95f, 0.5f), { { 15, 0.75f, 0.5f } } },
    // ...nor a second event where one already stands there.
    { "right edge twice, 4 steps, snapped", 4, grid16, true, instrumentEgg, editGain, false, true,
      {}, then (clickAt (4.0f, 0.5f), clickAt (4.0f, 0.3f)), { { 3, 0.75f, 0.5f } } },
    { "past the last grid point, which is taken", 4, grid16, true, instrumentEgg, editGain, false, true,
      { { 3, 0.75f, 0.2f } }, clickAt (3.95f, 0.5f), { { 3, 0.75f, 0.2f } } },
    { "moved past the end onto an event", 4, grid16, true, instrumentEgg, editVelocity, true, false,
      { { 2, 0.0f, 103.0f }, { 3, 0.75f, 39.0f } },
      { click (down, 2.0f, 0.5f), click (drag, 3.0f, 0.5f), click (drag, 4.6f, 0.5f), click (up, 4.6f, 0.5f) },
      { { 3, 0.0f, 103.0f }, { 3, 0.75f, 39.0f } } },
    { "moved onto an event, waits at its last free place", 4, grid16, true, instrumentEgg, editVelocity, true, false,
      { { 1, 0.0f, 103.0f }, { 2, 0.0f, 39.0f } },
      { click (down, 1.0f, 0.5f), click (drag, 1.5f, 0.5f), click (drag, 2.0f, 0.5f), click (up, 2.0f, 0.5f) },
      { { 1, 0.5f, 103.0f }, { 2, 0.0f, 39.0f } } },

    // Deleting.
    { "right-click on an event deletes it", 4, grid16, true, instrumentEgg, editVelocity, false, true,
      { { 1, 0.0f, 103.0f } }, clickAt (1.0f, 0.5f, right), {} },
    { "right-click released elsewhere keeps it", 4, grid16, true, instrumentEgg, editVelocity, false, true,
      { { 1, 0.0f, 103.0f } }, { click (down, 1.0f, 0.5f, right), click (up, 3.0f, 0.5f, right) }, { { 1, 0.0f, 103.0f } } },
    { "right-click on empty space creates", 4, grid16, true, instrumentEgg, editVelocity, false, true,
      {}, clickAt (2.0f, 0.3f, right), { { 2, 0.0f, 39.0f } } },
    { "delete button above the event", 4, grid16, true, instrumentEgg, editVelocity, false, true,
      { { 1, 0.5f, 103.0f } }, clickAt (1.5f, aboveArea), {} },
    { "dragged off the bottom", 4, grid16, true, instrumentEgg, editVelocity, false, true,
      { { 1, 0.0f, 103.0f } }, { click (down, 1.0f, 0.5f), click (drag, 1.0f, -0.2f), click (up, 1.0f, -0.2f) }, {} },
    { "dragged off the bottom with Alt", 4, grid16, true, instrumentEgg, editVelocity, false, true,
      { { 1, 0.0f, 103.0f } },
      { click (down, 1.0f, 0.5f, altLeft), click (drag, 1.0f, -0.2f, altLeft), click (up, 1.0f, -0.2f, altLeft) },
      { { 1, 0.0f, 7.0f } } },
    { "dragged off, then away from every event", 4, grid16, true, instrumentEgg, editVelocity, false, true,
      { { 1, 0.0f, 103.0f } },
      { click (down, 1.0f, 0.5f), click (drag, 1.0f, -0.2f), click (drag, 2.5f, -0.2f), click (up, 2.5f, -0.2f) },
      { { 1, 0.0f, 7.0f } } },

    // Value drags.
    { "dragged up a level", 4, grid16, true, instrumentEgg, editVelocity, false, true,
      { { 0, 0.5f, 39.0f } }, { click (down, 0.5f, 0.3f), click (drag, 0.5f, 0.7f), click (up, 0.5f, 0.7f) },
      { { 0, 0.5f, 87.0f } } },
    { "gain dragged finely with Alt", 4, grid16, true, instrumentEgg, editGain, false, true,
      { { 0, 0.5f, 0.5f } }, { click (down, 0.5f, 0.5f, altLeft), click (drag, 0.5f, 1.5f, altLeft), click (up, 0.5f, 1.5f, altLeft) },
      { { 0, 0.5f, 0.6f } } },
    { "Ctrl-click resets", 4, grid16, true, instrumentEgg, editVelocity, false, true,
      { { 2, 0.0f, 39.0f } }, clickAt (2.0f, 0.9f, ctrlLeft), { { 2, 0.0f, 103.0f } } },
    { "double-click resets", 4, grid16, true, instrumentEgg, editGain, false, true,
      { { 2, 0.0f, 0.2f } }, { click (doubleClick, 2.0f, 0.9f) }, { { 2, 0.0f, 0.75f } } },

    // Moves.
    { "moved by the full width with Alt", 4, gridOff, true, instrumentEgg, editVelocity, true, false,
      { { 0, 0.0f, 103.0f } },
      then (std::vector<Action> { click (down, 0.0f, 0.5f, altLeft) },
            pixels (0.0f, 0.5f, 1.0f, drag, altLeft), pixels (4.0f, 0.5f, 1.0f, drag, altLeft),
            pixels (4.0f, 0.5f, 1.0f, up, altLeft)),
      { { 0, 0.4f, 103.0f } } },
    { "within 2 pixels nothing moves", 4, gridOff, true, instrumentEgg, editVelocity, true, false,
      { { 1, 0.0f, 103.0f } },
      then (std::vector<Action> { click (down, 1.0f, 0.5f) }, pixels (1.0f, 0.5f, 2.0f, drag), pixels (1.0f, 0.5f, 2.0f, up)),
      { { 1, 0.0f, 103.0f } } },
    { "snapped move at the end, 4 steps", 4, grid16, true, instrumentEgg, editVelocity, true, false,
      { { 3, 0.5f, 103.0f } },
      { click (down, 3.5f, 0.5f), click (drag, 3.9f, 0.5f), click (drag, 4.6f, 0.5f), click (up, 4.6f, 0.5f) },
      { { 3, 0.75f, 103.0f } } },
    { "snapped move at the end, 16 steps", 16, grid16, true, instrumentEgg, editVelocity, true, false,
      { { 14, 0.5f, 103.0f } },
      { click (down, 14.5f, 0.5f), click (drag, 15.9f, 0.5f), click (drag, 17.0f, 0.5f), click (up, 17.0f, 0.5f) },
      { { 15, 0.75f, 103.0f } } },
    { "moved below the start", 4, grid16, true, instrumentEgg, editVelocity, true, false,
      { { 1, 0.0f, 103.0f } }, { click (down, 1.0f, 0.5f), click (drag, -1.0f, 0.5f), click (up, -1.0f, 0.5f) },
      { { 0, 0.0f, 103.0f } } },
    { "moved and re-valued at once", 4, grid16, true, instrumentEgg, editVelocity, true, true,
      { { 1, 0.0f, 103.0f } }, { click (down, 1.0f, 0.8f), click (drag, 2.0f, 0.3f), click (up, 2.0f, 0.3f) },
      { { 2, 0.0f, 39.0f } } },
    { "event gone while moving", 4, grid16, true, instrumentEgg, editVelocity, true, false,
      { { 1, 0.0f, 103.0f } },
      { click (down, 1.0f, 0.5f), click (clearPattern, 0.0f, 0.0f), click (drag, 2.0f, 0.5f), click (drag, 3.0f, 0.5f),
        click (up, 3.0f, 0.5f) },
      {} },

    // Wheel steps.
    { "wheel up a level", 4, grid16, true, instrumentEgg, editVelocity, false, true,
      { { 1, 0.0f, 103.0f } }, { wheelOn (1.0f, 1.0f) }, { { 1, 0.0f, 119.0f } } },
    { "wheel down a level", 4, grid16, true, instrumentEgg, editVelocity, false, true,
      { { 1, 0.0f, 103.0f } }, { wheelOn (1.0f, -1.0f) }, { { 1, 0.0f, 87.0f } } },
    { "wheel down at the lowest level", 4, grid16, true, instrumentEgg, editVelocity, false, true,
      { { 1, 0.0f, 7.0f } }, { wheelOn (1.0f, -1.0f) }, { { 1, 0.0f, 7.0f } } },
    { "wheel on gain", 4, grid16, true, instrumentEgg, editGain, false, true,
      { { 1, 0.0f, 0.5f } }, { wheelOn (1.0f, 0.5f) }, { { 1, 0.0f, 0.6f } } },

    // Hit radius: half a 60-pixel cell while snapping, 5.1 pixels without.
    { "hit 30 pixels away while snapping", 4, grid16, true, instrumentEgg, editVelocity, false, true,
      { { 1, 0.0f, 103.0f } }, then (pixels (1.0f, 0.5f, 30.0f, down, right), pixels (1.0f, 0.5f, 30.0f, up, right)), {} },
    { "missed 31 pixels away while snapping", 4, grid16, true, instrumentEgg, editVelocity, false, true,
      { { 1, 0.0f, 103.0f } }, then (pixels (1.0f, 0.3f, 31.0f, down, right), pixels (1.0f, 0.3f, 31.0f, up, right)),
      { { 1, 0.0f, 103.0f }, { 1, 0.25f, 39.0f } } },
    { "hit 5 pixels away with the grid off", 4, gridOff, true, instrumentEgg, editVelocity, false, true,
      { { 1, 0.0f, 103.0f } }, then (pixels (1.0f, 0.5f, 5.0f, down, right), pixels (1.0f, 0.5f, 5.0f, up, right)), {} },
    { "missed 6 pixels away with the grid off", 4, gridOff, true, instrumentEgg, editVelocity, false, true,
      { { 1, 0.0f, 103.0f } }, then (pixels (1.0f, 0.3f, 6.0f, down, right), pixels (1.0f, 0.3f, 6.0f, up, right)),
      { { 1, 0.0f, 103.0f }, { 1, 0.025f, 39.0f } } },
};

// Edit modes other than duration, pitch and gain all read velocity.
float fieldOf (const SEQEvent& e, int mode)
{
    switch (mode)
    {
        case editDuration: return e.duration;
        case editPitch:    return e.pitch;
        case editGain:     return e.gain;
        default:           return e.velocity;
    }
}

// Uses the same mode-to-field mapping as fieldOf, so seeded values and the values read back refer
// to the same field.
void setField (SEQEventValues& v, int mode, float value)
{
    switch (mode)
    {
        case editDuration: v.duration = value; break;
        case editPitch:    v.pitch = value; break;
        case editGain:     v.gain = value; break;
        default:           v.velocity = value; break;
    }
}

// Every event of all sixteen steps, in step and offset order.
std::vector<Event> eventsOf (const SEQPatternData& pattern, int mode)
{
    std::vector<Event> events;
    // Walks all numPatternSteps steps rather than just `length`, so the check below can catch
    // events left past the pattern's end; each step is followed from `first` along `next`.
    for (int s = 0; s < numPatternSteps; ++s)
        for (auto* e = pattern.steps[(size_t) s].first; e != nullptr; e = e->next)
            events.push_back ({ s, e->offset, fieldOf (*e, mode) });
    return events;
}

juce::Point<float> pointOf (const Action& a, int length)
{
    // Worked numbers: position 1, length 4 and height 0.3 give (15 + 240, 18 + 0.7 * 240) = (255,
    // 186); height aboveArea gives y = 18 - 10 = 8, ten pixels above the area's top.
    return { areaLeft + a.position / (float) length * areaWidth + a.pixelsRight, areaTop + (1.0f - a.height) * areaHeight };
}

void perform (SEQPattern& canvas, SEQPatternData& pattern, const Action& a, int length)
{
    const auto p = pointOf (a, length);
    // The click count is 2 only for doubleClick, so the canvas sees a real double-click there and
    // single clicks everywhere else.
    const auto e = kittest::mouseAt (canvas, p.x, p.y, a.mods, a.kind == doubleClick ? 2 : 1);

    switch (a.kind)
    {
        case down:        canvas.mouseDown (e); break;
        case drag:        canvas.mouseDrag (e); break;
        case up:          canvas.mouseUp (e); break;
        case doubleClick: canvas.mouseDoubleClick (e); break;
        case wheel:       canvas.mouseWheelMove (e, kittest::wheelBy (a.wheelDelta)); break;
        // Leaves the canvas mid-gesture, while any event it was dragging is gone from the pattern.
        case clearPattern: pattern.clearAllSteps(); break;
    }
}
} // namespace

TEST (PatternCanvas, GesturesLeaveTheseEvents)
{
    for (const auto& c : gestureCases)
    {
        // Labels every failure with the case's name, since all cases share one test.
        SCOPED_TRACE (c.name);
        SEQPatternData pattern;
        pattern.length = c.length;
        pattern.grid = c.grid;
        pattern.snap = c.snap;
        pattern.instrument = c.instrument;
        pattern.editMode = c.editMode;
        pattern.moveMode = c.moveMode;
        pattern.valueMode = c.valueMode;

        for (const auto& e : c.before)
        {
            SEQEventValues values;
            // Only `sound` and the mode's field are set; every other field keeps its
            // SEQEventValues default.
            values.sound = c.instrument + 1;
            setField (values, c.editMode, e.value);
            // Inserted under the pattern's lock.
            pattern.steps[(size_t) e.step].insertEvent (values, e.offset, pattern.lock);
        }

        SEQPattern canvas (pattern);
        // The bounds are 960 + 30 by 240 + 33; pointOf assumes the drawing area starts at (15, 18)
        // inside them.
        canvas.setBounds (0, 48, (int) areaWidth + 30, (int) areaHeight + 33);

        for (const auto& a : c.actions)
            perform (canvas, pattern, a, c.length);

        const auto after = eventsOf (pattern, c.editMode);
        // The counts are compared first, and the elements only up to the shorter list, so a count
        // mismatch is reported without reading past either vector.
        EXPECT_EQ (after.size(), c.after.size());
        for (size_t i = 0; i < std::min (after.size(), c.after.size()); ++i)
        {
            EXPECT_EQ (after[i].step, c.after[i].step) << "event " << i;
            EXPECT_NEAR (after[i].offset, c.after[i].offset, 1.0e-4f) << "event " << i;
            EXPECT_NEAR (after[i].value, c.after[i].value, 1.0e-3f) << "event " << i;
        }
        // Whatever the gesture, no event may end up in step `length` or beyond.
        for (const auto& e : after)
            EXPECT_LT (e.step, c.length);
        // However a case ends, including a clear in the middle of a drag, the canvas must hold no
        // drag, drag-off-delete or pending-delete state.
        EXPECT_FALSE (canvas.dragging);
        EXPECT_FALSE (canvas.dragOffDelete);
        EXPECT_FALSE (canvas.pendingDelete);
    }
}

TEST (PatternCanvas, IgnoresTheMouseUntilItHasASize)
{
    SEQPatternData pattern;
    // No setBounds, so the canvas keeps a zero size and every handler must leave the pattern
    // empty.
    SEQPattern canvas (pattern);

    canvas.mouseDown (kittest::mouseAt (canvas, 10.0f, 10.0f));
    canvas.mouseDrag (kittest::mouseAt (canvas, 12.0f, 5.0f));
    canvas.mouseUp (kittest::mouseAt (canvas, 12.0f, 5.0f));
    canvas.mouseWheelMove (kittest::mouseAt (canvas, 10.0f, 10.0f), kittest::wheelBy (1.0f));
    canvas.mouseDoubleClick (kittest::mouseAt (canvas, 10.0f, 10.0f));

    for (const auto& step : pattern.steps)
        EXPECT_EQ (step.first, nullptr);
}

TEST (PatternCanvas, CtrlWorksOnTheSecondaryMode)
{
    SEQPatternData pattern; // velocity primary, duration secondary
    SEQEventValues values;
    values.duration = 4.0f;
    pattern.steps[1].insertEvent (values, 0.0f, pattern.lock);

    SEQPattern canvas (pattern);
    canvas.setBounds (0, 48, 990, 273);
    // Sets the flag directly in place of the poll, and modeInUse then reports duration.
    canvas.useSecondaryMode = true; // the Sequencer's poll saw Ctrl
    EXPECT_EQ (canvas.modeInUse(), editDuration);

    // A quarter of the way across the area, where the test expects step 1's event at offset 0.
    const auto x = areaLeft + areaWidth / 4.0f;
    canvas.mouseDown (kittest::mouseAt (canvas, x, 100.0f, ctrlLeft));
    canvas.mouseUp (kittest::mouseAt (canvas, x, 100.0f, ctrlLeft));

    // A Ctrl-click resets only the mode in use, duration, to 0.2; velocity keeps the 103 it had at
    // insertion, since only duration was set.
    EXPECT_FLOAT_EQ (pattern.steps[1].first->duration, 0.2f);
    EXPECT_FLOAT_EQ (pattern.steps[1].first->velocity, 103.0f);
}

// In pitch mode an event at pitch 1.0 is a small dot on the guide line, whatever
// fraction of a pixel the guide's level falls on: its strongest rows are the
// guide's and the one above, as for a 3 x 3 dot centred on the line.
TEST (PatternCanvas, PitchOneIsADotOnItsGuideLine)
{
    // Different area heights put the guide's level on different fractions of a pixel.
    for (int height : { 240, 241, 250, 263 })
    {
        SCOPED_TRACE (height);
        SEQPatternData pattern;
        pattern.editMode = editPitch;
        pattern.grid = gridOff;
        pattern.steps[1].insertEvent (SEQEventValues {}, 0.5f, pattern.lock); // pitch 1.0

        SEQPattern canvas (pattern);
        // Every mode image is replaced with a 2 x 2 white image, so the pixels read below do not
        // depend on the embedded images.
        for (auto& image : canvas.modeImages)
            image = kittest::solidImage (2, 2, juce::Colours::white); // also where nothing is embedded
        canvas.setBounds (0, 48, (int) areaWidth + 30, height + 33);
        const auto image = kittest::paintToImage (canvas);

        // Lists the rows inside the area, leaving out its first and last row, where the pixel at
        // column x is more opaque than the threshold.
        const auto rowsAbove = [&image, &canvas] (float x, int alpha)
        {
            std::vector<int> rows;
            for (int y = (int) canvas.area.top + 1; y < (int) (canvas.area.top + canvas.area.height) - 1; ++y)
                if (image.getPixelAt ((int) x, y).getAlpha() > alpha)
                    rows.push_back (y);
            return rows;
        };

        const auto guide = rowsAbove (canvas.xOfPosition (0.25), 100); // away from the event and the step lines
        // ASSERT_EQ returns from the whole test, so a failure here also skips the remaining
        // heights.
        ASSERT_EQ (guide.size(), 1u);
        const int g = guide[0];

        std::vector<int> nearGuide;
        // Column 1.5 is the event's own x (step 1, offset 0.5); only rows within 4 pixels of the
        // guide are kept, so other marks in that column do not count.
        for (int y : rowsAbove (canvas.xOfPosition (1.5), 150)) // pixels the event covers fully
            if (std::abs (y - g) <= 4)
                nearGuide.push_back (y);
        // The event's opaque rows must be exactly the guide row and the row above it.
        EXPECT_EQ (nearGuide, (std::vector<int> { g - 1, g }));
    }
}
