/*
 * Lays out and paints the preset panel and routes its children's events. List clicks and the name
 * bar's arrows load a preset through the delegate, and they move the library's selection only when
 * the load succeeded. Save As gives the name-entry box a state snapshot and saves it through the
 * library on confirmation, and the delete box's result goes to the delegate. shownCategory records
 * which category the preset list holds, -1 for none, and decides whether a refresh reselects the
 * category and scrolls to the top.
 */
#include "ui/presets/PresetManagerView.h"

#include "presets/PresetLibrary.h"
#include "ui/presets/PMArtwork.h"

#include "resources/PMResources.h"

void PresetManagerView::Background::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x99000000));
}

void PresetManagerView::Background::mouseDown (const juce::MouseEvent&)
{
    if (owner != nullptr)
        owner->backgroundClicked();
}

//==============================================================================
PresetManagerView::PresetManagerView (PresetLibrary* libraryToUse, juce::Component* parentToOpenOver,
                                      Delegate* delegateToUse, PMStyle style)
    : dialogue (this, this),
      saveAs (this),
      revealButton (this, std::move (style)),
      categoryList (this, 0),
      presetList (this, 1),
      panel (this),
      delegate (delegateToUse),
      background (this),
      library (libraryToUse),
      overlayParent (parentToOpenOver)
{
    const auto categories = library->getCategories();
    const auto current = library->getCurrentPreset();
    for (int i = 0; i < categories.size(); ++i)
    {
        const auto& category = categories.getReference (i);
        categoryList.addItem (category.displayName, category.index, false, i == current.categoryIndex);
    }

    presetScroll.setList (&presetList);
    categoryScroll.setList (&categoryList);
    addAndMakeVisible (categoryScroll);
    addAndMakeVisible (presetScroll);

    frameImages = { PMArtwork::image (PM_RESOURCE (frame_top_left_png)),
                    PMArtwork::image (PM_RESOURCE (frame_top_png)),
                    PMArtwork::image (PM_RESOURCE (frame_top_right_png)),
                    PMArtwork::image (PM_RESOURCE (frame_right_png)),
                    PMArtwork::image (PM_RESOURCE (frame_bottom_right_png)),
                    PMArtwork::image (PM_RESOURCE (frame_bottom_png)),
                    PMArtwork::image (PM_RESOURCE (frame_bottom_left_png)),
                    PMArtwork::image (PM_RESOURCE (frame_left_png)),
                    PMArtwork::image (PM_RESOURCE (frame_centre_png)) };
    categoryHeaderImage = PMArtwork::image (PM_RESOURCE (caption_category_png));
    presetHeaderImage = PMArtwork::image (PM_RESOURCE (caption_preset_png));

    // Reset to -1 so the first refreshLists counts as a change and selects and sizes the category
    // list; with no valid current preset the preset list stays empty, though the name bar still
    // shows the preset.
    shownCategory = -1;
    if (current.valid)
        refreshLists (current.categoryIndex);
    showPreset (current);
    addAndMakeVisible (panel);
}

PresetManagerView::~PresetManagerView() = default;

//==============================================================================
void PresetManagerView::refreshLists (int categoryIndex)
{
    const int previous = shownCategory;
    if (categoryIndex != previous)
    {
        categoryList.selectItem (categoryIndex);
        shownCategory = categoryIndex;
        // A new category scrolls the category list back to its top; listItemClicked restores the
        // position afterwards.
        categoryScroll.updateListSize (false);
    }

    juce::Array<PresetInfo> presets;
    const auto categories = library->getCategories();
    if (juce::isPositiveAndBelow (categoryIndex, categories.size()))
        presets = categories.getReference (categoryIndex).presets;

    const auto current = library->getCurrentPreset();
    presetList.clearItems();
    // Only the current preset is marked, and only when it is valid and in this category; other
    // categories show no selected row.
    for (const auto& p : presets)
        presetList.addItem (p.name, p.presetIndex, p.isUserPreset,
                            current.valid && current.categoryIndex == categoryIndex
                                && current.presetIndex == p.presetIndex);

    showPreset (current);
    // Example: saving into the shown category keeps the preset list where it was scrolled, while
    // switching to another category starts it at the top.
    presetScroll.updateListSize (categoryIndex == previous);
    presetList.resized();
}

void PresetManagerView::showPreset (PresetInfo info)
{
    panel.setPreset (info);
    revealButton.setPreset (std::move (info));
}

bool PresetManagerView::isOpen() const
{
    return overlayParent != nullptr && getParentComponent() == overlayParent;
}

