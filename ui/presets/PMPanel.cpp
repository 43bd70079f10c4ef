/*
 * Lays out the preset panel's four picture buttons and turns their clicks into Delegate calls.
 * setPreset decides whether Save can be used.
 */
#include "ui/presets/PMPanel.h"

#include "presets/PresetLibrary.h"

#include "ui/presets/PMArtwork.h"

#include "resources/PMResources.h"

PMPanel::PMPanel (Delegate* delegateToUse) : delegate (delegateToUse)
{
    const auto saveAs = PMArtwork::image (PM_RESOURCE (button_save_as_png));
    saveAsButton.setImages (saveAs, PMArtwork::image (PM_RESOURCE (button_save_as_pressed_png)), saveAs, this, 72, 24);
    // Save alone has a separate disabled picture, for the state in which setPreset turns it off.
    saveButton.setImages (PMArtwork::image (PM_RESOURCE (button_save_png)),
                          PMArtwork::image (PM_RESOURCE (button_save_pressed_png)),
                          PMArtwork::image (PM_RESOURCE (button_save_disabled_png)), this, 53, 24);
    const auto load = PMArtwork::image (PM_RESOURCE (button_load_png));
    importButton.setImages (load, PMArtwork::image (PM_RESOURCE (button_load_pressed_png)), load, this, 60, 24);
    const auto exportFace = PMArtwork::image (PM_RESOURCE (button_export_png));
    exportButton.setImages (exportFace, PMArtwork::image (PM_RESOURCE (button_export_pressed_png)), exportFace, this, 68,
                            24);

    for (auto* button : { &saveAsButton, &saveButton, &importButton, &exportButton })
        addAndMakeVisible (button);
}

void PMPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // Save and Save As are pinned to the left and Export and Load to the right, each pair with an
    // 8-pixel gap. For a width of 400, Export starts at 332 and Load at 264.
    saveButton.setBounds (0, 0, 53, h);
    saveAsButton.setBounds (61, 0, 72, h);
    exportButton.setBounds (w - 68, 0, 68, h);
    importButton.setBounds (w - 136, 0, 60, h);
}

void PMPanel::setPreset (const PresetInfo& info)
{
    // A file copied in by hand may carry a name the library cannot write;
    // Save As takes another name for it.
    saveButton.setButtonEnabled (info.isUserPreset && info.valid && PresetLibrary::isAcceptableUserPresetName (info.name));
}

void PMPanel::simpleButtonClicked (PMSimpleButton* button)
{
    // Clicks do nothing when there is no delegate.
    if (delegate == nullptr)
        return;
    if (button == &saveAsButton)
        delegate->saveAsClicked();
    else if (button == &saveButton)
        delegate->saveClicked();
    else if (button == &importButton)
        delegate->importPresetClicked();
    else if (button == &exportButton)
        delegate->exportPresetClicked();
}
