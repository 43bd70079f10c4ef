/*
 * Tests the plugin editor the processor creates: where controls sit in the desktop and compact
 * layouts, how list choices land in the processor's stored indices, and how bound controls and
 * meters follow on each timer tick. It also covers the value overlay shown while dragging, the
 * shared typeface set's lifetime and the pairing of host gestures. EditorFixture owns a processor
 * and the editor it creates, and param reaches a host parameter by index. Several tests call
 * timerCallback by hand so that exactly one tick runs at a time.
 */
#include "tests/ui/kit/KitTestSupport.h"
#include "engine/state/ParameterTables.h"
#include "plugin/RumloAudioProcessor.h"
#include "ui/main/RumloAudioProcessorEditor.h"
#include "ui/kit/SharedTypefaceSet.h"

#include <gtest/gtest.h>

namespace
{
struct EditorFixture : ::testing::Test
{
    RumloAudioProcessor processor;
    // dynamic_cast gives null if createEditor returns another type, which the first test checks;
    // declared after processor, the editor is destroyed before it.
    std::unique_ptr<RumloAudioProcessorEditor> editor { dynamic_cast<RumloAudioProcessorEditor*> (processor.createEditor()) };

    juce::AudioProcessorParameter& param (int index) { return *processor.getParameters()[index]; }
};

using Rect = juce::Rectangle<int>;
} // namespace

TEST_F (EditorFixture, LayoutFollowsTheHeight)
{
    ASSERT_NE (editor, nullptr);
    // 1024 by 488 is the desktop layout; one pixel less in height switches to compact.
    EXPECT_EQ (editor->getBounds(), Rect (0, 0, 1024, 488));

    auto& e = *editor;
    // Each row is a control with its desktop bounds and its compact bounds measured from the
    // compact origin.
    const struct { juce::Component* c; Rect desktop; Rect compact; } table[] = {
        { &e.versionLabel, { 903, 21, 39, 17 }, { 788, 273, 39, 17 } },
        { &e.knobHiShelf, { 800, 373, 48, 48 }, { 875, 256, 48, 48 } },
        { &e.knobRoomLevel, { 952, 241, 48, 48 }, { 896, 160, 48, 48 } },
        { &e.roomTypeList.head, { 783, 267, 132, 23 }, { 727, 187, 132, 23 } },
        { &e.knobReverbDecay, { 895, 145, 48, 48 }, { 839, 72, 48, 48 } },
        { &e.knobReverbLevel, { 952, 145, 48, 48 }, { 896, 72, 48, 48 } },
        { &e.reverbPresetList.head, { 782, 170, 100, 23 }, { 726, 99, 100, 23 } },
        { &e.outputFader, { 909, 336, 36, 120 }, { 960, 195, 36, 120 } },
        { &e.meterLeft, { 960, 341, 2, 110 }, { 1003, 198, 2, 107 } },
        { &e.meterRight, { 963, 341, 2, 110 }, { 1006, 198, 2, 107 } },
        { &e.presetController.getView().revealButton, { 776, 72, 226, 31 }, { 752, 17, 228, 31 } },
        { &e.presetController.getView(), { 655, 40, 370, 335 }, { 655, 10, 370, 305 } },
    };
    for (const auto& row : table)
        EXPECT_EQ (row.c->getBounds(), row.desktop) << row.c->getName();

    e.setSize (1024, 487); // compact: origin y = 487 / 2 - 167.5 = 76
    for (const auto& row : table)
        EXPECT_EQ (row.c->getBounds(), row.compact.translated (0, 76)) << row.c->getName();
    EXPECT_EQ (e.generalView.getBounds(), Rect (0, 0, 1024, 487));
    EXPECT_EQ (e.getListPopupBounds (0), juce::Rectangle<float> (705, 75 - 0.5f, 145, 210)); // desktop origin in both
}