//==============================================================================
void PresetManagerView::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // Nine pieces in the order of frameImages: 16-pixel corners, edges stretched between them,
    // then the centre; at width 400 the top edge spans x 16 to 384.
    const juce::Rectangle<float> frame[] = {
        { 0, 0, 16, 16 },          { 16, 0, w - 32, 16 },          { w - 16, 0, 16, 16 },
        { w - 16, 16, 16, h - 32 }, { w - 16, h - 16, 16, 16 },     { 16, h - 16, w - 32, 16 },
        { 0, h - 16, 16, 16 },      { 0, 16, 16, h - 32 },          { 16, 16, w - 32, h - 32 },
    };
    for (size_t i = 0; i < frameImages.size(); ++i)
        if (frameImages[i].isValid())
            g.drawImage (frameImages[i], frame[i]);

    juce::Path toolbar;
    // The radius is capped at half the toolbar width so a very narrow panel still gets a valid
    // shape; only the two top corners are rounded.
    const auto corner = juce::jmin (2.0f, (w - 24.0f) / 2.0f);
    toolbar.addRoundedRectangle (12.0f, 12.0f, w - 24.0f, 40.0f, corner, corner, true, true, false, false);
    g.setColour (juce::Colour (0xff141414));
    g.fillPath (toolbar);

    // The columns split the width less 32 into 40 and 60 percent; at width 432 the category column
    // is 170 wide from x 19 and the preset column 216 wide from x 196.
    const auto presetColumnX = (w - 32.0f) * 0.4f + 36.0f;
    if (categoryHeaderImage.isValid())
        g.drawImage (categoryHeaderImage, { 19.0f, 60.0f, 41.0f, 7.0f });
    if (presetHeaderImage.isValid())
        g.drawImage (presetHeaderImage, { presetColumnX, 60.0f, 30.0f, 7.0f });

    g.setColour (juce::Colour (0xff2b2b2b));
    g.fillRoundedRectangle (19.0f, 70.0f, (w - 32.0f) * 0.4f + 10.0f, h - 91.0f, 2.0f);
    g.fillRoundedRectangle (presetColumnX, 70.0f, (w - 32.0f) * 0.6f - 24.0f, h - 91.0f, 2.0f);
}

void PresetManagerView::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto bound = [] (float v) { return (int) v; };

    // The background is a child of the overlay parent, not of this panel, so it takes the parent's
    // size.
    if (overlayParent != nullptr)
        background.setBounds (0, 0, overlayParent->getWidth(), overlayParent->getHeight());
    panel.setBounds (23, 20, bound (w - 45.0f), 24);
    // The scroll areas sit one pixel inside the columns drawn in paint, so the two must change
    // together.
    categoryScroll.setBounds (19, 71, bound ((w - 32.0f) * 0.4f + 8.0f), bound (h - 91.0f));
    presetScroll.setBounds (bound ((w - 32.0f) * 0.4f + 36.0f), 71, bound ((w - 32.0f) * 0.6f - 26.0f), bound (h - 91.0f));
    saveAs.setBounds (13, 13, bound (w - 26.0f), bound (h - 26.0f));
    dialogue.setBounds (13, 13, bound (w - 26.0f), bound (h - 26.0f));
}

//==============================================================================
void PresetManagerView::revealButtonClicked()
{
    if (overlayParent == nullptr)
        return;
    // The background is added before this panel so that the panel ends up in front of it.
    background.setBounds (0, 0, overlayParent->getWidth(), overlayParent->getHeight());
    background.setVisible (true);
    overlayParent->addAndMakeVisible (background);
    setVisible (true);
    overlayParent->addAndMakeVisible (this);
}

void PresetManagerView::nextPresetRequested()
{
    stepTo (1);
}

void PresetManagerView::previousPresetRequested()
{
    stepTo (-1);
}

PresetInfo PresetManagerView::nearestLoadable (const PresetInfo& from, int direction)
{
    if (! from.valid || delegate == nullptr)
        return {};
    // Walks the library's neighbours in the direction until the delegate can load one; an invalid
    // neighbour ends the search.
    for (auto candidate = library->neighbour (from.categoryIndex, from.presetIndex, direction); candidate.valid;
         candidate = library->neighbour (candidate.categoryIndex, candidate.presetIndex, direction))
        if (delegate->canLoadPreset (candidate.categoryIndex, candidate.presetIndex))
            return candidate;
    return {};
}

