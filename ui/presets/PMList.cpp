/*
 * Builds a list whose rows each report clicks through PMListItemDelegate. The list then highlights
 * the clicked row and passes the click to its own Delegate, along with the list's mode. The list
 * owns the rows and stacks them in resized. A press that only scrolled the list is not treated as
 * a click.
 */
#include "ui/presets/PMList.h"

#include "ui/presets/PMArtwork.h"

#include "resources/PMResources.h"

PMList::Item::Item (juce::String itemName, int itemId, bool isDeletable, bool isSelected, PMListItemDelegate* itemOwner,
                    juce::Font& listFont)
    : owner (itemOwner), name (std::move (itemName)), id (itemId), deletable (isDeletable), selected (isSelected)
{
    // listFont is the list's own font member, so adding a row also sets the list's font to 13
    // pixels, and the [EMPTY] text is drawn at that height from then on.
    listFont.setHeight (13.0f);
    font = listFont;

    if (deletable)
    {
        const auto normal = PMArtwork::image (PM_RESOURCE (button_delete_row_png));
        deleteButton.setImages (normal, PMArtwork::image (PM_RESOURCE (button_delete_row_pressed_png)), normal, this,
                                18.0f, 18.0f);
        addAndMakeVisible (deleteButton);
    }
}

void PMList::Item::setSelected (bool shouldBeSelected)
{
    if (selected == shouldBeSelected)
        return;
    selected = shouldBeSelected;
    repaint();
}

void PMList::Item::resized()
{
    // The delete button takes the row's right 20 pixels, over the end of the text.
    if (deletable)
        deleteButton.setBounds (getWidth() - 20, 0, 20, getHeight());
}

void PMList::Item::paint (juce::Graphics& g)
{
    if (selected)
        g.fillAll (juce::Colour (0xff555555));
    g.setColour (juce::Colour (0xffffffff));
    g.setFont (font);
    g.drawText (name, 5, 0, getWidth() - 5, getHeight(), juce::Justification::centredLeft, true);
}

int PMList::Item::listY() const
{
    const auto* list = getParentComponent();
    return list != nullptr ? list->getY() : 0;
}

void PMList::Item::mouseDown (const juce::MouseEvent&)
{
    // Records where the list stood so that mouseUp can tell a scroll from a click.
    pressY = listY();
    pressed = true;
    repaint();
}

void PMList::Item::mouseUp (const juce::MouseEvent& e)
{
    if (! pressed)
        return;
    pressed = false;

    // A press that scrolled the list is a scroll, not a click.
    const bool inside = getLocalBounds().contains (e.getPosition());
    // For example, a list that was at y 0 at the press and at y -30 at the release has moved 30
    // pixels, so this is a scroll; a shift of 0 or 1 still counts as a click.
    const bool scrolled = std::abs (listY() - pressY) >= 2;
    // A click on the row that is already selected is not reported again.
    if (inside && ! selected && ! scrolled && owner != nullptr)
    {
        // The click may rebuild the list this row belongs to.
        const juce::Component::SafePointer<Item> self (this);
        owner->itemClicked (id);
        if (self == nullptr)
            return;
    }
    repaint();
}

void PMList::Item::simpleButtonClicked (PMSimpleButton*)
{
    if (owner != nullptr)
        owner->itemDeleteClicked (id);
}

//==============================================================================
PMList::PMList (Delegate* delegateToUse, int listMode)
    : font (PMArtwork::font (PM_RESOURCE (OverpassSemiBold_ttf))), mode (listMode), delegate (delegateToUse)
{
}

PMList::~PMList()
{
    clearItems();
}

void PMList::addItem (const juce::String& name, int id, bool deletable, bool selected)
{
    items.push_back (std::make_unique<Item> (name, id, deletable, selected, this, font));
    addAndMakeVisible (*items.back());
}

void PMList::clearItems()
{
    // Each row is detached before it is destroyed, so the list never keeps a deleted row as a
    // child.
    for (auto& item : items)
        removeChildComponent (item.get());
    items.clear();
}

PMList::Item* PMList::getItem (int index) const
{
    return juce::isPositiveAndBelow (index, items.size()) ? items[(size_t) index].get() : nullptr;
}

void PMList::selectItem (int id)
{
    for (auto& item : items)
        item->setSelected (item->getId() == id);
}

void PMList::itemClicked (int id)
{
    selectItem (id);
    if (delegate != nullptr)
        delegate->listItemClicked (mode, id);
}

void PMList::itemDeleteClicked (int id)
{
    if (delegate != nullptr)
        delegate->listItemDeleteClicked (mode, id);
}

void PMList::resized()
{
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->setBounds (0, rowHeight * (int) i, getWidth(), rowHeight);
    repaint();
}

void PMList::paint (juce::Graphics& g)
{
    // The placeholder text is drawn only while the list has no rows.
    if (! items.empty())
        return;
    g.setColour (juce::Colour (0xff202020));
    g.setFont (font);
    g.drawText ("[EMPTY]", getLocalBounds(), juce::Justification::centred, true);
}
