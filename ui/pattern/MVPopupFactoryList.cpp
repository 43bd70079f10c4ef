/*
 * Builds the pattern browser popup and keeps its selection in step with its two columns and its
 * preset button. fill copies the name tables and builds both MVPresetList columns;
 * fillWithFactoryPatterns first gathers the factory catalogue into such tables. The columns report
 * clicks back through presetListItemChosen, with mode 0 for the category column and 1 for the
 * pattern column. browsedCategory is the category whose patterns are on show, while
 * selectedCategory and selectedEntry hold the chosen pattern; each change to the selection resets
 * the preset button's text, which also re-reads hasPrevious and hasNext for its arrows. resized
 * places both columns relative to the preset button, and paint draws a shadow frame and a
 * background behind each column.
 */
#include "ui/pattern/MVPopupFactoryList.h"

#include "engine/state/FactoryPatternLibrary.h"
#include "ui/kit/KitImages.h"

namespace
{
// Listed in the order of the Shadow enum below, so one enum value indexes both this table and
// shadowImages.
const char* const shadowNames[8] = {
    "popupshadow_N", "popupshadow_W", "popupshadow_E", "popupshadow_S",
    "popupshadow_NW", "popupshadow_NE", "popupshadow_SW", "popupshadow_SE",
};

// Indices into shadowNames and shadowImages; reordering one without the other gives the frame the
// wrong pictures.
enum Shadow { north, west, east, south, northWest, northEast, southWest, southEast };

// Height of one row when sizing the columns in resized; the column widths come from fill instead.
constexpr float entryHeight = 20.0f;
const juce::Colour categoryBackground (0xffe6e7ee);
} // namespace

// Loads the eight frame pieces once; paintFrame skips any piece whose image is not valid.
MVPopupFactoryList::MVPopupFactoryList()
{
    for (int i = 0; i < 8; ++i)
        shadowImages[i] = loadImage (shadowNames[i]);
}

void MVPopupFactoryList::fill (const juce::StringArray& newCategoryNames, const juce::Array<juce::StringArray>& newPatternNames,
                               Delegate* newDelegate, float newCategoryWidth, float newPatternWidth, bool withNewButton)
{
    showNewButton = withNewButton;
    categoryWidth = newCategoryWidth;
    patternWidth = newPatternWidth;
    categoryNames = newCategoryNames;
    patternNames = newPatternNames;
    delegate = newDelegate;
    // Starting at (0, 0) lets the select call below keep the first pattern when the tables hold
    // one.
    browsedCategory = selectedEntry = selectedCategory = 0;
    // Set before setText, because setText asks the listener for hasPrevious and hasNext to enable
    // the arrows.
    presetButton.listener = this;

    // Category rows are mode 0 and get the import and export buttons, plus the new button on
    // request.
    categoryColumn.build (categoryNames, 0, 0, this, true, showNewButton);
    categoryColumn.rowOffset = 0.0f;
    // The pattern column starts with the first category's names, or with no rows when there is no
    // category.
    patternColumn.build (isCategory (0) ? patternNames[0] : juce::StringArray(), 0, 1, this, false, false);
    patternColumn.rowOffset = 0.0f;

    presetButton.setText (entryName());
    // With a pattern at (0, 0), browsedCategory is already 0 and force is false, so select only
    // updates the text; without one it clears everything to -1.
    select (0, 0, false);

    addAndMakeVisible (categoryColumn);
    addChildComponent (patternColumn);
    // Hidden again after select showed it; prepareToShow makes it visible when the popup opens
    // with a selection.
    patternColumn.setVisible (false);
}

// One category per library category, each holding its display names in entry order, converted from
// UTF-8.
void MVPopupFactoryList::fillWithFactoryPatterns (Delegate* newDelegate, bool withNewButton)
{
    juce::StringArray categories;
    juce::Array<juce::StringArray> patterns;

    for (int c = 0; c < FactoryPatternLibrary::numCategories; ++c)
    {
        categories.add (juce::String::fromUTF8 (FactoryPatternLibrary::categoryName (c)));
        juce::StringArray names;
        for (int e = 0; e < FactoryPatternLibrary::numEntries (c); ++e)
            names.add (juce::String::fromUTF8 (FactoryPatternLibrary::displayName (c, e)));
        patterns.add (names);
    }

    fill (categories, patterns, newDelegate, factoryCategoryWidth, factoryPatternWidth, withNewButton);
    // Set after fill, which leaves both flags as they were. twoColumnPatterns halves the height in
    // resized and keeps the popup open after a choice; patternColumn.twoColumns lays the rows out
    // in pairs.
    twoColumnPatterns = true;
    patternColumn.twoColumns = true;
}

bool MVPopupFactoryList::isEntry (int category, int entry) const noexcept
{
    // False for any category outside either table and for any entry outside that category's list,
    // so pairs holding -1 are never entries.
    return isCategory (category) && juce::isPositiveAndBelow (entry, patternNames.getReference (category).size());
}

juce::String MVPopupFactoryList::entryName() const
{
    if (! hasSelection())
        return "---";

    return patternNames.getReference (selectedCategory)[selectedEntry];
}