TEST_F (EditorFixture, ListSelectionsStayInTheirTables)
{
    // Rows are list id, chosen index and the expected stored reverb preset and room type. List 0
    // takes 0..8 and list 1 takes 0..3; any index outside these, or an unknown list id, must end
    // with both at 0.
    const struct { int listId; int index; int reverb; int room; } cases[] = {
        { 0, 8, 8, 0 }, { 0, 9, 0, 0 }, { 0, 1000, 0, 0 }, { 0, -3, 0, 0 },
        { 1, 3, 0, 3 }, { 1, 4, 0, 0 }, { 1, 77, 0, 0 },
        { 2, 5, 0, 0 }, // no such list
    };
    for (const auto& c : cases)
    {
        processor.reverbPreset = 0;
        processor.roomType = 0;
        editor->listItemSelected (c.listId, c.index);
        EXPECT_EQ (processor.reverbPreset.load(), c.reverb) << c.listId << "/" << c.index;
        EXPECT_EQ (processor.roomType.load(), c.room) << c.listId << "/" << c.index;
    }
}

TEST_F (EditorFixture, ChoosingARowClosesThePopupAndStoresIt)
{
    auto& list = editor->reverbPresetList;
    // revealToggled opens the popup so that a click on one of its rows can be tested.
    list.revealToggled();
    ASSERT_TRUE (list.isOpen());
    // The popup is 210 high; taking 17 off both top and bottom leaves 176 for nine rows, and 8.5
    // rows down is the middle of the ninth row, index 8, at about y 183.
    const float rowEight = 17.0f + 8.5f * (210.0f - 34.0f) / 9.0f;
    kittest::click (list, 40.0f, rowEight);
    EXPECT_FALSE (list.isOpen());
    EXPECT_EQ (processor.reverbPreset.load(), 8);
    EXPECT_EQ (list.head.text, "Dark Large");
}

TEST_F (EditorFixture, StoredIndicesOutsideTheTablesShowTheFirstItem)
{
    // Both stored indices are outside their tables before a fresh editor is built on this
    // processor.
    processor.reverbPreset = 42;
    processor.roomType = -7;
    RumloAudioProcessorEditor second (processor);
    EXPECT_EQ (second.reverbPresetList.head.text, "Small");
    EXPECT_EQ (second.roomTypeList.head.text, "Natural Room");
}

TEST_F (EditorFixture, MasterControlsFollowTheHostOnTheNextTick)
{
    // The expected order of boundControls, each paired with the host parameter it follows.
    const struct { EComponent* control; int index; } bound[] = {
        { &editor->knobReverbLevel, ReverbLevel }, { &editor->knobReverbDecay, ReverbDecay },
        { &editor->knobHiShelf, HiShelf }, { &editor->knobRoomLevel, RoomLevel }, { &editor->outputFader, OutputVolume },
    };
    ASSERT_EQ (editor->boundControls.size(), std::size (bound));
    for (size_t i = 0; i < std::size (bound); ++i)
    {
        EXPECT_EQ (editor->boundControls[i], bound[i].control);
        EXPECT_EQ (bound[i].control->value, param (bound[i].index).getValue()); // shown before the first paint
        // Each parameter gets a different value, from 0.125 up to 0.625, so a swapped binding
        // would show.
        param (bound[i].index).setValue (0.125f + 0.125f * static_cast<float> (i));
    }
    // One tick is expected to copy every host value into its control.
    editor->timerCallback();
    for (size_t i = 0; i < std::size (bound); ++i)
        EXPECT_EQ (bound[i].control->value, 0.125f + 0.125f * static_cast<float> (i));
}

TEST_F (EditorFixture, KnobDragWritesTheParameterAndShowsItsValueAboveTheKnob)
{
    auto& knob = editor->knobReverbDecay;
    knob.mouseDown (kittest::mouseAt (knob, 24, 24));
    // The press shows the overlay above the knob: its 50-pixel width centred on the knob's middle
    // at 895 + 24 gives x 894, and its 18 rows end 4 pixels above the knob's top at 145, giving y
    // 123.
    EXPECT_EQ (editor->changeView.getBounds(), Rect (894, 123, 50, 18));
    EXPECT_TRUE (editor->changeView.showing);

    knob.mouseDrag (kittest::mouseAt (knob, 24, -200)); // far up: the top of the range
    EXPECT_EQ (param (ReverbDecay).getValue(), 1.0f);
    EXPECT_EQ (editor->changeView.text, "5000 ms");
    knob.mouseUp (kittest::mouseAt (knob, 24, -200));
    EXPECT_FALSE (editor->changeView.showing);

    // A wheel step changes the value and the text but does not show the overlay.
    editor->knobHiShelf.mouseWheelMove (kittest::mouseAt (editor->knobHiShelf, 24, 24), kittest::wheelBy (-10.0f));
    // A -10 wheel delta takes HiShelf to the bottom of its range, shown as -40.0 dB.
    EXPECT_EQ (param (HiShelf).getValue(), 0.0f);
    EXPECT_EQ (editor->changeView.text, "-40.0 dB");
    EXPECT_FALSE (editor->changeView.showing);
}

