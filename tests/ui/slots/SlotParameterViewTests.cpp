/*
 * Tests a SlotParameterView set up for slot 3 on a 1024x488 page. A PanelHost stands in for the
 * editor: it records every delegate and control callback as a text report and keeps parameter
 * values in a map. The fixture points the host at the fixture's own pattern, so an instrument
 * choice the host writes back is visible to the panel. Each test drives the panel through
 * synthetic mouse events or direct calls. It then compares the report sequence, the pattern's
 * fields and component bounds with fixed values, first in the desktop layout and then after the
 * panel is reflowed into a narrow column.
 */
#include "tests/ui/kit/KitTestSupport.h"
#include "engine/state/ParameterTables.h"
#include "ui/slots/SlotParameterView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// The editor's side of a panel: host parameter values and the reports the
// panel sends, both through the delegate and through the controls' callback.
struct PanelHost : SlotParameterView::Delegate, MVUICallback
{
    // Records the report and, as the editor does, writes the chosen index into the shared pattern,
    // so a later refresh or repaint sees the new instrument.
    void instrumentChanged (int slot, int index) override
    {
        reports.push_back ("instrument " + std::to_string (slot) + " " + std::to_string (index));
        if (pattern != nullptr)
            pattern->instrument = index;
    }
    // std::map::operator[] inserts 0.0f for an index never written, so any parameter the test has
    // not set reads as zero.
    float getParameterValue (int index) override { return values[index]; }
    void syncModeChanged (int slot, int mode) override { reports.push_back ("sync " + std::to_string (slot) + " " + std::to_string (mode)); }
    void closeSlotPage (int slot) override { reports.push_back ("close " + std::to_string (slot)); }

    // Stores the value so that the panel's next poll reads it back through getParameterValue, and
    // logs the index to check report order.
    void controlValueChanged (EComponent*, int index, float value) override
    {
        values[index] = value;
        reports.push_back ("value " + std::to_string (index));
    }
    void beginGesture (EComponent*, int index) override { reports.push_back ("begin " + std::to_string (index)); }
    void endGesture (EComponent*, int index) override { reports.push_back ("end " + std::to_string (index)); }

    // Stays null until the fixture connects it; with null, instrument changes are only reported.
    SEQPatternData* pattern = nullptr;
    std::map<int, float> values;
    std::vector<std::string> reports;
};

using Reports = std::vector<std::string>;

struct PanelFixture : ::testing::Test
{
    static constexpr int slot = 3; // D#

    // Members are built in declaration order (page, pattern, host, panel), so every pointer handed
    // to setup refers to an object that already exists.
    PanelFixture()
    {
        host.pattern = &pattern;
        page.setSize (1024, 488);
        // The host is passed twice, once as the delegate and once as the controls' callback, so
        // both kinds of report land in one ordered list.
        panel.setup (slot, &pattern, &host, &host, &page, slotParamIndex (slot, SlotParam::Pan));
        // The panel fills the bottom 168 px of the 488 px page (320 + 168 = 488), which gives the
        // desktop layout checked in DesktopAndCompactLayouts.
        panel.setBounds (0, 320, 1024, 168);
        page.addAndMakeVisible (panel);
    }

    juce::Component page;
    SEQPatternData pattern;
    PanelHost host;
    SlotParameterView panel;
};
} // namespace

