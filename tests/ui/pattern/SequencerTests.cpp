/*
 * Tests the slot pattern editor, which is built on a page component with a pattern and a callback
 * recorder. It checks how the header, canvas and playhead are laid out, and that header controls
 * write into both the pattern and the canvas. It also covers the length stepper's limits, stored
 * values outside their tables, modifier polling, instrument changes, the grid popup and the
 * pattern browser. EditorCallbacks turns each editor request into a string, so one vector
 * comparison checks both which requests were made and their order.
 */
#include "engine/patterns/SEQPatternData.h"
#include "tests/ui/kit/KitTestSupport.h"
#include "resources/ResourceTable.h"
#include "ui/kit/SharedTypefaceSet.h"
#include "ui/pattern/Sequencer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Records every request except slotChanged as "verb slot ...", so tests compare exact text and
// order rather than counting calls.
struct EditorCallbacks : SequencerCallbacks
{
    void slotChanged (int) override {}
    void closeSlotPage (int slot) override { calls.push_back ("close " + juce::String (slot)); }
    void factoryPatternChosen (int slot, int c, int i) override
    {
        calls.push_back ("pattern " + juce::String (slot) + " " + juce::String (c) + " " + juce::String (i));
    }
    void loadSlot (int slot) override { calls.push_back ("load " + juce::String (slot)); }
    void saveSlot (int slot) override { calls.push_back ("save " + juce::String (slot)); }
    void resetSlot (int slot) override { calls.push_back ("reset " + juce::String (slot)); }

    // Filled in arrival order; HeaderActionsReachThePatternAndTheEditor compares the whole vector
    // at once.
    std::vector<juce::String> calls;
};

// A slot's pattern editor on a slot page of the editor's size.
struct SequencerFixture : ::testing::Test
{
    // The default height of 488 leaves room for the close button; a page of 335 hides it, as
    // CompactPageHidesTheCloseButton shows.
    explicit SequencerFixture (int pageHeight = 488)
    {
        page.setSize (1024, pageHeight);
        // The slot number 5 comes back in every recorded call, for example "close 5". Members are
        // destroyed in reverse order, so the sequencer goes first while the page, pattern and
        // callbacks it points to still exist.
        sequencer = std::make_unique<Sequencer> (&page, &pattern, &callbacks, 5);
        sequencer->setBounds (0, 0, 1024, 320);
        page.addAndMakeVisible (*sequencer);
    }

    SEQHeader& header() { return sequencer->header; }

    juce::Component page;
    SEQPatternData pattern;
    EditorCallbacks callbacks;
    std::unique_ptr<Sequencer> sequencer;
};

// ctrl carries the left button for synthetic mouse events; ctrlKey and shiftKey are the bare keys
// passed to applyModifiers.
const juce::ModifierKeys ctrl (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys ctrlKey (juce::ModifierKeys::ctrlModifier);
const juce::ModifierKeys shiftKey (juce::ModifierKeys::shiftModifier);
} // namespace

// The 320-pixel sequencer splits into a 48-pixel header and a 272-pixel canvas (320 - 48). The
// 2-pixel playhead at y 305 is child index 2, so it is painted over both. The close button's x is
// the width minus 34.
TEST_F (SequencerFixture, StacksHeaderCanvasAndPlayhead)
{
    EXPECT_EQ (header().getBounds(), juce::Rectangle<int> (0, 0, 1024, 48));
    EXPECT_EQ (sequencer->canvas.getBounds(), juce::Rectangle<int> (0, 48, 1024, 272));
    EXPECT_EQ (sequencer->playhead.getBounds(), juce::Rectangle<int> (0, 305, 1024, 2));
    EXPECT_EQ (sequencer->getIndexOfChildComponent (&sequencer->playhead), 2);

    EXPECT_TRUE (header().closeButton.isVisible());
    EXPECT_EQ (header().closeButton.getX(), 1024 - 34);
    EXPECT_EQ (header().lengthStepper.getBounds(), juce::Rectangle<int> (811, 8, 70, 32));
}

