/*
 * Drives the factory-pattern browser through a recording delegate: a category column, a pattern
 * column shown for the browsed category, and a preset button whose text and arrows follow the
 * selection. The fixture fills the browser from the catalogue, places its preset button and lays
 * it over a page, and open() shows it on that page. The tests cover browsing versus choosing, next
 * and previous across categories, selections outside the tables, when the pattern column is
 * rebuilt, the buttons that close the browser and raise one request each, column geometry, and the
 * cleared state.
 */
#include "engine/state/FactoryPatternLibrary.h"
#include "tests/ui/kit/KitTestSupport.h"
#include "ui/pattern/InstrumentLabels.h"
#include "ui/pattern/MVPopupFactoryList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Records each delegate call, so tests can check both the order of choices and how many requests
// each click raised.
struct BrowserDelegate : MVPopupFactoryList::Delegate
{
    void factoryPatternChosen (int category, int index) override { chosen.push_back ({ category, index }); }
    void browserOpened() override { ++opened; }
    void loadSlotRequested() override { requests.push_back ("load"); }
    void saveSlotRequested() override { requests.push_back ("save"); }
    void resetSlotRequested() override { requests.push_back ("reset"); }

    std::vector<std::pair<int, int>> chosen;
    std::vector<juce::String> requests;
    int opened = 0;
};

// A browser filled with the catalogue and opened over a page, as the pattern
// editor's header does it.
struct BrowserFixture : ::testing::Test
{
    BrowserFixture()
    {
        page.setSize (1024, 488);
        // Only fills the columns; the browser is not added to the page until open() is called.
        browser.fillWithFactoryPatterns (&delegate, true);
        // The preset button is the anchor the columns are laid out against; the first test derives
        // the category column's bounds from these numbers.
        browser.presetButton.setBounds (90, 292, 1024, 48);
        browser.setBounds (page.getLocalBounds());
    }

    void open()
    {
        // prepareToShow runs before the browser joins the page; the tests show the pattern column
        // becomes visible here only when a category is selected.
        browser.prepareToShow();
        page.addAndMakeVisible (browser);
    }

    void clickRow (MVPresetList& column, int row)
    {
        // Clicks at (5, 5) inside the row's own component, which is enough to hit it.
        kittest::click (*column.rows[row], 5.0f, 5.0f);
    }

    // Returns the index of every row whose selected flag is set, in row order.
    std::vector<int> highlighted (const MVPresetList& column) const
    {
        std::vector<int> rows;
        for (auto* row : column.rows)
            if (row->selected)
                rows.push_back (row->index);
        return rows;
    }

    juce::Component page;
    BrowserDelegate delegate;
    MVPopupFactoryList browser;
};

// The last valid category index, used to test the upper end of navigation.
const int lastCategory = FactoryPatternLibrary::numCategories - 1;
} // namespace

TEST_F (BrowserFixture, FilledWithTheFirstPatternAndPatternsHidden)
{
    EXPECT_EQ (browser.presetButton.text, juce::String (FactoryPatternLibrary::displayName (0, 0)));
    EXPECT_FALSE (browser.patternColumn.isVisible());
    EXPECT_EQ (browser.categoryColumn.getNumRows(), FactoryPatternLibrary::numCategories);
    EXPECT_TRUE (browser.categoryColumn.newButton.isVisible());
    EXPECT_TRUE (delegate.chosen.empty());

    // 150 x 238, starting 135 pixels left of the anchor's centre.
    EXPECT_EQ (browser.categoryColumn.getBounds(), juce::Rectangle<int> (90 + 512 - 135, 292 + 48 - 15, 150, 238));
}