TEST_F (PanelFixture, ControlsBindTheSlotsParametersAndWriteThemWithGestures)
{
    // Each control paired with the slot parameter it must be bound to; eleven entries, one per
    // expected index in 38..48.
    const struct { EComponent* control; SlotParam param; } bindings[] = {
        { &panel.pitchKnob, SlotParam::Pitch }, { &panel.durationKnob, SlotParam::Duration },
        { &panel.humanizeKnob, SlotParam::Humanize }, { &panel.shuffleKnob, SlotParam::Shuffle },
        { &panel.panKnob, SlotParam::Pan }, { &panel.filterKnob, SlotParam::Filter },
        { &panel.delayFader, SlotParam::Delay }, { &panel.fadeInFader, SlotParam::FadeIn },
        { &panel.fadeOutFader, SlotParam::FadeOut }, { &panel.reverbFader, SlotParam::Reverb },
        { &panel.gainFader, SlotParam::Gain },
    };
    for (const auto& b : bindings)
    {
        const int index = slotParamIndex (slot, b.param);
        EXPECT_TRUE (index >= 38 && index <= 48);
        EXPECT_EQ (b.control->getParameterIndex(), index);

        // Clearing the reports for each control makes each comparison see only that control's
        // gesture.
        host.reports.clear();
        auto& c = *b.control;
        // Press, drag 20 px right and 20 px up, release: this must give exactly one value report
        // between begin and end, and leave a value above zero.
        c.mouseDown (kittest::mouseAt (c, 5, 20));
        c.mouseDrag (kittest::mouseAt (c, 25, 0));
        c.mouseUp (kittest::mouseAt (c, 25, 0));
        const auto i = std::to_string (index);
        EXPECT_EQ (host.reports, (Reports { "begin " + i, "value " + i, "end " + i }));
        EXPECT_GT (host.values[index], 0.0f);
    }

    // Automation of the gain reaches the fader at the next poll.
    host.values[slotParamIndex (slot, SlotParam::Gain)] = 0.25f;
    // poll pulls host values through getParameterValue, so a value written only on the host side
    // (as automation would be) reaches the fader.
    panel.poll();
    EXPECT_EQ (panel.gainFader.value, 0.25f);
}

TEST_F (PanelFixture, InstrumentChoiceGoesToTheEditorAndRecoloursThePanel)
{
    // The gradient must exist before the choice, or the pixel comparison below would compare
    // nothing.
    ASSERT_TRUE (panel.gradient.isValid());
    panel.instrumentList.head.mouseUp (kittest::mouseAt (panel.instrumentList.head, 5, 5)); // open
    ASSERT_TRUE (panel.instrumentList.isOpen());
    EXPECT_EQ (panel.instrumentList.getBounds(), juce::Rectangle<int> (55, 198, 230, 155));

    const auto before = panel.gradient.getPixelAt (40, 40);
    // The report carries slot 3 and instrumentCalabash's index 6; the host also writes 6 into the
    // pattern, and the selection closes the list.
    panel.listItemSelected (0, instrumentCalabash);
    EXPECT_EQ (host.reports, (Reports { "instrument 3 6" }));
    EXPECT_FALSE (panel.instrumentList.isOpen());
    // The pixel sampled at (40, 40) must change once the gradient is redrawn for the new
    // instrument.
    EXPECT_NE (panel.gradient.getPixelAt (40, 40), before) << "the calabash wash";
}

TEST_F (PanelFixture, ShuffleModeIsStoredSyncModeIsReportedAndOnlySyncHasATooltip)
{
    // The shuffle choice is written straight into the pattern, unlike the sync choice below.
    panel.shuffleModeButtons.radioClicked (0);
    EXPECT_EQ (pattern.shuffleMode, shuffleEighths);
    // syncTimeline is reported as mode 2. The host never writes sync, so the pattern keeps its
    // syncBeat value.
    panel.syncModeButtons.radioClicked (syncTimeline);
    EXPECT_EQ (host.reports, (Reports { "sync 3 2" }));
    EXPECT_EQ (pattern.syncMode, syncBeat) << "the editor writes the sync mode, not the panel";

    // Tooltip 68 wide, centred on the button centre: 72 + 36 - 34 = 74 on the left, and y 92,
    // which is 28 px above the group at 120.
    panel.syncModeButtons.radioEntered (1); // beat: centre 36 of the group at (72, 120)
    EXPECT_TRUE (panel.syncTooltip.isVisible());
    EXPECT_EQ (panel.syncTooltip.getBounds(), juce::Rectangle<int> (72 + 36 - 34, 92, 68, 28));
    EXPECT_EQ (panel.syncTooltip.index, 1);
    panel.syncModeButtons.radioExited (1);
    EXPECT_FALSE (panel.syncTooltip.isVisible());

    // The "none" tooltip is 58 wide, centred on x 12 and shifted 7 to the right: 72 + 12 - 29 + 7
    // = 62.
    panel.syncModeButtons.radioEntered (0); // none: 58 wide, 7 to the right
    EXPECT_EQ (panel.syncTooltip.getBounds(), juce::Rectangle<int> (72 + 12 - 29 + 7, 92, 58, 28));

    panel.syncModeButtons.radioExited (0);
    // Entering a shuffle button must not bring back the sync tooltip.
    panel.shuffleModeButtons.radioEntered (1);
    EXPECT_FALSE (panel.syncTooltip.isVisible());
}

