/*
 * Tests the preset manager's parts: the simple button, the list and the scrollable list are driven
 * by direct mouse calls, then the whole view is tested on the PresetManagerFixture's content
 * folder. ClickCounter serves as the delegate of both the button and the list and records each
 * report, so each test can check which presses count as clicks. The view tests rebuild the library
 * and controller when they need other files, and check scroll positions, highlights and the
 * panel's place among the editor's children.
 */
#include "tests/ui/presets/PresetManagerTestSupport.h"

#include <gtest/gtest.h>

using namespace presettest;

namespace
{
class ClickCounter : public PMSimpleButton::Delegate, public PMList::Delegate
{
public:
    void simpleButtonClicked (PMSimpleButton*) override { ++clicks; }
    void listItemClicked (int, int id) override { clicked.add (id); }
    void listItemDeleteClicked (int, int id) override { deleteClicked.add (id); }

    int clicks = 0;
    juce::Array<int> clicked, deleteClicked;
};
} // namespace

TEST (PMSimpleButton, ClicksOnlyOnAReleaseInsideWhileEnabled)
{
    ClickCounter counter;
    PMSimpleButton button;
    button.setImages ({}, {}, {}, &counter, 0, 0);
    button.setBounds (0, 0, 40, 20);

    // The release at x 45 is past the 40-pixel width, so there is no click and the hold ends.
    button.mouseDown (kittest::mouseAt (button, 5, 5));
    button.mouseUp (kittest::mouseAt (button, 45, 5));
    EXPECT_EQ (counter.clicks, 0);
    EXPECT_FALSE (button.isHeld());

    // Disabled while held: the release is ignored and the button stays held.
    button.mouseDown (kittest::mouseAt (button, 5, 5));
    button.setButtonEnabled (false);
    button.mouseUp (kittest::mouseAt (button, 5, 5));
    EXPECT_EQ (counter.clicks, 0);
    EXPECT_TRUE (button.isHeld());
    EXPECT_TRUE (button.isEnabled()); // the component's own enablement is never touched

    // The button was still held, so re-enabling it and releasing inside counts the click.
    button.setButtonEnabled (true);
    button.mouseUp (kittest::mouseAt (button, 5, 5));
    EXPECT_EQ (counter.clicks, 1);
}

TEST (PMList, ARowClickCountsUnlessTheRowIsSelectedOrTheListScrolledTwoPixels)
{
    ClickCounter counter;
    PMList list (&counter, 1);
    PMScrollableList scroll;
    scroll.setList (&list);
    scroll.setBounds (0, 0, 176, 100);
    for (int i = 0; i < 10; ++i)
        list.addItem ("Preset " + juce::String (i), i, true, i == 0);
    scroll.updateListSize (false);
    list.resized();
    ASSERT_EQ (list.getHeight(), 240);

    // A click on the row that is already selected reports nothing.
    kittest::click (*list.getItem (0), 10, 10);
    EXPECT_TRUE (counter.clicked.isEmpty());

    struct Case
    {
        int scrollBy;
        bool clicks;
    };
    // Row 3 is pressed with the view at 40 and released after a scroll of 1, 2 or 0 pixels; only
    // the 2-pixel move cancels the click.
    for (const auto c : { Case { 1, true }, Case { 2, false }, Case { 0, true } })
    {
        SCOPED_TRACE (c.scrollBy);
        counter.clicked.clear();
        scroll.setViewPosition (0, 40);
        auto* row = list.getItem (3);
        row->mouseDown (kittest::mouseAt (*row, 10, 10));
        scroll.setViewPosition (0, 40 + c.scrollBy);
        row->mouseUp (kittest::mouseAt (*row, 10, 10));
        EXPECT_EQ (counter.clicked.size(), c.clicks ? 1 : 0);
        // Clears the highlight so each case presses an unselected row.
        list.selectItem (-1);
    }
    EXPECT_FALSE (list.getItem (3)->isSelected());

    // The delete button reports on a selected row too.
    list.selectItem (5);
    kittest::click (list.getItem (5)->deleteButton, 5, 5);
    EXPECT_EQ (counter.deleteClicked, juce::Array<int> ({ 5 }));
}