TEST_F (EditorFixture, MetersJumpUpAndFallOneDecibelPerTick)
{
    // Peaks are linear: 1.0 is 0 dB and 2.0 is about 6.02 dB.
    processor.meterPeakLeft = 1.0f;
    processor.meterPeakRight = 2.0f;
    editor->timerCallback();
    EXPECT_EQ (editor->meterLeft.levelDb, 0.0f);
    EXPECT_GT (editor->meterRight.levelDb, 6.0f); // not clipped here
    EXPECT_EQ (processor.meterPeakLeft.load(), 0.0f); // taken by the tick

    // With no new peak, each tick lowers the level by 1 dB: -1, -2, -3.
    for (int tick = 1; tick <= 3; ++tick)
    {
        editor->timerCallback();
        EXPECT_EQ (editor->meterLeft.levelDb, -static_cast<float> (tick));
    }
    for (int tick = 0; tick < 100; ++tick)
        editor->timerCallback();
    // After a hundred more ticks the level stops at the -100 dB floor and goes no lower.
    EXPECT_EQ (editor->meterLeft.levelDb, -100.0f);

    // A peak of 0.00001 is -100 dB, so it neither raises nor lowers a level already at the floor.
    EXPECT_EQ (RumloAudioProcessorEditor::nextMeterLevel (-100.0f, 0.00001f), -100.0f);
}

TEST (EditorTypefaces, EditorsShareOneSetAndTheLastFreesIt)
{
    RumloAudioProcessor processor;
    // No editor exists yet, so no set is held.
    ASSERT_EQ (SharedTypefaceSet::get(), nullptr);
    auto first = std::make_unique<RumloAudioProcessorEditor> (processor);
    auto* set = SharedTypefaceSet::get();
    ASSERT_NE (set, nullptr);
    EXPECT_EQ (set->first.getTypefaceName(), "Overpass");
    EXPECT_EQ (set->third.getTypefaceName(), "Rubik");

    auto second = std::make_unique<RumloAudioProcessorEditor> (processor);
    // A second editor reuses the same set and raises the user count to 2.
    EXPECT_EQ (SharedTypefaceSet::get(), set);
    EXPECT_EQ (SharedTypefaceSet::getUserCount(), 2);

    first.reset();
    EXPECT_EQ (SharedTypefaceSet::get(), set);
    second.reset();
    EXPECT_EQ (SharedTypefaceSet::get(), nullptr);
    EXPECT_EQ (SharedTypefaceSet::getUserCount(), 0);
}

namespace
{
// Records the host-side gesture calls of one parameter.
struct GestureRecorder : juce::AudioProcessorParameter::Listener
{
    juce::StringArray calls;
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { calls.add (starting ? "begin" : "end"); }
};
} // namespace

TEST_F (EditorFixture, GesturesStayPairedWhenTheControlIsDisabledMidDrag)
{
    for (bool disableMidDrag : { false, true })
    {
        SCOPED_TRACE (disableMidDrag ? "disabled mid drag" : "enabled");
        GestureRecorder recorder;
        param (OutputVolume).addListener (&recorder);

        auto& fader = editor->outputFader;
        // Enabled again at the start of each pass, since the previous pass may have left the page
        // disabled.
        editor->generalView.setEnabled (true);
        fader.mouseDown (kittest::mouseAt (fader, 18, 60));
        if (disableMidDrag)
            editor->generalView.setEnabled (false);
        fader.mouseDrag (kittest::mouseAt (fader, 18, 40));
        fader.mouseUp (kittest::mouseAt (fader, 18, 40));

        // Even when the page is disabled mid-drag, the host must see one begin and one end, and
        // the overlay must be hidden after release.
        EXPECT_EQ (recorder.calls, juce::StringArray ("begin", "end"));
        EXPECT_FALSE (editor->changeView.showing);
        param (OutputVolume).removeListener (&recorder);
    }
}
