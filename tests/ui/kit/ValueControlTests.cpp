/*
 * Tests the fader and the image knob as value controls: drag travel and fine mode, clamping, wheel
 * steps, double-click reset to the default, behaviour under a disabled parent, gesture pairing,
 * syncing from the callback and where the fader handle is drawn. RecordingCallback logs each
 * report together with its value. makeControl builds either kind bound to parameter 7 through that
 * callback, so each test can compare the same call sequence across kinds. The drag helper presses
 * at (10, 50), moves once by the given offset and releases there.
 */
#include "tests/ui/kit/KitTestSupport.h"
#include "ui/kit/MVImageKnob.h"
#include "ui/kit/MVSlider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Writes down every report of a control, values as they came.
struct RecordingCallback : MVUICallback
{
    // One logged report; value stays 0 for reports that carry none.
    struct Call
    {
        std::string what;
        float value = 0.0f;
    };

    void controlValueChanged (EComponent*, int, float v) override { calls.push_back ({ "value", v }); }
    void controlMouseEnter (EComponent*, int) override { calls.push_back ({ "enter" }); }
    void controlMouseExit (EComponent*, int) override { calls.push_back ({ "exit" }); }
    void controlDragStarted (EComponent*, int) override { calls.push_back ({ "dragStart" }); }
    void controlDragEnded (EComponent*, int) override { calls.push_back ({ "dragEnd" }); }
    void beginGesture (EComponent*, int) override { calls.push_back ({ "begin" }); }
    void endGesture (EComponent*, int) override { calls.push_back ({ "end" }); }
    // The 0.3 default feeds double-click resets and parameterValue feeds syncFromCallback; tests
    // change parameterValue per case.
    float getDefaultValue (int) override { return defaultValue; }
    float getParameterValue (int) override { return parameterValue; }

    std::vector<std::string> kinds() const
    {
        std::vector<std::string> result;
        for (const auto& c : calls)
            result.push_back (c.what);
        return result;
    }

    // Scans from the back so the most recent value report wins, and returns -1 when no value
    // report was logged.
    float lastValue() const
    {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->what == "value")
                return it->value;
        return -1.0f;
    }

    std::vector<Call> calls;
    float defaultValue = 0.3f;
    float parameterValue = 0.0f;
};

enum class Kind { verticalFader, horizontalFader, knob };

// Knobs are square at length; faders are 36 across and length along their travel axis, so length
// sets how many pixels a full-range drag takes.
std::unique_ptr<EComponent> makeControl (Kind kind, int length, RecordingCallback& callback)
{
    if (kind == Kind::knob)
    {
        auto knob = std::make_unique<MVImageKnob>();
        knob->setup (7, "no_such_picture", &callback);
        knob->setSize (length, length);
        return knob;
    }

    auto fader = std::make_unique<MVSlider>();
    fader->bind (7, &callback);
    // horizontal is set before setSize because the sizes below depend on it.
    fader->horizontal = kind == Kind::horizontalFader;
    fader->setSize (fader->horizontal ? length : 36, fader->horizontal ? 36 : length);
    return fader;
}

// Drags from the middle by (dx, dy) in one step and releases.
void drag (EComponent& c, float dx, float dy, juce::ModifierKeys mods = {})
{
    c.mouseDown (kittest::mouseAt (c, 10.0f, 50.0f, mods));
    c.mouseDrag (kittest::mouseAt (c, 10.0f + dx, 50.0f + dy, mods));
    c.mouseUp (kittest::mouseAt (c, 10.0f + dx, 50.0f + dy, mods));
}

using Calls = std::vector<std::string>;
} // namespace

TEST (ValueControls, DragMovesValueByTravel)
{
    // A vertical fader changes by travel over its length: -10 pixels on 100 gives +0.1, and alt
    // (fine mode) divides that by ten to 0.01. Below 60 pixels the length is floored, so a
    // 30-pixel fader still uses 60 and gives 10 / 60. Horizontal faders take dx with right as up.
    // Knobs read only dy: 10 up on 48 pixels gives 0.075, and 20 down on 200 pixels gives -0.045.
    const struct { Kind kind; int length; float dx, dy; bool fine; float change; } cases[] = {
        { Kind::verticalFader, 100, 0, -10, false, 0.1f },
        { Kind::verticalFader, 100, 0, -10, true, 0.01f },
        { Kind::verticalFader, 100, 30, 10, false, -0.1f },     // sideways ignored, down lowers
        { Kind::verticalFader, 30, 0, -10, false, 10.0f / 60.0f }, // the 60-pixel floor
        { Kind::horizontalFader, 100, 10, 0, false, 0.1f },
        { Kind::horizontalFader, 100, -10, 40, true, -0.01f },
        { Kind::knob, 48, 0, -10, false, 0.075f },
        { Kind::knob, 48, 0, -10, true, 0.0075f },
        { Kind::knob, 48, 25, 0, false, 0.0f },                // only vertical turns a knob
        { Kind::knob, 200, 0, 20, false, -0.045f },
    };

    for (const auto& c : cases)
    {
        RecordingCallback callback;
        auto control = makeControl (c.kind, c.length, callback);
        control->value = 0.5f;
        // Starting at 0.5 keeps every expected result inside 0..1, so no case is clamped.
        drag (*control, c.dx, c.dy, c.fine ? kittest::alt : juce::ModifierKeys());

        // Each one-step drag must report exactly one value, with begin and dragStart before it and
        // dragEnd and end after it.
        EXPECT_EQ (callback.kinds(), (Calls { "begin", "dragStart", "value", "dragEnd", "end" }))
            << (int) c.kind << " " << c.length;
        EXPECT_NEAR (callback.lastValue(), 0.5f + c.change, 1e-5f) << (int) c.kind << " " << c.length;
        EXPECT_NEAR (control->getValue(), 0.5f + c.change, 1e-5f);
    }
}