// The category row is highlighted and the pattern column rebuilt only when the category differs
// from the one being browsed, or when force is set. Example: while browsing 1, select (2, 5,
// false) rebuilds the column with row 5 highlighted; select (1, 3, false) only changes the state
// and the button text.
void MVPopupFactoryList::select (int category, int entry, bool force)
{
    if (! isEntry (category, entry))
    {
        // Nothing chosen, or a pair the tables don't hold (a state carries it unchecked).
        clearSelection();
        return;
    }

    // Saved before being overwritten, so that the comparison below sees the category browsed
    // before this call.
    const int oldBrowsed = browsedCategory;
    selectedCategory = browsedCategory = category;
    selectedEntry = entry;
    patternColumn.setVisible (true);
    presetButton.setText (entryName());

    if (category == oldBrowsed && ! force)
        return;

    categoryColumn.select (selectedCategory);
    patternColumn.setItems (patternNames.getReference (category), selectedEntry);
    // Resizes the pattern column to the new category's row count.
    resized();
}

void MVPopupFactoryList::clearSelection()
{
    // With browsedCategory at -1, resized only places the category column and paint skips the
    // pattern panel.
    selectedEntry = selectedCategory = browsedCategory = -1;
    patternColumn.setVisible (false);
    presetButton.setText (entryName());
    categoryColumn.select (-1);
    resized();
}

void MVPopupFactoryList::prepareToShow()
{
    // Without a chosen pattern, a category browsed earlier is forgotten, so the popup opens with
    // the category column alone. With one, the pattern column shows whichever category was last
    // browsed, which can differ from the selected one.
    if (selectedEntry == -1)
    {
        selectedCategory = browsedCategory = -1;
        categoryColumn.select (-1);
        patternColumn.setVisible (false);
    }
    else
    {
        patternColumn.setVisible (true);
    }
    repaint();
}

//==============================================================================

void MVPopupFactoryList::presetListItemChosen (int mode, int index)
{
    // Mode 0 comes from the category column; any other mode comes from the pattern column.
    if (mode == 0)
    {
        if (! isCategory (index))
            return;

        // Browsing: the chosen pattern stays highlighted only in its own category.
        const int keep = index == selectedCategory ? selectedEntry : -1;
        patternColumn.setVisible (true);
        // Browsing moves only browsedCategory; the selection stays and the delegate is not told.
        browsedCategory = index;
        patternColumn.setItems (patternNames.getReference (index), keep);
        repaint();
        // Resizes the pattern column to the newly browsed category's row count.
        resized();
        return;
    }

    // The index counts rows of the pattern column, which shows browsedCategory.
    if (! isEntry (browsedCategory, index))
        return;

    // Example: while browsing category 3, clicking row 4 selects (3, 4) and calls
    // factoryPatternChosen (3, 4).
    selectedCategory = browsedCategory;
    selectedEntry = index;
    if (delegate != nullptr)
        delegate->factoryPatternChosen (browsedCategory, index);

    // Comes after the selection changes so that the arrows reflect the new neighbours.
    presetButton.setText (entryName());
    repaint();
    resized();

    // A popup that is not inside a parent is left as it is; with twoColumnPatterns set it stays
    // open for further choices.
    if (getParentComponent() != nullptr && ! twoColumnPatterns)
        close();
}