TEST_F (PanelFixture, HumanisePopupEditsThePatternsAmounts)
{
    EXPECT_EQ (panel.getHumanizePopupBounds (0), juce::Rectangle<float> (225, 120, 370, 250));
    // The humanise editor is parented to the page, not the panel; its 250 px height would not fit
    // in the panel's 168 px strip.
    panel.buttonClicked (&panel.humanizeButton, 5, 5);
    EXPECT_EQ (panel.humanizeEditor.getParentComponent(), &page);

    // Index 4 is the duration amount; the value is written to the pattern and read back through
    // getHumanizeValue.
    panel.humanizeValueChanged (0, 4, 0.65f);
    EXPECT_EQ (pattern.humanizeAmounts.duration, 0.65f);
    EXPECT_EQ (panel.getHumanizeValue (4), 0.65f);

    const auto before = pattern.humanizeAmounts;
    // Indices 6 and -1 lie outside the six amounts and must change nothing; memcmp checks the
    // whole struct byte for byte.
    panel.humanizeValueChanged (0, 6, 0.9f);
    panel.humanizeValueChanged (0, -1, 0.9f);
    EXPECT_EQ (std::memcmp (&before, &pattern.humanizeAmounts, sizeof before), 0);
    EXPECT_EQ (panel.getHumanizeValue (6), 0.0f);
}

TEST_F (PanelFixture, RefreshShowsThePatternAndIgnoresSettingsOutsideTheTables)
{
    pattern.instrument = instrumentSeeds;
    pattern.shuffleMode = shuffleEighths;
    pattern.humanizeAmounts.timing = 0.25f;
    // refresh reads instrument, shuffle mode and humanise amounts from the pattern; a timing of
    // 0.25 is shown as "25.0%".
    panel.refresh();
    EXPECT_EQ (panel.instrumentList.selectedIndex, (int) instrumentSeeds);
    EXPECT_TRUE (panel.shuffleModeButtons.buttons[0].selected);
    EXPECT_EQ (panel.humanizeEditor.valueLabels[0].getText(), "25.0%");

    // A hostile state: nothing is read outside a table, nothing is shown for it.
    pattern.instrument = 99;
    // A negative shuffle mode, like instrument 99, lies outside its table.
    pattern.shuffleMode = -4;
    panel.refresh();
    // An instrument outside the table leaves no gradient instead of one built from an index
    // outside the table.
    EXPECT_TRUE (panel.gradient.isNull());
    EXPECT_FALSE (panel.shuffleModeButtons.buttons[0].selected || panel.shuffleModeButtons.buttons[1].selected);
    // Painting in this state must still complete.
    kittest::paintToImage (panel);
}

TEST_F (PanelFixture, DesktopAndCompactLayouts)
{
    // Desktop layout: knobs, shuffle buttons and gain fader at fixed positions; sync buttons
    // shown, close button hidden.
    EXPECT_EQ (panel.pitchKnob.getBounds(), juce::Rectangle<int> (288, 32, 32, 32));
    EXPECT_EQ (panel.shuffleModeButtons.getBounds(), juce::Rectangle<int> (487, 45, 64, 24));
    EXPECT_EQ (panel.gainFader.getBounds(), juce::Rectangle<int> (933, 31, 40, 112));
    EXPECT_TRUE (panel.syncModeButtons.isVisible());
    EXPECT_FALSE (panel.closeButton.isVisible());

    page.setSize (1024, 335);
    // Compact layout: the panel becomes a 281-wide column at the right edge, taking the full 335
    // height. The controls reflow, sync is hidden and close is shown 10 px from the right edge
    // (247 + 24 = 271).
    panel.setBounds (743, 0, 281, 335);
    EXPECT_EQ (panel.pitchKnob.getBounds(), juce::Rectangle<int> (177, 48, 32, 32));
    EXPECT_EQ (panel.shuffleModeButtons.getBounds(), juce::Rectangle<int> (201, 117, 64, 24));
    EXPECT_FALSE (panel.syncModeButtons.isVisible());
    EXPECT_TRUE (panel.closeButton.isVisible());
    EXPECT_EQ (panel.closeButton.getBounds(), juce::Rectangle<int> (247, 12, 24, 24));

    // Clicking close reports the panel's slot to the delegate.
    panel.buttonClicked (&panel.closeButton, 1, 1);
    EXPECT_EQ (host.reports.back(), "close 3");
}