TEST (ValueControls, DragBeyondRangeClampsAndReportsEveryStep)
{
    for (Kind kind : { Kind::verticalFader, Kind::knob })
    {
        RecordingCallback callback;
        auto control = makeControl (kind, 48, callback);
        control->value = 0.9f;
        // Starting at 0.9 and pressing at y 40, each of the three moves goes further up than the
        // last and already overshoots, so every step must still report a clamped 1.0 rather than
        // being skipped.
        control->mouseDown (kittest::mouseAt (*control, 5, 40));

        for (float y : { 0.0f, -100.0f, -300.0f })
            control->mouseDrag (kittest::mouseAt (*control, 5, y));

        control->mouseUp (kittest::mouseAt (*control, 5, -300));
        EXPECT_EQ (callback.kinds(), (Calls { "begin", "dragStart", "value", "value", "value", "dragEnd", "end" }));
        for (const auto& call : callback.calls)
        {
            if (call.what == "value")
            {
                EXPECT_EQ (call.value, 1.0f);
            }
        }
    }
}

TEST (ValueControls, WheelStepsWithoutGesture)
{
    // Rows are start, wheel delta, fine mode and expected value: a 0.25 delta moves 0.05, fine
    // mode 0.005, and results are clamped to 0..1, so 0.95 plus a full step stops at 1.
    const struct { float start, delta; bool fine; float expected; } cases[] = {
        { 0.5f, 0.25f, false, 0.55f },
        { 0.5f, 0.25f, true, 0.505f },
        { 0.5f, -0.25f, false, 0.45f },
        { 0.95f, 1.0f, false, 1.0f },
        { 0.05f, -1.0f, false, 0.0f },
    };

    for (Kind kind : { Kind::verticalFader, Kind::knob })
        for (const auto& c : cases)
        {
            RecordingCallback callback;
            auto control = makeControl (kind, 100, callback);
            control->value = c.start;
            control->mouseWheelMove (kittest::mouseAt (*control, 5, 5, c.fine ? kittest::alt : juce::ModifierKeys()),
                                     kittest::wheelBy (c.delta));
            // A wheel step reports only a value, with no gesture or drag reports around it.
            EXPECT_EQ (callback.kinds(), (Calls { "value" }));
            EXPECT_NEAR (callback.lastValue(), c.expected, 1e-6f) << c.start << " " << c.delta;
        }
}

TEST (ValueControls, DoubleClickSetsDefaultInOneGesture)
{
    for (Kind kind : { Kind::verticalFader, Kind::horizontalFader, Kind::knob })
    {
        RecordingCallback callback;
        auto control = makeControl (kind, 100, callback);
        control->value = 0.8f;
        control->mouseDoubleClick (kittest::mouseAt (*control, 5, 5, {}, 2));
        // The reset is one whole gesture: begin and dragStart, a single value equal to the
        // callback's 0.3 default, then dragEnd and end.
        EXPECT_EQ (callback.kinds(), (Calls { "begin", "dragStart", "value", "dragEnd", "end" }));
        EXPECT_EQ (callback.lastValue(), 0.3f);
        EXPECT_EQ (control->getValue(), 0.3f);
    }

    // The base callback's default is 0; without a callback nothing happens.
    MVUICallback base;
    MVSlider fader;
    fader.bind (1, &base);
    fader.mouseDoubleClick (kittest::mouseAt (fader, 5, 5, {}, 2));
    EXPECT_EQ (fader.getValue(), 0.0f);

    // An unbound fader has no default to read and keeps its starting 0.5.
    MVSlider unbound;
    unbound.mouseDoubleClick (kittest::mouseAt (unbound, 5, 5, {}, 2));
    EXPECT_EQ (unbound.getValue(), 0.5f);
}