TEST_F (BrowserFixture, BrowsingListsACategoryChoosingTellsTheDelegate)
{
    open();
    EXPECT_TRUE (browser.patternColumn.isVisible());

    // Another category: its patterns, none highlighted, nothing chosen.
    clickRow (browser.categoryColumn, 3);
    EXPECT_EQ (browser.browsedCategory, 3);
    EXPECT_EQ (browser.patternColumn.getNumRows(), FactoryPatternLibrary::numEntries (3));
    EXPECT_TRUE (highlighted (browser.patternColumn).empty());
    // Browsing another category does not change the selection, which stays on category 0.
    EXPECT_EQ (browser.selectedCategory, 0);

    // Back to the chosen category: the chosen pattern is highlighted again.
    clickRow (browser.categoryColumn, 0);
    EXPECT_EQ (highlighted (browser.patternColumn), std::vector<int> { 0 });

    // Choosing tells the delegate each time, and the browser stays open.
    clickRow (browser.categoryColumn, 2);
    clickRow (browser.patternColumn, 5);
    clickRow (browser.patternColumn, 5);
    // Choosing the same pattern twice still reports it twice, with no de-duplication.
    EXPECT_EQ (delegate.chosen, (std::vector<std::pair<int, int>> { { 2, 5 }, { 2, 5 } }));
    EXPECT_EQ (browser.presetButton.text, juce::String (FactoryPatternLibrary::displayName (2, 5)));
    EXPECT_EQ (browser.getParentComponent(), &page);

    // A click beside the columns closes it.
    browser.mouseDown (kittest::mouseAt (browser, 5.0f, 5.0f));
    EXPECT_EQ (browser.getParentComponent(), nullptr);
}

TEST_F (BrowserFixture, NextAndPreviousCrossCategoriesButStopAtTheEnds)
{
    const int lastOfFirst = FactoryPatternLibrary::numEntries (0) - 1;

    // Starts on the last entry of category 0, so the next step must cross into category 1.
    browser.select (0, lastOfFirst, true);
    browser.nextPreset();
    EXPECT_EQ (delegate.chosen.back(), (std::pair<int, int> { 1, 0 }));
    // Crossing categories refills the pattern column with category 1's names and moves the
    // category highlight.
    EXPECT_EQ (browser.patternColumn.names[0], juce::String (FactoryPatternLibrary::displayName (1, 0)));
    EXPECT_EQ (highlighted (browser.categoryColumn), std::vector<int> { 1 });

    browser.previousPreset();
    EXPECT_EQ (delegate.chosen.back(), (std::pair<int, int> { 0, lastOfFirst }));

    browser.select (0, 0, true);
    EXPECT_FALSE (browser.hasPrevious());
    EXPECT_TRUE (browser.hasNext());
    EXPECT_FALSE (browser.presetButton.leftArrow.enabled);

    const int lastEntry = FactoryPatternLibrary::numEntries (lastCategory) - 1;
    browser.select (lastCategory, lastEntry, true);
    EXPECT_FALSE (browser.hasNext());
    EXPECT_FALSE (browser.presetButton.rightArrow.enabled);
    const auto calls = delegate.chosen.size();
    // At the last entry nextPreset must not call the delegate at all.
    browser.nextPreset();
    EXPECT_EQ (delegate.chosen.size(), calls);
}

TEST_F (BrowserFixture, SelectionsFromOutsideStayInsideTheTables)
{
    struct Case { int category, entry; bool valid; };
    // Only the first row is inside the tables; each other row has a negative or one-past-the-end
    // category or entry, or both.
    const Case cases[] = {
        { 3, 4, true }, { -1, -1, false }, { 3, -1, false }, { -1, 2, false },
        { FactoryPatternLibrary::numCategories, 0, false }, { 0, FactoryPatternLibrary::numEntries (0), false },
        { 100000, -7, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.category << ", " << c.entry);
        browser.select (c.category, c.entry, false);
        if (c.valid)
        {
            EXPECT_EQ (browser.presetButton.text, juce::String (FactoryPatternLibrary::displayName (c.category, c.entry)));
            continue;
        }
        // Any invalid selection clears to "---" with both indices at -1, after which navigation,
        // opening and painting must do nothing harmful.
        EXPECT_EQ (browser.presetButton.text, "---");
        EXPECT_EQ (browser.selectedCategory, -1);
        EXPECT_EQ (browser.selectedEntry, -1);
        EXPECT_FALSE (browser.hasNext());
        EXPECT_FALSE (browser.hasPrevious());
        browser.nextPreset();
        browser.previousPreset();
        open();
        EXPECT_FALSE (browser.patternColumn.isVisible());
        kittest::paintToImage (browser);
    }
    // select itself never notifies the delegate, not even for the valid row.
    EXPECT_TRUE (delegate.chosen.empty());
}