// A page of 335 instead of 488 hides the close button and moves the grid list and length stepper
// left of where they sit in the full layout.
TEST (SequencerLayout, CompactPageHidesTheCloseButton)
{
    juce::Component page;
    page.setSize (1024, 335);
    SEQPatternData pattern;
    EditorCallbacks callbacks;
    Sequencer sequencer (&page, &pattern, &callbacks, 0);
    sequencer.setBounds (0, 0, 1024, 300);

    EXPECT_FALSE (sequencer.header.closeButton.isVisible());
    EXPECT_EQ (sequencer.header.gridList.head.getX(), 455);
    EXPECT_EQ (sequencer.header.lengthStepper.getX(), 675);
}

// A plain click sets the primary mode in both the pattern and the canvas, and a ctrl click sets
// the secondary one. A release at y 90 falls outside the tab, so it leaves editMode alone.
TEST_F (SequencerFixture, HeaderActionsReachThePatternAndTheEditor)
{
    auto& tabs = header().tabs;
    kittest::click (tabs.tabs[editDuration], 10.0f, 10.0f);
    EXPECT_EQ (pattern.editMode, editDuration);
    EXPECT_EQ (sequencer->canvas.editMode, editDuration);
    EXPECT_TRUE (tabs.tabs[editDuration].primary);
    EXPECT_FALSE (tabs.tabs[editVelocity].primary);

    tabs.tabs[editPitch].mouseDown (kittest::mouseAt (tabs.tabs[editPitch], 10.0f, 10.0f, ctrl));
    tabs.tabs[editPitch].mouseUp (kittest::mouseAt (tabs.tabs[editPitch], 10.0f, 10.0f, ctrl));
    EXPECT_EQ (pattern.secondaryEditMode, editPitch);
    EXPECT_TRUE (tabs.tabs[editPitch].secondary);
    EXPECT_FALSE (tabs.tabs[editDuration].secondary);

    // Released outside the tab: nothing.
    tabs.tabs[editGain].mouseDown (kittest::mouseAt (tabs.tabs[editGain], 10.0f, 10.0f));
    tabs.tabs[editGain].mouseUp (kittest::mouseAt (tabs.tabs[editGain], 10.0f, 90.0f));
    EXPECT_EQ (pattern.editMode, editDuration);

    header().listItemSelected (SEQHeader::gridListId, grid32);
    EXPECT_EQ (pattern.grid, grid32);
    EXPECT_EQ (sequencer->canvas.grid, grid32);
    // Only SEQHeader::gridListId changes the grid, so id 0 with gridOff leaves grid32 in place.
    header().listItemSelected (0, gridOff); // not the grid list
    EXPECT_EQ (pattern.grid, grid32);

    kittest::click (header().snapSwitch, 5.0f, 5.0f);
    kittest::click (header().moveSwitch, 5.0f, 5.0f);
    kittest::click (header().valueSwitch, 5.0f, 5.0f);
    // After one click on each switch, snap and value read false and move reads true.
    EXPECT_FALSE (pattern.snap);
    EXPECT_FALSE (sequencer->canvas.snapSwitch);
    EXPECT_TRUE (pattern.moveMode);
    EXPECT_FALSE (pattern.valueMode);

    kittest::click (header().closeButton, 5.0f, 5.0f);
    header().browser.presetListItemChosen (0, 2);
    header().browser.presetListItemChosen (1, 4);
    kittest::click (header().browser.categoryColumn.newButton, 5.0f, 5.0f);
    kittest::click (header().browser.categoryColumn.importButton, 5.0f, 5.0f);
    kittest::click (header().browser.categoryColumn.exportButton, 5.0f, 5.0f);
    // The two browser choices give a single "pattern 5 2 4". The new, import and export buttons
    // map to reset, load and save, in that order.
    EXPECT_EQ (callbacks.calls, (std::vector<juce::String> { "close 5", "pattern 5 2 4", "reset 5", "load 5", "save 5" }));
}