void PresetManagerView::stepTo (int direction)
{
    // The selection moves only with a preset that was applied, so Save never
    // writes the state into another preset's file.
    for (auto target = nearestLoadable (library->getCurrentPreset(), direction); target.valid;
         target = nearestLoadable (target, direction))
    {
        // delegate is not null here, because nearestLoadable returns nothing valid without one; a
        // failed load continues the search from that target, not from the current preset.
        if (! delegate->loadPreset (target.categoryIndex, target.presetIndex))
            continue; // the file changed since it was looked at

        library->selectByIndex (target.categoryIndex, target.presetIndex);
        // The preset list is rebuilt only when the step crosses into another category.
        if (target.categoryIndex != shownCategory)
            refreshLists (target.categoryIndex);
        showPreset (library->getCurrentPreset());
        return;
    }
}

bool PresetManagerView::hasNextPreset()
{
    return nearestLoadable (library->getCurrentPreset(), 1).valid;
}

bool PresetManagerView::hasPreviousPreset()
{
    return nearestLoadable (library->getCurrentPreset(), -1).valid;
}

void PresetManagerView::backgroundClicked()
{
    // Frees the state held for Save As, which removing the box as a child would leave in place.
    saveAs.dropPendingState();
    removeChildComponent (&saveAs);
    removeChildComponent (&dialogue);
    if (overlayParent != nullptr)
    {
        overlayParent->removeChildComponent (this);
        overlayParent->removeChildComponent (&background);
    }
}

//==============================================================================
void PresetManagerView::listItemClicked (int mode, int id)
{
    // Mode 0 is the category list and 1 the preset list, as set in the constructor; for categories
    // the id is the category index.
    if (mode == 0)
    {
        // Refreshing would scroll the category list to its top.
        const int position = categoryScroll.getViewPositionY();
        refreshLists (id);
        categoryScroll.setViewPosition (0, position);
        return;
    }

    // The library's selection follows only a preset that was applied; a failed load leaves the
    // selection and the name bar as they were.
    if (delegate != nullptr && delegate->loadPreset (shownCategory, id))
    {
        library->selectByIndex (shownCategory, id);
        showPreset (library->getCurrentPreset());
    }
}

void PresetManagerView::listItemDeleteClicked (int mode, int id)
{
    if (mode != 1)
        return;
    dialogue.show ("Delete preset?", library->getPresetName (shownCategory, id), shownCategory, id);
}

//==============================================================================
void PresetManagerView::saveAsClicked()
{
    const auto current = library->getCurrentPreset();
    // The box always offers the user category, whatever category the current preset is in, and
    // holds the state taken at this click; without a delegate it holds none.
    saveAs.open (library->getUserCategoryIndex(), current, delegate != nullptr ? delegate->getPresetState() : nullptr);
    saveAs.setVisible (true);
    addAndMakeVisible (saveAs);
}

void PresetManagerView::saveClicked()
{
    const auto current = library->getCurrentPreset();
    if (delegate == nullptr)
        return;
    // Writes the state taken at this click under the current preset's name and category; with no
    // state nothing is written.
    if (auto state = delegate->getPresetState())
        library->savePreset (*state, current.name, current.categoryIndex);
}

void PresetManagerView::importPresetClicked()
{
    if (delegate != nullptr)
        delegate->importPreset();
}

void PresetManagerView::exportPresetClicked()
{
    if (delegate != nullptr)
        delegate->exportPreset();
}

//==============================================================================
bool PresetManagerView::presetNameExists (int categoryIndex, const juce::String& name)
{
    const auto categories = library->getCategories();
    if (! juce::isPositiveAndBelow (categoryIndex, categories.size()))
        return false;
    for (const auto& p : categories.getReference (categoryIndex).presets)
        if (p.name == name)
            return true;
    return false;
}

bool PresetManagerView::presetFileExists (int categoryIndex, const juce::String& name)
{
    return categoryIndex == library->getUserCategoryIndex() && library->userPresetFileExists (name);
}

void PresetManagerView::saveAsClosed()
{
    removeChildComponent (&saveAs);
}

void PresetManagerView::saveAsConfirmed (int categoryIndex, const juce::String& name, juce::MemoryBlock* state)
{
    // The box owns state and frees it after this call; a null state saves nothing, yet the box
    // still closes.
    if (state != nullptr)
        library->savePreset (*state, name, categoryIndex);
    removeChildComponent (&saveAs);
    // Refreshing to the saved category switches the lists to it so the new preset shows; if that
    // category is already shown, the scroll position is kept.
    refreshLists (categoryIndex);
}

void PresetManagerView::modalDialogueClosed (int result, int categoryIndex, int presetIndex)
{
    if (result == 1 && delegate != nullptr)
        delegate->deletePreset (categoryIndex, presetIndex);
}
