/*
 * Tests for the widget kit's buttons, switch and drop-down list, driving them with kittest's
 * synthesised mouse events and checking the results through recording delegates and painted
 * pixels. ClickRecorder and ListDelegate log what the widgets report, in order. ListFixture builds
 * a nine-item list whose head sits in a 1024 x 488 view, and that view also parents the popup. The
 * tests pin down several behaviours: where a release still counts as a click, the opacity for each
 * state, where the popup opens and how it is dismissed, the row hit table in both layouts, the
 * limits on selection, and how the chosen row is painted.
 */
#include "ui/kit/BackgroundPlate.h"
#include "tests/ui/kit/KitTestSupport.h"
#include "ui/kit/MVButton.h"
#include "ui/kit/MVList.h"
#include "ui/kit/SharedTypefaceSet.h"
#include "ui/kit/SwitchButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// Keeps every report from both delegate interfaces in order, so a test can compare the whole
// sequence of clicks or toggles and not just the last one.
struct ClickRecorder : MVButton::Delegate, SwitchButton::Delegate
{
    void buttonClicked (MVButton*, int x, int y) override { clicks.push_back ({ x, y }); }
    void switchToggled (SwitchButton*, bool on) override { toggles.push_back (on); }

    std::vector<juce::Point<int>> clicks;
    std::vector<bool> toggles;
};

// Paints the component on its own and reads the alpha of its middle pixel; for a 40 x 20 button
// that is pixel (20, 10). With a white picture over the centre, the reading is the opacity the
// widget draws with.
float alphaAtCentre (juce::Component& c)
{
    return kittest::paintToImage (c).getPixelAt (c.getWidth() / 2, c.getHeight() / 2).getFloatAlpha();
}

// Nine names give one column of rows; eight names are used where the list is laid out as a
// two-column grid of four rows.
const char* const nineItems[] = { "Room", "Hall", "Plate", "Chamber", "Cathedral", "Spring", "Cave", "Studio", "Arena" };
const char* const eightItems[] = { "Egg", "Shaker", "Caxixi", "Tambourine", "One Shot", "Ghungroos", "Calabash", "Seeds" };

// Logs (listId, index) pairs and gives the list a fixed popup rectangle. When closeOnSelect is
// set, it closes that list from inside the selection callback, the way an owner can.
struct ListDelegate : MVList::Delegate
{
    void listItemSelected (int listId, int index) override
    {
        selections.push_back ({ listId, index });
        if (closeOnSelect != nullptr)
            closeOnSelect->closePopup();
    }

    juce::Rectangle<float> getListPopupBounds (int) override { return bounds; }

    std::vector<std::pair<int, int>> selections;
    // The fractional values let OpensOverPlateAtRoundedBounds check how the list rounds them:
    // 705.4 becomes 705, 75.6 becomes 76 and 210.2 becomes 210.
    juce::Rectangle<float> bounds { 705.4f, 75.6f, 145.0f, 210.2f };
    MVList* closeOnSelect = nullptr;
};

// A list of nine items inside a view, the way an owner sets it up.
struct ListFixture : ::testing::Test
{
    // The selected index 4 (Cathedral) and the head text are set by hand. The head is the only
    // child added to the view, so anything else that appears in the view comes from the list
    // opening its popup.
    ListFixture()
    {
        view.setSize (1024, 488);
        list.popupParent = &view;
        list.delegate = &delegate;
        list.items = nineItems;
        list.itemCount = 9;
        list.selectedIndex = 4;
        list.listId = 1;
        list.head.setText (list.items[list.selectedIndex], nullptr);
        list.head.setBounds (700, 60, 150, 24);
        view.addAndMakeVisible (list.head);
    }

    // Per the tests, a click on the head toggles the popup: the first click opens it and the next
    // one closes it.
    void openPopup() { kittest::click (list.head, 10, 10); }