// Starts at length 4. Twenty clicks from 5 stop at 16, with the right arrow disabled; twenty back
// stop at 1, with the left arrow disabled.
TEST_F (SequencerFixture, LengthStepperCoversEveryLengthThePatternHolds)
{
    auto& stepper = header().lengthStepper;
    EXPECT_EQ (stepper.currentText(), "4");

    kittest::click (stepper.rightButton, 5.0f, 5.0f);
    EXPECT_EQ (stepper.currentText(), "5");
    EXPECT_EQ (pattern.length, 5);
    EXPECT_EQ (sequencer->canvas.length, 5);

    for (int i = 0; i < 20; ++i)
        kittest::click (stepper.rightButton, 5.0f, 5.0f);
    EXPECT_EQ (pattern.length, 16);
    EXPECT_EQ (stepper.currentText(), "16");
    EXPECT_FALSE (stepper.rightButton.enabled);

    for (int i = 0; i < 20; ++i)
        kittest::click (stepper.leftButton, 5.0f, 5.0f);
    EXPECT_EQ (pattern.length, 1);
    EXPECT_FALSE (stepper.leftButton.enabled);

    // A stored length of 12 (a factory pattern's) steps away and back again.
    pattern.length = 12;
    // syncFromPattern is what pulls a length written straight into the pattern into the stepper;
    // 12 lies inside 1 to 16, so both arrows come back.
    sequencer->syncFromPattern();
    EXPECT_EQ (stepper.currentText(), "12");
    EXPECT_TRUE (stepper.leftButton.enabled);
    EXPECT_TRUE (stepper.rightButton.enabled);
    kittest::click (stepper.leftButton, 5.0f, 5.0f);
    EXPECT_EQ (pattern.length, 11);
    kittest::click (stepper.rightButton, 5.0f, 5.0f);
    EXPECT_EQ (pattern.length, 12);
    EXPECT_EQ (stepper.currentText(), "12");
}

TEST_F (SequencerFixture, EveryLengthIsDrawnBetweenTheArrows)
{
    // In the editor's own typeface where it is embedded.
    int size = 0;
    const char* overpass = findResource ("overpassregular_otf", size);
    const juce::Font font = overpass != nullptr ? juce::Font (juce::Typeface::createSystemTypefaceFor (overpass, (size_t) size))
                                                : juce::Font();
    // Uses the embedded Overpass face when the resource exists and the default font otherwise;
    // released at the end so no later test inherits it.
    SharedTypefaceSet::acquire (font, font, font);

    auto& stepper = header().lengthStepper;
    stepper.leftButton.setVisible (false); // only the number is painted
    stepper.rightButton.setVisible (false);
    // With the 32-pixel stepper height from the layout test this is (32 + 24) / 2 = 28, leaving
    // the number x 28 to 42 of the 70-pixel stepper.
    const int arrowEnd = (stepper.getHeight() + 24) / 2; // the 24-pixel arrows sit centred in square buttons

    for (int length = 1; length <= numPatternSteps; ++length)
    {
        SCOPED_TRACE (length);
        pattern.length = length;
        sequencer->syncFromPattern();
        const auto text = kittest::opaqueBounds (kittest::paintToImage (stepper));
        // An ellipsis would paint only a few short pixels, so a height of at least 10 shows real
        // digits were drawn.
        EXPECT_GE (text.getHeight(), 10) << "digits, not an ellipsis";
        EXPECT_GE (text.getX(), arrowEnd);
        EXPECT_LE (text.getRight(), stepper.getWidth() - arrowEnd);
    }
    SharedTypefaceSet::release();
}

// Each stored value is outside its range: length 0, grid 40, modes -2 and 9, instrument 77. The
// header must still show valid choices: length "1", grid "Off" and the velocity tab.
TEST_F (SequencerFixture, StoredSettingsOutsideTheirTablesAreShownSafely)
{
    pattern.length = 0;
    pattern.grid = 40;
    pattern.editMode = -2;
    pattern.secondaryEditMode = 9;
    pattern.instrument = 77;
    sequencer->syncFromPattern();

    EXPECT_EQ (header().lengthStepper.currentText(), "1");
    EXPECT_EQ (header().gridList.head.text, "Off");
    EXPECT_TRUE (header().tabs.tabs[editVelocity].primary);

    auto& canvas = sequencer->canvas;
    canvas.mouseDown (kittest::mouseAt (canvas, 500.0f, 100.0f));
    canvas.mouseUp (kittest::mouseAt (canvas, 500.0f, 100.0f));
    // Painting the whole sequencer with these values must finish without leaving the tables.
    kittest::paintToImage (*sequencer);

    int events = 0;
    for (const auto& step : pattern.steps)
        for (auto* e = step.first; e != nullptr; e = e->next)
        {
            ++events;
            EXPECT_GE (e->sound, 1);
            EXPECT_LE (e->sound, 8);
        }
    // The one click makes exactly one event, in step 0, with a sound clamped into 1 to 8 despite
    // instrument 77.
    EXPECT_EQ (events, 1);
    EXPECT_NE (pattern.steps[0].first, nullptr);
}

