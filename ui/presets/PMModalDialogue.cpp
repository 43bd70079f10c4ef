/*
 * Shows a confirmation box over a parent component and reports only a Delete click, passing back
 * the category and preset given to show. Either button takes the box off its parent; Cancel tells
 * the delegate nothing.
 */
#include "ui/presets/PMModalDialogue.h"

#include "ui/presets/PMArtwork.h"

#include "resources/PMResources.h"

PMModalDialogue::PMModalDialogue (juce::Component* parent, Delegate* delegateToUse)
    : overlayParent (parent), delegate (delegateToUse)
{
    const auto confirm = PMArtwork::image (PM_RESOURCE (button_delete_png));
    confirmButton.setImages (confirm, PMArtwork::image (PM_RESOURCE (button_delete_pressed_png)), confirm, this, 48, 24);
    const auto cancel = PMArtwork::image (PM_RESOURCE (button_cancel_png));
    cancelButton.setImages (cancel, PMArtwork::image (PM_RESOURCE (button_cancel_pressed_png)), cancel, this, 48, 24);
    addAndMakeVisible (confirmButton);
    addAndMakeVisible (cancelButton);

    font = PMArtwork::font (PM_RESOURCE (overpassregular_otf));
    titleLabel.setFont (font.withHeight (22.0f));
    textLabel.setFont (font.withHeight (16.0f));
    for (auto* label : { &titleLabel, &textLabel })
    {
        label->setJustificationType (juce::Justification::centred);
        addAndMakeVisible (label);
    }
}

void PMModalDialogue::show (const juce::String& title, const juce::String& text, int category, int preset)
{
    // These are kept only so they can be handed back in modalDialogueClosed, which tells the
    // delegate what to delete.
    categoryIndex = category;
    presetIndex = preset;
    titleLabel.setText (title, juce::dontSendNotification);
    textLabel.setText (text, juce::dontSendNotification);
    setVisible (true);
    if (overlayParent != nullptr)
        overlayParent->addAndMakeVisible (this);
    // Raises the box above the parent's other children without taking keyboard focus.
    toFront (false);
}

void PMModalDialogue::simpleButtonClicked (PMSimpleButton* button)
{
    if (button == &confirmButton && delegate != nullptr)
        delegate->modalDialogueClosed (1, categoryIndex, presetIndex);
    // Taking itself off its parent is what closes the box; the next call to show adds it again.
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

void PMModalDialogue::paint (juce::Graphics& g)
{
    // Dims the whole area under the box, then draws a 250 by 120 panel centred in it.
    g.fillAll (juce::Colour (0xaa000000));
    g.setColour (juce::Colour (0xff333333));
    g.fillRoundedRectangle ((float) getWidth() / 2.0f - 125.0f, (float) getHeight() / 2.0f - 60.0f, 250.0f, 120.0f, 4.0f);
}

void PMModalDialogue::resized()
{
    // Children are placed from the panel's top-left corner. For a 500 by 400 overlay that corner
    // is at 125, 140, so Delete lands at 317, 226 and Cancel at 259, 226.
    const auto bx = (float) getWidth() / 2.0f - 125.0f;
    const auto by = (float) getHeight() / 2.0f - 60.0f;
    confirmButton.setBounds ((int) (bx + 192.0f), (int) (by + 86.0f), 48, 24);
    cancelButton.setBounds ((int) (bx + 134.0f), (int) (by + 86.0f), 48, 24);
    titleLabel.setBounds ((int) (bx + 5.0f), (int) (by + 10.0f), 240, 20);
    textLabel.setBounds ((int) (bx + 5.0f), (int) (by + 45.0f), 240, 15);
}
