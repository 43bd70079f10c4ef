/*
 * Tests the humanize popup against AmountStore, a delegate holding six amounts. The popup reads
 * the amounts at setup, asks the delegate where to open, and reports each slider change as popup
 * id, type and value. Showing puts the popup over a plate that fills the page; the tests drive the
 * sliders and the plate with direct mouse calls and read the percent labels.
 */
#include "tests/ui/kit/KitTestSupport.h"
#include "ui/slots/HumanizeEditor.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
// Holds the six amounts and answers with fractional bounds.
struct AmountStore : HumanizeEditor::Delegate
{
    void humanizeValueChanged (int popupId, int type, float value) override
    {
        // Each report reads like "0 0 1.00": popup id, type and the value to two decimals.
        reports.push_back (std::to_string (popupId) + " " + std::to_string (type) + " " + juce::String (value, 2).toStdString());
        amounts[(size_t) type] = value;
    }
    // Fractional bounds, which the popup is expected to round to 225, 120, 370 by 250.
    juce::Rectangle<float> getHumanizePopupBounds (int) override { return { 225.4f, 119.6f, 370.2f, 249.5f }; }
    // Types outside 0 to 5 read as 0.
    float getHumanizeValue (int type) override { return juce::isPositiveAndBelow (type, 6) ? amounts[(size_t) type] : 0.0f; }

    // The labels show these right after setup, as 80.0%, 30.0% and so on.
    std::array<float, 6> amounts { 0.8f, 0.3f, 0.2f, 0.0f, 0.1f, 0.0f };
    std::vector<std::string> reports;
};

struct PopupFixture : ::testing::Test
{
    PopupFixture()
    {
        page.setSize (1024, 488);
        popup.setup (&page, &store);
    }

    juce::String text (int row) const { return popup.valueLabels[(size_t) row].getText(); }

    juce::Component page;
    AmountStore store;
    HumanizeEditor popup;
};
} // namespace

TEST_F (PopupFixture, OpensAtTheRoundedBoundsOverAPlateAndClosesFromThePlateOnly)
{
    popup.show();
    EXPECT_EQ (popup.getParentComponent(), &page);
    EXPECT_EQ (popup.plate.getParentComponent(), &page);
    EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (225, 120, 370, 250));
    EXPECT_EQ (popup.plate.getBounds(), page.getLocalBounds());
    EXPECT_EQ (page.getIndexOfChildComponent (&popup), page.getNumChildComponents() - 1) << "on top of its plate";

    popup.mouseDown (kittest::mouseAt (popup, 200, 100)); // inside the box
    EXPECT_TRUE (popup.isShowing());

    // Only a press on the plate closes; the popup and the plate both leave the page.
    popup.plate.mouseDown (kittest::mouseAt (popup.plate, 5, 5));
    EXPECT_FALSE (popup.isShowing());
    EXPECT_EQ (page.getNumChildComponents(), 0);
    popup.hide(); // closing twice is harmless
}

TEST_F (PopupFixture, DraggingASliderWritesTheAmountAndShowsItInPercent)
{
    popup.setBounds (0, 0, 370, 250);
    auto& time = popup.sliders[0];
    ASSERT_EQ (time.getWidth(), 200);

    // Dragging 300 pixels to the right on a 200-pixel slider clamps the amount at 1, shown as
    // 100.0%.
    time.mouseDown (kittest::mouseAt (time, 100, 12));
    time.mouseDrag (kittest::mouseAt (time, 400, 12));
    time.mouseUp (kittest::mouseAt (time, 400, 12));
    EXPECT_EQ (store.reports.back(), "0 0 1.00");
    EXPECT_EQ (text (0), "100.0%");

    time.mouseDown (kittest::mouseAt (time, 100, 12));
    // Dragging far to the left clamps at 0.
    time.mouseDrag (kittest::mouseAt (time, -300, 12));
    time.mouseUp (kittest::mouseAt (time, -300, 12));
    EXPECT_EQ (store.amounts[0], 0.0f);
    EXPECT_EQ (text (0), "0.0%");

    auto& velocity = popup.sliders[1];
    // A double-click resets this slider from 0.3 to 0.
    velocity.mouseDoubleClick (kittest::mouseAt (velocity, 50, 12));
    EXPECT_EQ (store.amounts[1], 0.0f);
    EXPECT_EQ (text (1), "0.0%");
}

TEST_F (PopupFixture, SetValuesMovesEveryHandleAndText)
{
    const char* defaults[] = { "80.0%", "30.0%", "20.0%", "0.0%", "10.0%", "0.0%" };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (text (i), defaults[i]);

    store.amounts = { 0.25f, 0.5f, 0.75f, 1.0f, 0.05f, 0.6f };
    popup.setValues (store.amounts.data());
    const char* loaded[] = { "25.0%", "50.0%", "75.0%", "100.0%", "5.0%", "60.0%" };
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (popup.sliders[(size_t) i].value, store.amounts[(size_t) i]);
        EXPECT_EQ (text (i), loaded[i]);
    }
    EXPECT_TRUE (store.reports.empty()) << "showing values reports nothing";
}

TEST_F (PopupFixture, RowsSitOnTheirGrid)
{
    popup.setBounds (0, 0, 370, 250);
    for (int i = 0; i < 6; ++i)
    {
        // Row i sits at y 30 + 33 × i, from 30 down to 195 for the sixth row.
        EXPECT_EQ (popup.sliders[(size_t) i].getBounds(), juce::Rectangle<int> (100, 30 + 33 * i, 200, 25));
        EXPECT_EQ (popup.valueLabels[(size_t) i].getBounds(), juce::Rectangle<int> (300, 30 + 33 * i, 100, 25));
        EXPECT_TRUE (popup.sliders[(size_t) i].horizontal);
        EXPECT_TRUE (popup.sliders[(size_t) i].drawCentreLine);
    }
}
