/*
 * Checks the slot pages of the editor: where pads, pattern editors and panels sit in the full and
 * compact window, how a thumbnail click opens a slot page and the close button returns, and how
 * instrument, sync mode, knobs and a loaded state reach the pattern, the parameters and the views.
 * The pad's play position is checked through PadButton::playFraction and the pad's poll.
 */
#include "tests/ui/slots/SlotFrontTestSupport.h"

#include <vector>

using slottest::EditorFixture;
using Rect = juce::Rectangle<int>;

namespace
{
struct SlotPagesFixture : EditorFixture
{
    // True when the editor view holds exactly two children, this slot's pattern editor and panel,
    // so no other slot's page is left open.
    bool onlyChildrenOfSlotPage (int slot)
    {
        auto& view = editor->editorView;
        return view.getNumChildComponents() == 2 && pages().sequencers[(size_t) slot]->getParentComponent() == &view
               && pages().slotViews[(size_t) slot].getParentComponent() == &view;
    }
};
} // namespace

TEST_F (SlotPagesFixture, PadsFormAGridAndEverySlotPageFillsTheWindow)
{
    // The two pads fit four per row: pad 5 at row 1, column 1 and pad 11 at row 2, column 3, so
    // columns are 352 / 2 = 176 apart and rows 144, leaving 8 pixels between pads of 168 by 136.
    EXPECT_EQ (pages().pads[5].getBounds(), Rect (208, 176, 168, 136));
    EXPECT_EQ (pages().pads[11].getBounds(), Rect (560, 320, 168, 136));
    for (int i = 0; i < numSlots; ++i)
    {
        EXPECT_EQ (pages().pads[(size_t) i].getParentComponent(), &editor->generalView);
        // The pattern editor takes the top 320 pixels and the panel the 168 below; neither has a
        // parent until its page opens.
        EXPECT_EQ (pages().sequencers[(size_t) i]->getBounds(), Rect (0, 0, 1024, 320));
        EXPECT_EQ (pages().slotViews[(size_t) i].getBounds(), Rect (0, 320, 1024, 168));
        EXPECT_EQ (pages().sequencers[(size_t) i]->getParentComponent(), nullptr);
    }

    // The panel moves to the right side, 743 + 281 = 1024 wide together.
    editor->setSize (1024, 335); // compact
    EXPECT_EQ (pages().pads[5].getBounds(), Rect (185, 121, 158, 95));
    EXPECT_EQ (pages().slotViews[0].getBounds(), Rect (743, 0, 281, 335));
    EXPECT_EQ (pages().sequencers[0]->getBounds(), Rect (0, 0, 743, 319));
}

TEST_F (SlotPagesFixture, ThumbnailClickOpensTheSlotPageAndCloseReturnsWithThePadRefreshed)
{
    auto& pad = pages().pads[3];
    kittest::click (pad.thumbnail, 10, 10);
    EXPECT_TRUE (editor->editorView.isVisible());
    EXPECT_FALSE (editor->generalView.isVisible());
    EXPECT_TRUE (onlyChildrenOfSlotPage (3));
    EXPECT_EQ (pages().openSlot(), 3);

    // An event added on the slot page shows on the pad once the page closes.
    const int before = pad.thumbnail.eventCount;
    SEQEventValues values;
    // The event goes straight into the pattern, past every view, so only the refresh on closing
    // can raise the pad's count.
    pattern (3).steps[1].insertEvent (values, 0.5f, pattern (3).lock);
    kittest::click (pages().sequencers[3]->header.closeButton, 2, 2);

    EXPECT_FALSE (editor->editorView.isVisible());
    EXPECT_TRUE (editor->generalView.isVisible());
    EXPECT_EQ (editor->editorView.getNumChildComponents(), 0);
    EXPECT_EQ (pages().openSlot(), -1);
    EXPECT_EQ (pad.thumbnail.eventCount, before + 1);
}

