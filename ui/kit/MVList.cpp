/*
 * A drop-down list made of a RevealButton head and the list component, which lives inside its own
 * BackgroundPlate. Opening adds the plate to popupParent and sizes the list from the delegate's
 * bounds. Closing removes the plate again, or a click on the plate closes it. Rows sit in one
 * column, or in two columns once dark icons are loaded. A release on the pressed row selects and
 * reports that row; a release on the already selected row closes the popup.
 */
#include "ui/kit/MVList.h"

#include "ui/kit/KitImages.h"
#include "ui/kit/SharedTypefaceSet.h"

#include <cmath>

namespace
{
// Index i here goes with item i in the head and with darkIconNames[i] in the grid.
const char* const lightIconNames[MVList::instrumentIconCount] = {
    "icon_egg", "icon_shaker", "icon_caxixi", "icon_tambourine",
    "icon_oneshot", "icon_ghungroos", "icon_calabash", "icon_seeds",
};

const char* const darkIconNames[MVList::instrumentIconCount] = {
    "icon_egg_dark", "icon_shaker_dark", "icon_caxixi_dark", "icon_tambourine_dark",
    "icon_oneshot_dark", "icon_ghungroos_dark", "icon_calabash_dark", "icon_seeds_dark",
};

// Ordered like the Shadow enum below, whose values index shadowImages.
const char* const shadowNames[8] = {
    "popupshadow_N", "popupshadow_W", "popupshadow_E", "popupshadow_S",
    "popupshadow_NW", "popupshadow_NE", "popupshadow_SW", "popupshadow_SE",
};

enum Shadow { north, west, east, south, northWest, northEast, southWest, southEast };

// The rows start below the popup's frame and end above it.
constexpr float frameTop = 17.0f;
// The total vertical frame space; rows share the rest. Example: a height of 234 leaves 200 for
// rows.
constexpr int frameHeight = 34;

const juce::Colour rowHighlight (0xccffffff);
const juce::Colour rowText (0xff0a0f15);
} // namespace

MVList::MVList()
{
    // The list is a child of its plate, so adding the plate to popupParent shows the list, and
    // removing it hides the list.
    plate.listener = this;
    head.listener = this;
    setVisible (true);
    plate.addAndMakeVisible (this);

    for (int i = 0; i < 8; ++i)
        shadowImages[i] = loadImage (shadowNames[i]);
}

MVList::~MVList()
{
    // Takes the plate off popupParent, then the list off the plate.
    closePopup();
    plate.removeChildComponent (this);
}

juce::String MVList::itemText (int index) const
{
    if (! isItem (index) || items[index] == nullptr)
        return {};

    return juce::String::fromUTF8 (items[index]);
}

const juce::Image* MVList::iconFor (int index) const noexcept
{
    // Icons exist only after loadIcons. Indexes 8 to 15 give null images.
    return hasIcons && index >= 0 && index < maxIcons ? &icons[index] : nullptr;
}

void MVList::showInHead (int index)
{
    head.setText (itemText (index), iconFor (index));
}

void MVList::select (int index)
{
    if (! isItem (index))
        return;

    // Unlike a click, select doesn't call the delegate.
    selectedIndex = index;
    showInHead (index);
    repaint();
}

void MVList::closePopup()
{
    if (! open)
        return;

    open = false;

    // The plate's parent is popupParent while open; asking the plate keeps this
    // safe should popupParent have gone first.
    if (auto* parent = plate.getParentComponent(); parent != nullptr && parent == popupParent)
        parent->removeChildComponent (&plate);
}

void MVList::loadIcons()
{
    for (int i = 0; i < instrumentIconCount; ++i)
        icons[i] = loadImage (lightIconNames[i]);

    hasIcons = true;
    showInHead (selectedIndex);
}

void MVList::loadDarkIcons()
{
    for (int i = 0; i < instrumentIconCount; ++i)
        darkIcons[i] = loadImage (darkIconNames[i]);

    gridLayout = true;
}

int MVList::rowAt (float x, float y) const
{
    const int rowsHeight = juce::jmax (0, getHeight() - frameHeight);

    if (rowsHeight == 0 || itemCount <= 0)
        return -1;

    const double f = (double) ((y - frameTop) / (float) rowsHeight);
    int row = -1;

    if (gridLayout)
    {
        const int column = x > (float) getWidth() * 0.5f ? 1 : 0;
        const double line = std::trunc ((double) ((float) itemCount * 0.5f * (float) f));

        if (line < 0.0 || line >= (double) itemCount)
            return -1;

        row = column + 2 * (int) line;
    }
    else
    {
        const double line = std::trunc ((double) ((float) f * (float) itemCount));

        if (line < 0.0 || line >= (double) itemCount)
            return -1;

        row = (int) line;
    }

    return row < itemCount ? row : -1;
}

bool MVList::revealToggled()
{
    if (open)
    {
        closePopup();
        return false;
    }

    if (popupParent == nullptr)
        return false;

    // The plate covers the whole of popupParent and is brought to the front without taking focus.
    plate.setBounds (0, 0, popupParent->getWidth(), popupParent->getHeight());
    popupParent->addAndMakeVisible (plate);
    plate.toFront (false);

    // Without a delegate the list gets empty bounds.
    const auto r = delegate != nullptr ? delegate->getListPopupBounds (listId) : juce::Rectangle<float>();
    setBounds (juce::roundToInt (r.getX()), juce::roundToInt (r.getY()),
               juce::roundToInt (r.getWidth()), juce::roundToInt (r.getHeight()));
    open = true;
    return true;
}

void MVList::selectNext()
{
    if (! canSelectNext())
        return;

    // Stepping reports to the delegate but only updates the head, not the popup's highlight.
    ++selectedIndex;
    showInHead (selectedIndex);

    if (delegate != nullptr)
        delegate->listItemSelected (listId, selectedIndex);
}

