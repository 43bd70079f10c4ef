/*
 * Tests the radio button group: clicks and programmatic selection, hover reports with button
 * centres, layout totals and button placement, the button cap, which picture each state paints,
 * and the tooltip's drawing and click pass-through. GroupRecorder acts as the group's delegate and
 * turns each report into a short string, so a whole sequence of reports can be compared in one
 * check. RadioFixture builds groups whose default, selected and hover pictures are solid red, lime
 * and blue, so one sampled pixel shows which picture was drawn.
 */
#include "tests/ui/kit/KitTestSupport.h"
#include "ui/kit/MVRadioButtons.h"
#include "ui/kit/RBToolTip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each report becomes one string such as "enter 1 36"; the centre is cast to int, so a fractional
// centre is truncated.
struct GroupRecorder : MVRadioButtons::Delegate
{
    void radioButtonSelected (MVRadioButtons*, int index) override { reports.push_back ("select " + std::to_string (index)); }
    void radioButtonEntered (MVRadioButtons*, int index, float centreX) override
    {
        reports.push_back ("enter " + std::to_string (index) + " " + std::to_string ((int) centreX));
    }
    void radioButtonExited (MVRadioButtons*, int index) override { reports.push_back ("exit " + std::to_string (index)); }

    std::vector<std::string> reports;
};

using Reports = std::vector<std::string>;

// A group of `count` buttons of one size, painted in distinct colours for
// their default, selected and hover pictures.
struct RadioFixture : ::testing::Test
{
    void build (int count, float w = 24.0f, float h = 24.0f)
    {
        for (int i = 0; i < count; ++i)
        {
            // The picture names load nothing, and the solid pictures set just below replace them;
            // buttons[i] is read right after adding, so the loop relies on each add filling the
            // next slot in order.
            group.addButton ("no_such_picture", "no_such_picture", "no_such_picture", w, h, 0.0f);
            auto& button = group.buttons[i];
            button.defaultImage = kittest::solidImage (4, 4, juce::Colours::red);
            button.selectedImage = kittest::solidImage (4, 4, juce::Colours::lime);
            button.hoverImage = kittest::solidImage (4, 4, juce::Colours::blue);
        }

        group.delegate = &recorder;
        // Sizing the group to its own totals lays the buttons out; three 24-pixel buttons give 72
        // by 24.
        group.setSize ((int) group.getTotalWidth(), (int) group.getTotalHeight());
    }

    // Reads each button's selected flag up to buttonCount, so a test can compare the marks of the
    // whole group in one vector.
    std::vector<bool> marks() const
    {
        std::vector<bool> result;
        for (int i = 0; i < group.buttonCount; ++i)
            result.push_back (group.buttons[i].selected);
        return result;
    }

    GroupRecorder recorder;
    MVRadioButtons group;
};
} // namespace

TEST_F (RadioFixture, ClickSelectsOneAndReportsOnce)
{
    build (3);
    // select is expected to mark a button without reporting, so the recorder is still empty when
    // the clicks start.
    group.select (0);
    auto& second = group.buttons[1];

    kittest::click (second, 5, 5);
    kittest::click (second, 5, 5); // already selected: nothing
    EXPECT_EQ (recorder.reports, (Reports { "select 1" }));
    EXPECT_EQ (marks(), (std::vector<bool> { false, true, false }));
    EXPECT_EQ (group.selectedIndex, 1);

    // Right and bottom edges are outside; so is a release after dragging off.
    auto& third = group.buttons[2];
    // Button 2 is 24 pixels square, so an x or y of 24 is just past its edge, -1 is left of it and
    // (40, 40) is off both ways; no press-and-release pair may add a report, and pressed must end
    // cleared.
    const struct { float x, y; } outside[] = { { 24, 5 }, { 5, 24 }, { -1, 5 }, { 40, 40 } };
    for (const auto& p : outside)
    {
        third.mouseDown (kittest::mouseAt (third, 5, 5));
        third.mouseUp (kittest::mouseAt (third, p.x, p.y));
    }
    EXPECT_EQ (recorder.reports, (Reports { "select 1" }));
    EXPECT_FALSE (third.pressed);
}

TEST_F (RadioFixture, HoverReportsButtonCentre)
{
    build (3);
    for (int i = 0; i < 3; ++i)
    {
        group.buttons[i].mouseEnter (kittest::mouseAt (group.buttons[i], 1, 1));
        group.buttons[i].mouseExit (kittest::mouseAt (group.buttons[i], 1, 1));
    }
    // Centres are in group coordinates: button i starts at 24 * i, so its centre is 24 * i + 12,
    // giving 12, 36 and 60.
    EXPECT_EQ (recorder.reports, (Reports { "enter 0 12", "exit 0", "enter 1 36", "exit 1", "enter 2 60", "exit 2" }));
}