TEST (PMScrollableList, AShortListFillsTheViewAndResizingScrollsToTheTop)
{
    ClickCounter counter;
    PMList list (&counter, 0);
    PMScrollableList scroll;
    scroll.setList (&list);
    list.addItem ("One", 0, false, false);
    scroll.setBounds (0, 0, 143, 244);
    // With a single row the list is stretched to fill the 143 by 244 viewport, at 135 by 239.
    EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (0, 0, 135, 239));
    EXPECT_FALSE (scroll.getVerticalScrollBar().isVisible());

    for (int i = 1; i < 20; ++i)
        list.addItem ("Row", i, false, false);
    // Twenty rows of 24 pixels give the 480 checked next.
    scroll.updateListSize (true);
    EXPECT_EQ (list.getHeight(), 480);
    scroll.setViewPosition (0, 120);
    // Resizing the viewport takes the view from 120 back to the top.
    scroll.setBounds (0, 0, 143, 214);
    EXPECT_EQ (scroll.getViewPositionY(), 0);
}

using PresetView = PresetManagerFixture;

TEST_F (PresetView, RefreshingTheShownCategoryKeepsHighlightAndScroll)
{
    for (int i = 0; i < 20; ++i)
        content.write ("User Presets/User " + juce::String (i).paddedLeft ('0', 2) + ".rumlopreset", presetImage ("U"));
    // The controller goes first because it holds a pointer into the library; a new library is
    // built so the 20 new files are scanned.
    controller.reset();
    library = std::make_unique<PresetLibrary>();
    library->selectByName ("User Presets", "User 12");
    build();

    const int user = library->getUserCategoryIndex();
    ASSERT_EQ (view().getShownCategory(), user);
    // A refresh of the category already shown must keep this scroll offset and the highlight on
    // User 12.
    view().presetScroll.setViewPosition (0, 100);
    controller->refresh();
    EXPECT_EQ (view().presetScroll.getViewPositionY(), 100);
    EXPECT_EQ (selectedRow (view().presetList), "User 12");

    // Another category starts at the top; the category list stays where it was.
    view().categoryScroll.setViewPosition (0, 0);
    ASSERT_TRUE (clickRow (view().categoryList, "Basics"));
    EXPECT_EQ (view().getShownCategory(), 0);
    EXPECT_EQ (view().presetScroll.getViewPositionY(), 0);
    EXPECT_EQ (selectedRow (view().presetList), "");
}

TEST_F (PresetView, ThePanelOpensOverItsParentAndClosesOnTheBackground)
{
    EXPECT_FALSE (view().isOpen());
    kittest::click (view().revealButton, 100, 10);
    ASSERT_TRUE (view().isOpen());
    // Opening adds two children to the editor: a background that fills it, and the view in front
    // of it.
    ASSERT_EQ (editor.getNumChildComponents(), 2);
    auto* background = editor.getChildComponent (0);
    EXPECT_EQ (editor.getChildComponent (1), &view());
    EXPECT_EQ (background->getBounds(), editor.getLocalBounds());

    // The box now holds a pending state; a press on the background must close the panel and drop
    // it.
    view().saveAsClicked();
    ASSERT_TRUE (view().saveAs.holdsPendingState());
    background->mouseDown (kittest::mouseAt (*background, 5, 5));
    EXPECT_FALSE (view().isOpen());
    EXPECT_EQ (editor.getNumChildComponents(), 0);
    EXPECT_FALSE (view().saveAs.holdsPendingState());

    // Reopening does not bring the box back, and nothing was saved under the current preset's
    // name.
    kittest::click (view().revealButton, 100, 10);
    EXPECT_EQ (view().saveAs.getParentComponent(), nullptr);
    EXPECT_EQ (library->getUserCategoryIndex(), 2);
    EXPECT_FALSE (userFile ("Default").exists());
}