TEST (ValueControls, DisabledParentIgnoresAllButHover)
{
    for (Kind kind : { Kind::verticalFader, Kind::knob })
    {
        RecordingCallback callback;
        juce::Component parent;
        auto control = makeControl (kind, 100, callback);
        parent.addAndMakeVisible (*control);
        // Only the parent is disabled; in JUCE this also makes the child report itself as
        // disabled.
        parent.setEnabled (false);
        control->value = 0.5f;

        control->mouseEnter (kittest::mouseAt (*control, 5, 5));
        drag (*control, 0, -20);
        control->mouseDoubleClick (kittest::mouseAt (*control, 5, 5, {}, 2));
        control->mouseWheelMove (kittest::mouseAt (*control, 5, 5), kittest::wheelBy (0.25f));
        control->mouseExit (kittest::mouseAt (*control, 5, 5));

        // Hover still reports enter and exit, while the drag, the double click and the wheel leave
        // no report and the value unchanged.
        EXPECT_EQ (callback.kinds(), (Calls { "enter", "exit" }));
        EXPECT_EQ (control->getValue(), 0.5f);
    }
}

TEST (ValueControls, GestureStaysPairedWhenDisabledMidDrag)
{
    for (Kind kind : { Kind::verticalFader, Kind::knob })
    {
        RecordingCallback callback;
        juce::Component parent;
        auto control = makeControl (kind, 100, callback);
        parent.addAndMakeVisible (*control);

        // This press, made while enabled, opens the gesture; disabling afterwards drops the value
        // report for the move but still closes with dragEnd and end, so no begin is left
        // unmatched.
        control->mouseDown (kittest::mouseAt (*control, 5, 50));
        parent.setEnabled (false);
        control->mouseDrag (kittest::mouseAt (*control, 5, 40));
        control->mouseUp (kittest::mouseAt (*control, 5, 40));
        EXPECT_EQ (callback.kinds(), (Calls { "begin", "dragStart", "dragEnd", "end" }));

        // Enabled again mid-drag after a press that was ignored: no stray reports.
        callback.calls.clear();
        // This press comes while still disabled, so no gesture opens, and enabling again before
        // the move must neither start a gesture halfway nor send a lone end.
        control->mouseDown (kittest::mouseAt (*control, 5, 50));
        parent.setEnabled (true);
        control->mouseDrag (kittest::mouseAt (*control, 5, 40));
        control->mouseUp (kittest::mouseAt (*control, 5, 40));
        EXPECT_TRUE (callback.calls.empty());
        EXPECT_FALSE (control->isInGesture());
    }
}

TEST (ValueControls, SyncFromCallback)
{
    RecordingCallback callback;
    MVImageKnob knob;
    knob.setup (2, "no_such_picture", &callback);
    knob.value = 0.25f;

    // A parameter equal to the shown value is no change: the call returns false and nothing is
    // reported.
    callback.parameterValue = 0.25f;
    EXPECT_FALSE (knob.syncFromCallback (true));
    EXPECT_TRUE (callback.calls.empty());

    callback.parameterValue = 1.5f; // values from outside are stored as given
    // With true the change is reported once; with false below it is taken without a report, so the
    // log keeps one value.
    EXPECT_TRUE (knob.syncFromCallback (true));
    EXPECT_EQ (knob.getValue(), 1.5f);
    EXPECT_EQ (callback.kinds(), (Calls { "value" }));

    callback.parameterValue = 0.6f;
    EXPECT_TRUE (knob.syncFromCallback (false));
    EXPECT_EQ (callback.kinds(), (Calls { "value" }));
}

TEST (ValueControls, FaderHandleTravel)
{
    // Vertical: a 120-high fader with a 20-high handle leaves 100 pixels of travel, so value 0
    // puts the handle top at 100 and value 1 at 0. Horizontal: 100 wide minus 36 leaves 64, and
    // the handle is centred vertically at (100 - 20) / 2 = 40.
    const struct { bool horizontal; float value; juce::Rectangle<int> handle; } cases[] = {
        { false, 0.0f, { 0, 100, 36, 20 } },
        { false, 1.0f, { 0, 0, 36, 20 } },
        { false, 0.5f, { 0, 50, 36, 20 } },
        { true, 0.0f, { 0, 40, 36, 20 } },
        { true, 1.0f, { 64, 40, 36, 20 } },
    };

    for (const auto& c : cases)
    {
        MVSlider fader;
        fader.handleImage = kittest::solidImage (36, 20, juce::Colours::white);
        fader.handleWidth = 36.0f;
        fader.handleHeight = 20.0f;
        fader.horizontal = c.horizontal;
        fader.setSize (c.horizontal ? 100 : 40, c.horizontal ? 100 : 120);
        // The fader has no callback here, so the value is set directly to check only where the
        // handle is drawn.
        fader.setValueDirect (c.value);
        EXPECT_EQ (kittest::opaqueBounds (kittest::paintToImage (fader)), c.handle) << c.horizontal << c.value;
    }
}