TEST_F (BrowserFixture, SelectRefillsOnlyForAnotherCategoryOrWhenForced)
{
    browser.select (2, 1, true);
    // Row pointers are kept to tell a refill, which builds new row objects, from a mere change of
    // highlight.
    auto* firstRow = browser.patternColumn.rows[0];

    browser.select (2, 3, false);
    EXPECT_EQ (browser.patternColumn.rows[0], firstRow); // not refilled
    EXPECT_EQ (browser.presetButton.text, juce::String (FactoryPatternLibrary::displayName (2, 3)));

    browser.select (2, 3, true);
    EXPECT_NE (browser.patternColumn.rows[0], firstRow);
    EXPECT_EQ (highlighted (browser.patternColumn), std::vector<int> { 3 });
}

TEST_F (BrowserFixture, ImportExportAndNewCloseThenAskOnce)
{
    const std::pair<MVButton*, const char*> buttons[] = {
        { &browser.categoryColumn.importButton, "load" },
        { &browser.categoryColumn.exportButton, "save" },
        { &browser.categoryColumn.newButton, "reset" },
    };

    for (const auto& [button, request] : buttons)
    {
        open();
        // Requests are cleared and the browser reopened on every pass, because each click closes
        // it.
        delegate.requests.clear();
        kittest::click (*button, 10.0f, 10.0f);
        EXPECT_EQ (browser.getParentComponent(), nullptr);
        EXPECT_EQ (delegate.requests, std::vector<juce::String> { request });
    }
}

TEST_F (BrowserFixture, PatternColumnHeightCountsTwoSubColumns)
{
    for (int c = 0; c < FactoryPatternLibrary::numCategories; ++c)
    {
        browser.select (c, 0, true);
        const int rows = FactoryPatternLibrary::numEntries (c) / 2;
        // Entries split into two sub-columns of 20-pixel rows, and short columns get one extra
        // row: 4 entries give 2 rows, 40 pixels plus 20 = 60; 6 entries give 3 rows = 60.
        const int expected = rows * 20 + (rows * 20 <= 40 ? 20 : 0);
        EXPECT_EQ (browser.patternColumn.getHeight(), expected) << c;
        // The pattern column sits 7 pixels below the category column's top, against its right
        // edge.
        EXPECT_EQ (browser.patternColumn.getY(), browser.categoryColumn.getY() + 7);
        EXPECT_EQ (browser.patternColumn.getX(), browser.categoryColumn.getRight());
    }
}

TEST_F (BrowserFixture, AfterClearingOnlyCategoriesShow)
{
    browser.clearSelection();
    open();
    EXPECT_EQ (browser.presetButton.text, "---");
    EXPECT_TRUE (highlighted (browser.categoryColumn).empty());
    EXPECT_FALSE (browser.patternColumn.isVisible());

    // Clicking a category after a clear shows its patterns, but none is highlighted because
    // nothing is chosen.
    clickRow (browser.categoryColumn, 4);
    EXPECT_TRUE (browser.patternColumn.isVisible());
    EXPECT_TRUE (highlighted (browser.patternColumn).empty());
}

TEST (InstrumentLabels, NameEveryInstrument)
{
    // The table is indexed directly by the instrument constants.
    EXPECT_STREQ (instrumentLabels[instrumentEgg], "Egg");
    EXPECT_STREQ (instrumentLabels[instrumentOneShot], "Single Shot");
    EXPECT_STREQ (instrumentLabels[instrumentSeeds], "Seeds");
}