TEST_F (SlotPagesFixture, InstrumentFromThePanelShowsOnThePadAndSoundsInEveryEvent)
{
    auto& p = pattern (7);
    EngineTestSupport::setEvents (p, { 0.0, 1.5, 3.25 }, 1, 4);
    SEQEventValues beyond;
    p.steps[12].insertEvent (beyond, 0.0f, p.lock); // beyond the length, kept for when it grows

    pages().openSlotPage (7);
    // Choosing an instrument rewrites every event's sound to the instrument plus one, the event
    // beyond the length included.
    pages().slotViews[7].listItemSelected (0, instrumentCalabash);
    EXPECT_EQ (pages().pads[7].instrumentList.selectedIndex, (int) instrumentCalabash);
    EXPECT_EQ (p.instrument, instrumentCalabash);
    for (const auto& step : p.steps)
        for (const auto* e : step.events)
            EXPECT_EQ (e->sound, instrumentCalabash + 1);

    // The pad's own list goes the same way, without touching the panel.
    pages().pads[7].listItemSelected (0, instrumentSeeds);
    EXPECT_EQ (p.instrument, instrumentSeeds);
    EXPECT_EQ (p.steps[12].events[0]->sound, instrumentSeeds + 1);
}

TEST_F (SlotPagesFixture, SyncModeFromPadOrPanelIsWrittenIntoThePattern)
{
    pages().pads[2].syncModeButtons.radioClicked (syncNone);
    EXPECT_EQ (pattern (2).syncMode, syncNone);
    pages().slotViews[2].syncModeButtons.radioClicked (syncTimeline);
    EXPECT_EQ (pattern (2).syncMode, syncTimeline);
    EXPECT_TRUE (pages().pads[2].syncModeButtons.buttons[syncNone].selected) << "no other component is told";
}

TEST_F (SlotPagesFixture, AStateShowsInEveryPadPatternEditorPanelAndBrowser)
{
    // Another instance's state: changed patterns, sync modes and factory choices.
    RumloAudioProcessor other;
    // Slot i gets i + 1 events a quarter beat apart, instrument and sync mode i modulo their
    // counts, length 3 + i % 6 and, on even slots only, factory row i % 10 with column 1.
    for (int i = 0; i < numSlots; ++i)
    {
        auto& p = other.synth.patterns[(size_t) i];
        std::vector<double> beats;
        for (int e = 0; e <= i; ++e)
            beats.push_back (0.25 * e);
        EngineTestSupport::setEvents (p, beats, 1 + i % numInstruments, 4);
        p.instrument = i % numInstruments;
        p.syncMode = i % numSyncModes;
        p.length = 3 + i % 6; // every event lies within it
        other.factoryPatternRow[(size_t) i] = i % 2 == 0 ? i % 10 : -1;
        other.factoryPatternColumn[(size_t) i] = i % 2 == 0 ? 1 : -1;
    }
    juce::MemoryBlock state;
    other.writeStateChunk (state, false);
    ASSERT_TRUE (processor.readStateChunk (state.getData(), (int) state.getSize(), false));
    // The views only show the read state once the editor is told of the change.
    editor->changeListenerCallback (&processor);

    for (int i = 0; i < numSlots; ++i)
    {
        SCOPED_TRACE (i);
        auto& pad = pages().pads[(size_t) i];
        EXPECT_EQ (pad.thumbnail.eventCount, i + 1);
        EXPECT_EQ (pad.instrumentList.selectedIndex, i % numInstruments);
        EXPECT_TRUE (pad.syncModeButtons.buttons[i % numSyncModes].selected);
        EXPECT_TRUE (pages().slotViews[(size_t) i].syncModeButtons.buttons[i % numSyncModes].selected);
        EXPECT_EQ (pages().slotViews[(size_t) i].instrumentList.selectedIndex, i % numInstruments);
        // The stepper's index is the length minus one: slot 0's length 3 shows as index 2.
        EXPECT_EQ (pages().sequencers[(size_t) i]->header.lengthStepper.index, 2 + i % 6);
        const int row = i % 2 == 0 ? i % 10 : -1;
        EXPECT_EQ (pad.browser.selectedCategory, row);
        EXPECT_EQ (pages().sequencers[(size_t) i]->header.browser.selectedCategory, row);
        EXPECT_EQ (pad.browser.selectedEntry, row >= 0 ? 1 : -1);
    }
}