    // Press and release at one point of the open popup.
    void clickRow (float x, float y) { kittest::click (list, x, y); }

    juce::Component view;
    ListDelegate delegate;
    MVList list;
};
} // namespace

// The press is always at (5, 5), so only where the release lands decides. On a 40 x 20 button, a
// release at (40, 20) on the far edges still counts, while x 41 or y -1 misses. A disabled button,
// or one without a delegate, still sets pressed on the press and clears it on the release, but
// reports nothing.
TEST (Buttons, ReleaseInsideIncludingEdgesClicks)
{
    const struct { int x, y; bool enabled, withDelegate, clicked; } cases[] = {
        { 20, 10, true, true, true },
        { 40, 20, true, true, true },    // right and bottom edge
        { 0, 0, true, true, true },
        { 41, 10, true, true, false },
        { 20, -1, true, true, false },
        { 20, 10, false, true, false },  // disabled swallows the click
        { 20, 10, true, false, false },
    };

    for (const auto& c : cases)
    {
        ClickRecorder recorder;
        MVButton button;
        button.setSize (40, 20);
        button.enabled = c.enabled;
        button.delegate = c.withDelegate ? &recorder : nullptr;
        button.mouseDown (kittest::mouseAt (button, 5, 5));
        EXPECT_TRUE (button.pressed);
        button.mouseUp (kittest::mouseAt (button, (float) c.x, (float) c.y));
        EXPECT_FALSE (button.pressed);
        EXPECT_EQ (recorder.clicks.size(), c.clicked ? 1u : 0u) << c.x << "," << c.y;
        if (c.clicked)
        {
            // The reported point is the release position in button coordinates, not the press at
            // (5, 5).
            EXPECT_EQ (recorder.clicks.front(), juce::Point<int> (c.x, c.y));
        }
    }
}

TEST (Buttons, OpacityShowsState)
{
    const struct { bool enabled, pressed; float alpha; } buttonCases[] = {
        { true, false, 1.0f }, { true, true, 0.6f }, { false, false, 0.3f }, { false, true, 0.3f },
    };

    for (const auto& c : buttonCases)
    {
        MVButton button;
        button.setSize (40, 20);
        // The picture is sized so that it covers the sampled centre. The plain enabled case
        // expects full alpha, so any lower reading comes from the state alone.
        button.image = kittest::solidImage (10, 10, juce::Colours::white);
        button.imageWidth = 20.0f;
        button.imageHeight = 10.0f;
        button.enabled = c.enabled;
        button.pressed = c.pressed;
        EXPECT_NEAR (alphaAtCentre (button), c.alpha, 0.01f) << c.enabled << c.pressed;
    }

    const struct { bool keepOpaque, pressed; float alpha; } switchCases[] = {
        { false, false, 1.0f }, { false, true, 0.5f }, { true, true, 1.0f },
    };

    for (const auto& c : switchCases)
    {
        SwitchButton toggle;
        toggle.setSize (20, 20);
        // Both pictures are the same white square, so the reading does not depend on which picture
        // the switch draws for its state.
        toggle.onImage = toggle.pressedImage = kittest::solidImage (4, 4, juce::Colours::white);
        toggle.keepOpaqueWhenPressed = c.keepOpaque;
        toggle.pressed = c.pressed;
        EXPECT_NEAR (alphaAtCentre (toggle), c.alpha, 0.01f);
    }
}