void MVList::selectPrevious()
{
    if (! canSelectPrevious())
        return;

    --selectedIndex;
    showInHead (selectedIndex);

    if (delegate != nullptr)
        delegate->listItemSelected (listId, selectedIndex);
}

bool MVList::canSelectPrevious()
{
    return selectedIndex > 0 && isItem (selectedIndex - 1);
}

bool MVList::canSelectNext()
{
    return selectedIndex < itemCount - 1 && isItem (selectedIndex + 1);
}

void MVList::backgroundPlateClicked (const juce::MouseEvent&)
{
    closePopup();
}

void MVList::mouseDown (const juce::MouseEvent& e)
{
    // Reset first, so a press outside the rows clears an earlier highlight.
    pressedRow = -1;
    const int row = rowAt (e.position.x, e.position.y);

    if (row >= 0)
    {
        pressedRow = row;
        repaint();
    }
}

void MVList::mouseUp (const juce::MouseEvent& e)
{
    const int row = rowAt (e.position.x, e.position.y);
    // The release must land on the pressed row; sliding off cancels the choice.
    const bool sameRow = row >= 0 && row == pressedRow;
    pressedRow = -1;

    if (sameRow)
    {
        // Picking the current row closes the popup. Picking another row keeps it open and reports
        // the new row.
        if (row == selectedIndex)
        {
            closePopup();
        }
        else
        {
            selectedIndex = row;
            showInHead (row);

            if (delegate != nullptr)
                delegate->listItemSelected (listId, row);
        }
    }

    repaint();
}

void MVList::paintShadow (juce::Graphics& g) const
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();

    // 11×11 corner pieces, with edges stretched between them. On a list under 22 pixels wide or
    // tall the edge areas are empty and are skipped.
    const struct { Shadow picture; juce::Rectangle<float> area; } frame[] = {
        { northWest, { 0.0f, 0.0f, 11.0f, 11.0f } },
        { north, { 11.0f, 0.0f, w - 22.0f, 11.0f } },
        { northEast, { w - 11.0f, 0.0f, 11.0f, 11.0f } },
        { east, { w - 11.0f, 11.0f, 11.0f, h - 22.0f } },
        { southEast, { w - 11.0f, h - 11.0f, 11.0f, 11.0f } },
        { south, { 11.0f, h - 11.0f, w - 22.0f, 11.0f } },
        { southWest, { 0.0f, h - 11.0f, 11.0f, 11.0f } },
        { west, { 0.0f, 11.0f, 11.0f, h - 22.0f } },
    };

    for (const auto& piece : frame)
        if (shadowImages[piece.picture].isValid() && ! piece.area.isEmpty())
            g.drawImage (shadowImages[piece.picture], piece.area, juce::RectanglePlacement::stretchToFit);
}

void MVList::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    paintShadow (g);

    g.setColour (juce::Colour::fromFloatRGBA (0.94f, 0.92f, 0.90f, 1.0f));
    // The panel is inset 10 pixels, inside the shadow.
    g.fillRoundedRectangle (10.0f, 10.0f, (float) (w - 20), (float) (h - 20), 2.0f);

    g.setFont (firstFaceAtHeight (14.0f));
    const int listWidth = juce::jmax (0, w - 20);
    const int rowsHeight = juce::jmax (0, h - frameHeight);

    if (itemCount <= 0 || items == nullptr)
        return;

    if (! gridLayout)
    {
        // Example: 200 for rows and 10 items give r 20, so row i sits at y 17 + 20i, truncated.
        const float r = (float) rowsHeight / (float) itemCount;

        for (int i = 0; i < itemCount; ++i)
        {
            const int y = (int) ((float) i * r + frameTop);

            if (i == selectedIndex || i == pressedRow)
            {
                g.setColour (rowHighlight);
                g.fillRoundedRectangle (20.0f, (float) y, (float) (listWidth - 20), (float) (int) r, 2.0f);
            }

            g.setColour (rowText);
            g.drawText (itemText (i), 25, y, listWidth - 20, (int) r, juce::Justification::centredLeft, true);
        }
        return;
    }

    // Each line holds two items, so the line height doubles. A width of 220 gives listWidth 200
    // and c 90, which puts the columns at x 20 and 110.
    const float r = (float) rowsHeight / ((float) itemCount * 0.5f);
    const float c = (float) (listWidth - 20) * 0.5f;

    for (int i = 0; i < itemCount; ++i)
    {
        const int k = i % 2;
        const int x = (int) ((float) k * c + 20.0f);
        const int y = (int) ((float) (i / 2) * r + frameTop);

        if (i == selectedIndex || i == pressedRow)
        {
            g.setColour (rowHighlight);
            // The highlight is inset 3 pixels top and bottom. The left cell is 4 pixels narrower,
            // which leaves a gap between the columns.
            g.fillRoundedRectangle ((float) x, (float) (y + 3),
                                    (float) (juce::jmax (0, (int) c) - (k == 0 ? 4 : 0)),
                                    (float) juce::jmax (0, (int) r - 6), 2.0f);
        }

        g.setColour (rowText);
        // The text starts 32 pixels into the cell to clear the 24-pixel icon.
        g.drawText (itemText (i), x + 32, y, (int) c, (int) r, juce::Justification::centredLeft, true);

        // Dark icons exist only after loadDarkIcons, the same call that turns on the grid.
        if (i < maxIcons && darkIcons[i].isValid())
            g.drawImage (darkIcons[i], { (float) x, (float) (y + 4), 24.0f, 24.0f },
                         juce::RectanglePlacement::stretchToFit);
    }
}