TEST (RadioLayout, TotalsAndPlacement)
{
    // Each row gives count, button width, height and inset, then the expected totals: width is
    // count times button width (2 x 24.5 = 49), height is button height plus inset (24 + 4 = 28),
    // and an empty group is 0 by 0.
    const struct { int count; float w, h, inset; int totalW, totalH; } cases[] = {
        { 2, 32, 24, 0, 64, 24 },
        { 3, 24, 24, 0, 72, 24 },
        { 2, 24.5f, 24, 4, 49, 28 },
        { 0, 24, 24, 0, 0, 0 },
    };

    for (const auto& c : cases)
    {
        MVRadioButtons group;
        for (int i = 0; i < c.count; ++i)
            group.addButton ("a", "b", "c", c.w, c.h, c.inset);

        EXPECT_EQ ((int) group.getTotalWidth(), c.totalW);
        EXPECT_EQ ((int) group.getTotalHeight(), c.totalH);
        group.setSize (c.totalW, c.totalH);

        // Button i sits at x = w * i in one row, and its height includes the inset; the expected
        // rectangle truncates the float products the same way.
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ (group.buttons[i].getBounds(),
                       juce::Rectangle<int> ((int) (c.w * (float) i), 0, (int) c.w, (int) (c.h + c.inset)));
    }

    MVRadioButtons full;
    // Adding two past maxButtons checks that the extra adds are dropped and buttonCount stops at
    // the cap.
    for (int i = 0; i < MVRadioButtons::maxButtons + 2; ++i)
        full.addButton ("a", "b", "c", 10, 10, 0);
    EXPECT_EQ (full.buttonCount, MVRadioButtons::maxButtons);
}

TEST_F (RadioFixture, SelectMarksWithoutReport)
{
    build (3);
    // select stores any index as given: -1 clears every mark, and 5, past the three buttons, is
    // expected to mark the last button while selectedIndex still reads 5.
    const struct { int index; std::vector<bool> marks; } cases[] = {
        { 2, { false, false, true } },
        { -1, { false, false, false } },
        { 5, { false, false, true } },
        { 0, { true, false, false } },
    };

    for (const auto& c : cases)
    {
        group.select (c.index);
        EXPECT_EQ (marks(), c.marks) << c.index;
        EXPECT_EQ (group.selectedIndex, c.index);
    }
    EXPECT_TRUE (recorder.reports.empty());
}

TEST_F (RadioFixture, PictureFollowsState)
{
    build (1);
    auto& button = group.buttons[0];
    // Rows are selected, hovered, pressed, expected colour and alpha: selected wins over the other
    // flags, hover alone picks the hover picture, and hover while pressed draws it at 0.8 alpha;
    // pressing without hover changes nothing.
    const struct { bool selected, hovered, pressed; juce::Colour colour; float alpha; } cases[] = {
        { false, false, false, juce::Colours::red, 1.0f },
        { false, false, true, juce::Colours::red, 1.0f },
        { false, true, false, juce::Colours::blue, 1.0f },
        { false, true, true, juce::Colours::blue, 0.8f },
        { true, true, true, juce::Colours::lime, 1.0f },
    };

    for (const auto& c : cases)
    {
        button.selected = c.selected;
        button.hovered = c.hovered;
        button.pressed = c.pressed;
        // (12, 12) is the middle of the 24-pixel button; forcing alpha to 1 before comparing
        // separates the picture's colour from the opacity it was drawn with.
        const auto pixel = kittest::paintToImage (button).getPixelAt (12, 12);
        EXPECT_EQ (pixel.withAlpha (1.0f), c.colour) << c.selected << c.hovered << c.pressed;
        EXPECT_NEAR (pixel.getFloatAlpha(), c.alpha, 0.01f);
    }
}

TEST (RadioToolTip, DrawsOnlyLoadedPicturesAndTakesNoClicks)
{
    RBToolTip tip;
    tip.setSize (58, 28);
    // Both flags start true, so the checks only pass if the call actually clears them.
    bool clicksSelf = true, clicksChildren = true;
    tip.getInterceptsMouseClicks (clicksSelf, clicksChildren);
    EXPECT_FALSE (clicksSelf);
    EXPECT_FALSE (clicksChildren);

    tip.images[0] = kittest::solidImage (58, 28, juce::Colours::white);
    EXPECT_TRUE (kittest::opaqueBounds (kittest::paintToImage (tip)).isEmpty()); // count still 0

    // With three pictures counted and index left at its starting value, the picture is expected to
    // cover the whole 58 by 28 tooltip.
    tip.imageCount = 3;
    EXPECT_EQ (kittest::opaqueBounds (kittest::paintToImage (tip)), tip.getLocalBounds());

    for (int index : { 1, 3, -1, 12 }) // not loaded or outside the pictures
    {
        tip.index = index;
        EXPECT_TRUE (kittest::opaqueBounds (kittest::paintToImage (tip)).isEmpty()) << index;
    }
}