TEST_F (SequencerFixture, PollAppliesCtrlAndShift)
{
    auto& canvas = sequencer->canvas;

    // While ctrl is held the canvas works in the secondary mode, duration; releasing returns to
    // velocity.
    sequencer->applyModifiers (ctrlKey);
    EXPECT_TRUE (canvas.useSecondaryMode);
    EXPECT_EQ (canvas.modeInUse(), editDuration);
    sequencer->applyModifiers ({});
    EXPECT_EQ (canvas.modeInUse(), editVelocity);

    // Shift suspends snapping while the magnet is on ...
    sequencer->applyModifiers (shiftKey);
    EXPECT_FALSE (canvas.snap);
    EXPECT_FALSE (header().snapSwitch.on);
    // While shift is held the cell width is 10.
    EXPECT_FLOAT_EQ (canvas.cellWidth(), 10.0f);
    sequencer->applyModifiers ({});
    EXPECT_TRUE (canvas.snap);
    EXPECT_TRUE (header().snapSwitch.on);

    // ... and changes nothing with the magnet off.
    sequencer->snapToggled (false);
    // snapToggled is the sequencer's handler, so the switch's own state is set by hand to match,
    // as a click would.
    header().snapSwitch.on = false;
    sequencer->applyModifiers (shiftKey);
    EXPECT_FALSE (canvas.snap);
    EXPECT_FALSE (header().snapSwitch.on);
    // With the magnet off, shift is not recorded as held, so releasing it later has no snap state
    // to restore.
    EXPECT_FALSE (sequencer->shiftHeld);
}

// Step 14 lies past the length of 4, yet the instrument change must still reach it.
TEST_F (SequencerFixture, InstrumentChangeReachesEveryStep)
{
    SEQEventValues values;
    pattern.steps[1].insertEvent (values, 0.0f, pattern.lock);
    pattern.steps[14].insertEvent (values, 0.5f, pattern.lock); // beyond the length of 4

    sequencer->instrumentChanged (instrumentTambourine);
    EXPECT_EQ (pattern.instrument, instrumentTambourine);
    // Event and canvas sounds are the instrument index plus one.
    EXPECT_EQ (sequencer->canvas.sound, instrumentTambourine + 1);
    EXPECT_EQ (pattern.steps[1].first->sound, instrumentTambourine + 1);
    EXPECT_EQ (pattern.steps[14].first->sound, instrumentTambourine + 1);
}

TEST_F (SequencerFixture, GridListPopupOpensBesideItsHead)
{
    // Opening puts the popup beside its head, at 586,35 and 76 by 160.
    header().gridList.revealToggled();
    EXPECT_TRUE (header().gridList.isOpen());
    EXPECT_EQ (header().gridList.getBounds(), juce::Rectangle<int> (586, 35, 76, 160));

    header().gridList.mouseDown (kittest::mouseAt (header().gridList, 10.0f, 135.0f)); // the last row, "1/32"
    header().gridList.mouseUp (kittest::mouseAt (header().gridList, 10.0f, 135.0f));
    EXPECT_EQ (pattern.grid, grid32);
    // Choosing a row sets the grid and closes the popup in the same release.
    EXPECT_FALSE (header().gridList.isOpen());
}

TEST_F (SequencerFixture, PatternsButtonOpensTheBrowserOverThePage)
{
    kittest::click (header().patternsButton, 5.0f, 5.0f);
    auto& browser = header().browser;
    // The browser moves from the header to the page, fills it and is its last child, so it draws
    // over everything else.
    EXPECT_EQ (browser.getParentComponent(), &page);
    EXPECT_EQ (browser.getBounds(), page.getLocalBounds());
    EXPECT_EQ (page.getIndexOfChildComponent (&browser), page.getNumChildComponents() - 1);
    EXPECT_EQ (browser.presetButton.getBounds(), juce::Rectangle<int> (90, -28, 1024, 48));
}
