/*
 * Builds one browser column of MVPresetListButton rows and optional image buttons, and relays row
 * clicks, hovering and button clicks to its PresetListDelegate, tagged with its mode. build adds
 * rows to those already present, so setItems removes and deletes the old rows before rebuilding.
 * resized centres the rows in the space below the buttons, in one or two sub-columns.
 */
#include "ui/pattern/MVPresetList.h"

#include "ui/kit/KitImages.h"

void MVPresetList::showButton (MVButton& button, const char* imageName)
{
    // Every button uses a 28 × 36 image and reports its clicks to this list.
    button.image = loadImage (imageName);
    button.imageWidth = 28.0f;
    button.imageHeight = 36.0f;
    button.delegate = this;
    addAndMakeVisible (button);
}

void MVPresetList::build (const juce::StringArray& newNames, int newSelected, int newMode, PresetListDelegate* newOwner,
                          bool withImportExport, bool withNew)
{
    showImportExport = withImportExport;
    showNew = withNew;

    if (showImportExport)
    {
        showButton (exportButton, "button_export_default");
        showButton (importButton, "button_import_default");
    }
    if (showNew)
        showButton (newButton, "button_new_default");

    owner = newOwner;
    mode = newMode;
    names = newNames;
    // The row whose index equals newSelected is highlighted; -1, or any value outside the rows,
    // highlights none.
    selected = newSelected;

    for (int i = 0; i < names.size(); ++i)
    {
        auto* row = rows.add (new MVPresetListButton());
        // Mode-0 rows take the category style.
        row->setup (this, names[i], i, mode == 0);
        row->selected = i == selected;
        addAndMakeVisible (row);
    }
}

void MVPresetList::setItems (const juce::StringArray& newNames, int newSelected)
{
    // Removed as children before clear deletes them, since the OwnedArray owns the rows.
    for (auto* row : rows)
        removeChildComponent (row);
    rows.clear();

    // Always mode 1 with no buttons, keeping the current owner: this is how the pattern column
    // gets a category's names.
    build (newNames, newSelected, 1, owner, false, false);
    resized();
    repaint();
}

void MVPresetList::select (int index)
{
    // An index of -1, or one matching no row, clears every highlight.
    selected = index;
    for (auto* row : rows)
    {
        row->selected = row->index == index;
        row->repaint();
    }
}

void MVPresetList::presetListButtonClicked (int index)
{
    // Runs before notifying the owner, so `selected` holds the index that is passed on.
    select (index);
    if (owner != nullptr)
        owner->presetListItemChosen (mode, selected);
}

void MVPresetList::presetListButtonEntered (int)
{
    if (owner != nullptr)
        owner->presetListItemEntered (mode);
}

void MVPresetList::presetListButtonExited (int)
{
    if (owner != nullptr)
        owner->presetListItemExited (mode);
}

void MVPresetList::mouseEnter (const juce::MouseEvent&)
{
    // The list's own enter and exit are reported too, so the owner also hears about hovering over
    // the column outside its rows.
    if (owner != nullptr)
        owner->presetListItemEntered (mode);
}

void MVPresetList::mouseExit (const juce::MouseEvent&)
{
    if (owner != nullptr)
        owner->presetListItemExited (mode);
}

void MVPresetList::buttonClicked (MVButton* button, int, int)
{
    if (owner == nullptr)
        return;

    if (button == &importButton)
        owner->importClicked (mode);
    else if (button == &exportButton)
        owner->exportClicked (mode);
    else if (button == &newButton)
        owner->newClicked (mode);
}

void MVPresetList::resized()
{
    const int w = getWidth();
    const int n = twoColumns ? rows.size() / 2 : rows.size();
    const int buttonSpace = anyButtonShown() ? 25 : 0;
    const float h = (float) (getHeight() - buttonSpace);
    // Example: at height 238 with buttons, h = 213; ten single-column rows span 180, so top =
    // 106.5 - 90 + 32 = 48.5, less rowOffset.
    const float top = h / 2.0f - (float) (n * rowHeight) / 2.0f + (anyButtonShown() ? 32.0f : 0.0f);

    for (int i = 0; i < rows.size(); ++i)
    {
        if (twoColumns)
            rows[i]->setBounds ((int) ((float) (i % 2) * ((float) w / 2.0f)),
                                (int) ((float) ((i / 2) * rowHeight) + top - rowOffset),
                                (int) ((float) w / 2.0f), rowHeight);
        else
            rows[i]->setBounds (0, (int) ((float) (i * rowHeight) + top - rowOffset), w, rowHeight);
    }

    // With all three buttons, new sits at the left and import and export at the right; without
    // new, import and export move to the left.
    if (showImportExport && showNew)
    {
        importButton.setBounds (w - 68, 5, 28, 36);
        exportButton.setBounds (w - 35, 5, 28, 36);
        newButton.setBounds (5, 5, 28, 36);
    }
    else if (showImportExport)
    {
        importButton.setBounds (9, 5, 28, 36);
        exportButton.setBounds (47, 5, 28, 36);
    }
    else if (showNew)
    {
        newButton.setBounds (5, 5, 28, 36);
    }
}