TEST (Buttons, SwitchTogglesOnReleaseInside)
{
    ClickRecorder recorder;
    SwitchButton toggle;
    // Passing a picture name that finds nothing still wires the delegate, and the switch starts
    // on.
    toggle.setImages ("no_such_picture", "no_such_picture", &recorder);
    toggle.setSize (30, 20);
    EXPECT_TRUE (toggle.on);

    // Three gestures produce two toggles. The release at (30, 20), on the far corner, turns the
    // switch off; the one at (5, 5) turns it back on. The last release, at x 31, is outside the
    // 30-wide switch: it changes nothing and still clears pressed.
    kittest::click (toggle, 30, 20);
    kittest::click (toggle, 5, 5);
    toggle.mouseDown (kittest::mouseAt (toggle, 5, 5));
    toggle.mouseUp (kittest::mouseAt (toggle, 31, 5));

    EXPECT_EQ (recorder.toggles, (std::vector<bool> { false, true }));
    EXPECT_TRUE (toggle.on);
    EXPECT_FALSE (toggle.pressed);
}

// Opening parents a plate that covers the whole popupParent and places the list at the delegate's
// bounds, rounded. The plate paints a black shade with alpha 0x24.
TEST_F (ListFixture, OpensOverPlateAtRoundedBounds)
{
    openPopup();
    ASSERT_TRUE (list.isOpen());
    EXPECT_EQ (list.plate.getParentComponent(), &view);
    EXPECT_EQ (list.plate.getBounds(), view.getLocalBounds());
    EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (705, 76, 145, 210));

    const auto shade = kittest::paintToImage (list.plate).getPixelAt (5, 5);
    EXPECT_EQ (shade.getAlpha(), 0x24);
    EXPECT_EQ (shade.getRed(), 0);

    // A click on the plate closes the popup without a selection.
    list.plate.mouseDown (kittest::mouseAt (list.plate, 5, 5));
    EXPECT_FALSE (list.isOpen());
    EXPECT_EQ (list.plate.getParentComponent(), nullptr);
    EXPECT_TRUE (delegate.selections.empty());

    openPopup();
    openPopup(); // the head again closes it
    EXPECT_FALSE (list.isOpen());
}

TEST_F (ListFixture, RowHitTable)
{
    list.setSize (145, 210); // nine rows of (210 - 34) / 9 pixels from y 17
    // Rows are 176 / 9, about 19.56 pixels high, starting at y 17. So y 36 is still row 0, y 37 is
    // row 1, y 100 falls in row 4 (95.2 to 114.8), and the rows end at 193. A y between 0 and 17,
    // above the first row, still reads as row 0, while y -3 misses.
    const struct { float y; int row; } listCases[] = {
        { 0, 0 }, { 17, 0 }, { 36, 0 }, { 37, 1 }, { 100, 4 }, { 192, 8 }, { 193, -1 }, { 209, -1 }, { -3, -1 },
    };

    for (const auto& c : listCases)
        EXPECT_EQ (list.rowAt (50, c.y), c.row) << c.y;

    // Grid: eight items in four rows of (145 - 34) / 4 pixels, two per row.
    list.items = eightItems;
    list.itemCount = 8;
    list.loadDarkIcons();
    list.setSize (300, 145);
    // Rows are 27.75 pixels high from y 17 and end at 128, so y 127 is the last row and y 128
    // misses. x 150 still reads as the left column and x 160 as the right one, so row r holds
    // items 2r and 2r + 1.
    const struct { float x, y; int row; } gridCases[] = {
        { 10, 17, 0 }, { 160, 17, 1 }, { 150, 17, 0 }, { 10, 50, 2 }, { 290, 50, 3 },
        { 10, 127, 6 }, { 290, 127, 7 }, { 290, 128, -1 }, { 10, -12, -1 },
    };

    for (const auto& c : gridCases)
        EXPECT_EQ (list.rowAt (c.x, c.y), c.row) << c.x << "," << c.y;

    list.setSize (145, 34); // no room for rows
    EXPECT_EQ (list.rowAt (50, 17), -1);
    // With no items there are no rows, even at full height.
    list.itemCount = 0;
    list.setSize (145, 210);
    EXPECT_EQ (list.rowAt (50, 50), -1);
}