void MVPopupFactoryList::close()
{
    // The selection is kept, so the next prepareToShow can show it again.
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

void MVPopupFactoryList::importClicked (int)
{
    // Closing comes first, so the popup is already gone when the delegate acts; the export and new
    // buttons below follow the same order.
    close();
    if (delegate != nullptr)
        delegate->loadSlotRequested();
}

void MVPopupFactoryList::exportClicked (int)
{
    close();
    if (delegate != nullptr)
        delegate->saveSlotRequested();
}

void MVPopupFactoryList::newClicked (int)
{
    close();
    if (delegate != nullptr)
        delegate->resetSlotRequested();
}

//==============================================================================

std::optional<MVPopupFactoryList::Entry> MVPopupFactoryList::neighbour (int direction) const
{
    if (! hasSelection())
        return std::nullopt;

    // Walks across category borders (skipping empty ones) but not around the ends.
    int category = selectedCategory;
    int entry = selectedEntry + direction;

    // Example with category sizes 3, 0 and 2, selection (0, 2), direction +1: entry 3 is not in
    // category 0; the empty category 1 has no entry 0; category 2 holds entry 0, giving (2, 0).
    // From (2, 1), entry 2 is missing and there is no category 3, so the result is nullopt.
    while (isCategory (category) && ! isEntry (category, entry))
    {
        category += direction;
        if (! isCategory (category))
            return std::nullopt;
        // For an empty category and direction -1 this gives -1, which is not an entry, so the loop
        // moves on.
        entry = direction > 0 ? 0 : patternNames.getReference (category).size() - 1;
    }

    if (! isEntry (category, entry))
        return std::nullopt;
    return Entry { category, entry };
}

// The preset button calls this and hasPrevious from setText to decide which arrows are enabled.
bool MVPopupFactoryList::hasNext()
{
    return neighbour (1).has_value();
}

bool MVPopupFactoryList::hasPrevious()
{
    return neighbour (-1).has_value();
}

void MVPopupFactoryList::choose (const Entry& target)
{
    // Set first so that the mode-1 path of presetListItemChosen accepts the entry in the target
    // category, makes it the selection and tells the delegate. The lines after it then highlight
    // the category row and rebuild the pattern column, which that path does not do.
    browsedCategory = target.category;
    presetListItemChosen (1, target.entry);
    categoryColumn.select (selectedCategory);
    if (isCategory (selectedCategory))
        patternColumn.setItems (patternNames.getReference (selectedCategory), selectedEntry);
}

void MVPopupFactoryList::nextPreset()
{
    if (const auto target = neighbour (1))
        choose (*target);
}

void MVPopupFactoryList::previousPreset()
{
    if (const auto target = neighbour (-1))
        choose (*target);
}

void MVPopupFactoryList::presetButtonClicked()
{
    // The pattern column is shown only when a pattern is chosen and a category is being browsed.
    patternColumn.setVisible (selectedEntry != -1 && browsedCategory != -1);
    if (delegate != nullptr)
        delegate->browserOpened();
    resized();
}

//==============================================================================

void MVPopupFactoryList::mouseDown (const juce::MouseEvent&)
{
    // The popup covers its whole parent: a click beside the columns closes it.
    close();
}

void MVPopupFactoryList::resized()
{
    // The anchor is the preset button's bounds, moved by its parent's position when it has a
    // parent.
    auto anchor = presetButton.getBounds().toFloat();
    if (auto* parent = presetButton.getParentComponent())
        anchor += parent->getPosition().toFloat();

    const float x = anchor.getX();
    const float bottom = anchor.getBottom();
    // Example: with a 400-pixel button and the factory widths 150 and 320, xOff = 200 - 235 + 100
    // = 65.
    const float xOff = anchor.getWidth() * 0.5f - (categoryWidth + patternWidth) * 0.5f + 100.0f;

    // Ten categories give a column 10 × 20 + 38 = 238 pixels tall, starting 15 pixels above the
    // anchor's bottom.
    categoryColumn.setBounds ((int) (x + xOff + (float) offsetX), (int) ((float) offsetY + bottom - 15.0f),
                              (int) categoryWidth, (int) ((float) categoryNames.size() * entryHeight + 38.0f));

    if (! isCategory (browsedCategory))
        return;

    // With two sub-columns the row count is halved by integer division, so 7 patterns take 3 rows
    // (60 pixels). A height of 40 or less gains 20: 4 patterns give 2 rows, so 40 becomes 60.
    int n = patternNames.getReference (browsedCategory).size();
    if (twoColumnPatterns)
        n /= 2;
    float height = (float) n * entryHeight;
    if (height <= 40.0f)
        height += 20.0f;

    // Starts at the category column's right edge and 7 pixels lower than it.
    patternColumn.setBounds ((int) (x + categoryWidth + xOff + (float) offsetX), (int) ((float) offsetY + bottom - 8.0f),
                             (int) patternWidth, (int) height);
}

void MVPopupFactoryList::paintFrame (juce::Graphics& g, juce::Rectangle<float> r) const
{
    // Eight pieces, each 11 pixels thick, surround r from outside: the corners are 11 × 11 and the
    // edges stretch along r's sides. Pieces with an invalid image or an empty area are skipped.
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const struct { Shadow picture; juce::Rectangle<float> area; } frame[] = {
        { northWest, { x - 11.0f, y - 11.0f, 11.0f, 11.0f } },
        { north, { x, y - 11.0f, w, 11.0f } },
        { northEast, { x + w, y - 11.0f, 11.0f, 11.0f } },
        { east, { x + w, y, 11.0f, h } },
        { southEast, { x + w, y + h, 11.0f, 11.0f } },
        { south, { x, y + h, w, 11.0f } },
        { southWest, { x - 11.0f, y + h, 11.0f, 11.0f } },
        { west, { x - 11.0f, y, 11.0f, h } },
    };

    for (const auto& piece : frame)
        if (shadowImages[piece.picture].isValid() && ! piece.area.isEmpty())
            g.drawImage (shadowImages[piece.picture], piece.area, juce::RectanglePlacement::stretchToFit);
}

void MVPopupFactoryList::paint (juce::Graphics& g)
{
    g.setColour (categoryBackground);
    const auto categories = categoryColumn.getBounds().toFloat();
    paintFrame (g, categories);
    g.setColour (categoryBackground);
    g.fillRoundedRectangle (categories, 2.0f);

    // Drawn only while a category is browsed, matching resized, which places the pattern column
    // only then.
    if (browsedCategory != -1)
    {
        const auto patterns = patternColumn.getBounds().toFloat();
        paintFrame (g, patterns);
        g.setColour (juce::Colour::fromFloatRGBA (0.98f, 0.98f, 0.98f, 1.0f));
        g.fillRoundedRectangle (patterns, 2.0f);
    }
}