TEST_F (SlotPagesFixture, PadKnobsWriteTheirSlotsPanAndGainWithGestures)
{
    struct GestureLog : juce::AudioProcessorParameter::Listener
    {
        // Each gesture is logged as +index when it begins and -index when it ends, so one list
        // keeps their order.
        void parameterValueChanged (int index, float) override { changes.push_back (index); }
        void parameterGestureChanged (int index, bool starting) override { gestures.push_back (starting ? index : -index); }
        std::vector<int> changes, gestures;
    } log;
    auto& params = processor.getParameters();
    const int pan = slotParamIndex (5, SlotParam::Pan), gain = slotParamIndex (5, SlotParam::Gain);
    params[pan]->addListener (&log);
    params[gain]->addListener (&log);

    auto& pad = pages().pads[5];
    EXPECT_EQ (pad.panKnob.getParameterIndex(), 60);
    EXPECT_EQ (pad.gainKnob.getParameterIndex(), 61);
    for (auto* knob : { &pad.panKnob, &pad.gainKnob })
    {
        // Dragging from y 12 up to y 2 changes the value inside one begin and end gesture per
        // knob.
        knob->mouseDown (kittest::mouseAt (*knob, 12, 12));
        knob->mouseDrag (kittest::mouseAt (*knob, 12, 2));
        knob->mouseUp (kittest::mouseAt (*knob, 12, 2));
    }
    EXPECT_EQ (log.gestures, (std::vector<int> { pan, -pan, gain, -gain }));
    EXPECT_FALSE (log.changes.empty());
    params[pan]->removeListener (&log);
    params[gain]->removeListener (&log);
}

TEST_F (SlotPagesFixture, ValueOverlayStandsOverTheDraggedSlotControl)
{
    auto& knob = pages().pads[5].gainKnob; // (8, 104, 24, 24) in the pad at (208, 176)
    knob.mouseDown (kittest::mouseAt (knob, 12, 12));
    // The overlay is 50 by 18, its left edge 25 left of the press and its top 25 above the
    // control: 208 + 8 + 12 − 25 = 203 and 176 + 104 − 25 = 255.
    EXPECT_EQ (editor->changeView.getBounds(), Rect (208 + 8 + 12 - 25, 176 + 104 - 25, 50, 18));
    knob.mouseUp (kittest::mouseAt (knob, 12, 12));

    pages().openSlotPage (5);
    auto& fader = pages().slotViews[5].gainFader; // (933, 31, 40, 112) in the panel at (0, 320)
    fader.mouseDown (kittest::mouseAt (fader, 20, 50));
    // The fader follows the same rule: 933 + 20 − 25 = 928 and 320 + 31 − 25 = 326.
    EXPECT_EQ (editor->changeView.getBounds(), Rect (933 + 20 - 25, 320 + 31 - 25, 50, 18));
    fader.mouseUp (kittest::mouseAt (fader, 20, 50));
}

TEST_F (SlotPagesFixture, PadFollowsThePlayPositionEvenWhenTheLookAheadExceedsThePattern)
{
    struct Case
    {
        int length;
        float tempo;
        double position;
        float fraction;
    };
    // The last two cases use a one-step pattern at a tempo whose look-ahead reaches past the
    // pattern's end.
    const Case cases[] = {
        { 4, 120.0f, 0.3674, 0.0f },
        { 4, 120.0f, 2.3674, 0.5f },
        { 1, 400.0f, 0.0, 0.7753f },  // look-ahead 1.22 beats: wrapped back into the step
        { 1, 900.0f, 0.5, 0.7445f },
    };
    auto& pad = pages().pads[0];
    auto& p = pattern (0);
    for (const auto& c : cases)
    {
        p.length = c.length;
        p.tempo = c.tempo;
        p.position = c.position;
        p.playing = true;
        const float x = PadButton::playFraction (p);
        EXPECT_NEAR (x, c.fraction, 0.0005f) << c.length << " " << c.tempo;
        EXPECT_TRUE (x >= 0.0f && x < 1.0f);
        pad.poll();
        EXPECT_TRUE (pad.thumbnail.playing);
    }
    // Stopping must clear the thumbnail's playing flag on the next poll.
    p.playing = false;
    pad.poll();
    EXPECT_FALSE (pad.thumbnail.playing);
}