// Choosing needs a press and a release on the same row. A release on another row, or below the
// rows, reports nothing and resets pressedRow to -1. Choosing the row that is already selected
// closes the popup silently. Choosing a new row (y 60 is row 2, Plate) reports it, updates
// selectedIndex and the head text, and leaves closing to the delegate.
TEST_F (ListFixture, ChoosingRows)
{
    openPopup();

    clickRow (50, 100); // row 4 is already selected: closes, no report
    EXPECT_FALSE (list.isOpen());
    EXPECT_TRUE (delegate.selections.empty());

    openPopup();
    list.mouseDown (kittest::mouseAt (list, 50, 40));   // row 1
    list.mouseUp (kittest::mouseAt (list, 50, 60));     // row 2: nothing
    list.mouseDown (kittest::mouseAt (list, 50, 40));
    list.mouseUp (kittest::mouseAt (list, 50, 200));    // below the rows: nothing
    EXPECT_TRUE (delegate.selections.empty());
    EXPECT_EQ (list.pressedRow, -1);

    clickRow (50, 60);
    EXPECT_EQ (delegate.selections, (std::vector<std::pair<int, int>> { { 1, 2 } }));
    EXPECT_EQ (list.selectedIndex, 2);
    EXPECT_EQ (list.head.text, "Plate");
    EXPECT_TRUE (list.isOpen()); // the owner closes it

    // The delegate now closes the list from inside its selection callback. The report for y 180,
    // row 8, still arrives, and the popup ends up closed.
    delegate.closeOnSelect = &list;
    clickRow (50, 180);
    EXPECT_EQ (delegate.selections.back(), (std::pair<int, int> { 1, 8 }));
    EXPECT_FALSE (list.isOpen());
}

// select never reports to the delegate. An index below 0 or past the nine items leaves both the
// selection and the head unchanged.
TEST_F (ListFixture, SelectStaysInsideTheTable)
{
    list.select (6);
    EXPECT_EQ (list.selectedIndex, 6);
    EXPECT_EQ (list.head.text, "Cave");

    for (int index : { -1, 9, 1000 })
    {
        list.select (index);
        EXPECT_EQ (list.selectedIndex, 6) << index;
        EXPECT_EQ (list.head.text, "Cave");
    }
    EXPECT_TRUE (delegate.selections.empty());

    // A stale index stored by an owner reads nothing outside the items.
    list.selectedIndex = 42;
    // With the stored index 42, loadIcons leaves the head without text, no next step is offered,
    // and the open popup still paints.
    list.loadIcons();
    EXPECT_EQ (list.head.text, "");
    EXPECT_EQ (list.itemText (-5), "");
    EXPECT_FALSE (list.canSelectNext());
    openPopup();
    EXPECT_FALSE (kittest::paintToImage (view).isNull());
}

// The head's icon points into icons at the selected index. Unlike select, selectNext and
// selectPrevious report to the delegate: 4 to 5, back to 4, then 3 (Chamber). At either end of the
// table the step in that direction is refused.
TEST_F (ListFixture, HeadAndNeighbours)
{
    list.loadIcons();
    EXPECT_EQ (list.head.icon, &list.icons[4]);

    list.selectNext();
    list.selectPrevious();
    list.selectPrevious();
    EXPECT_EQ (delegate.selections, (std::vector<std::pair<int, int>> { { 1, 5 }, { 1, 4 }, { 1, 3 } }));
    EXPECT_EQ (list.head.text, "Chamber");

    list.select (8);
    EXPECT_FALSE (list.canSelectNext());
    list.select (0);
    EXPECT_FALSE (list.canSelectPrevious());
}

// Opening adds the plate as the view's only child; after the list is destroyed while still open,
// the view has no children left.
TEST (ListLifetime, DestroyedWhileOpenLeavesParentClean)
{
    juce::Component view;
    view.setSize (400, 300);
    ListDelegate delegate;
    {
        MVList list;
        list.popupParent = &view;
        list.delegate = &delegate;
        list.items = nineItems;
        list.itemCount = 9;
        list.head.setSize (100, 20);
        kittest::click (list.head, 5, 5);
        EXPECT_EQ (view.getNumChildComponents(), 1);
    }
    EXPECT_EQ (view.getNumChildComponents(), 0);
}

// Blending rounds differently from Colour::overlaidWith by a step or two.
static bool closeColours (juce::Colour a, juce::Colour b)
{
    // Each colour channel may differ by up to 2 out of 255, but alpha must match exactly.
    return std::abs (a.getRed() - b.getRed()) <= 2 && std::abs (a.getGreen() - b.getGreen()) <= 2
        && std::abs (a.getBlue() - b.getBlue()) <= 2 && a.getAlpha() == b.getAlpha();
}

TEST_F (ListFixture, PaintMarksSelectedRow)
{
    const juce::Colour background (0xfff0ebe6);
    // The mark is 0xcc, that is 80% white, laid over the background the way Colour::overlaidWith
    // blends it.
    const juce::Colour marked = background.overlaidWith (juce::Colour (0xccffffff));

    // Nine rows of 19.56 pixels from y 17: row 4 spans y 95 to 113; rows are
    // marked from x 20, their text starts at x 25.
    list.setSize (145, 210);
    auto image = kittest::paintToImage (list);
    // (22, 100) lies inside row 4's mark. y 80 is in row 3, and x 15 is left of where the mark
    // starts at x 20.
    EXPECT_PRED2 (closeColours, image.getPixelAt (22, 100), marked);
    EXPECT_PRED2 (closeColours, image.getPixelAt (22, 80), background);
    EXPECT_PRED2 (closeColours, image.getPixelAt (15, 100), background);

    // Grid: eight items in four rows of 27.75 pixels; item 3 is the right
    // half of the second row, its mark starts 3 pixels below the row.
    list.items = eightItems;
    list.itemCount = 8;
    list.gridLayout = true;
    list.select (3);
    list.setSize (300, 145);
    image = kittest::paintToImage (list);
    // The right column starts at 20 plus half of the width left after 20 pixels on each side: 150
    // for a width of 300. Row 1 starts at 17 + 27.75 = 44.75, taken as 44 here, and its mark about
    // 3 pixels lower, so y 50 is inside the mark and y 45 is above it.
    const int rightColumn = (int) ((300 - 20 - 20) * 0.5f + 20);
    EXPECT_PRED2 (closeColours, image.getPixelAt (rightColumn + 2, 44 + 6), marked);
    EXPECT_PRED2 (closeColours, image.getPixelAt (rightColumn + 2, 44 + 1), background);
    // The same row's left half is item 2, which is not selected, so it shows the plain background.
    EXPECT_PRED2 (closeColours, image.getPixelAt (22, 44 + 6), background);
}

// With the icon on the left and an empty icon picture, the arrow is expected 29 pixels past the
// text width, measured with the shared first face at height 20. The 24-pixel arrow is centred in
// the 40-pixel-high head, at y 8.
TEST (RevealHead, IconLeftArrowFollowsText)
{
    RevealButton head;
    head.setSize (300, 40);
    const juce::Image noPicture;
    head.iconLeft = true;
    head.setText ("Tambourine", &noPicture);
    head.arrowImage = kittest::solidImage (24, 24, juce::Colours::red);

    const float textWidth = firstFaceAtHeight (20.0f).getStringWidthFloat ("Tambourine");
    const auto image = kittest::paintToImage (head);

    juce::Rectangle<int> arrow;
    // Grows a box around every pure red pixel to find where the arrow was drawn.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) == juce::Colours::red)
                arrow = arrow.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : arrow.getUnion ({ x, y, 1, 1 });

    EXPECT_NEAR (arrow.getX(), textWidth + 29.0f, 1.0f);
    EXPECT_EQ (arrow.getY(), 8);
    EXPECT_EQ (arrow.getHeight(), 24);
}
