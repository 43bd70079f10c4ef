/*
 * Runs the Save As box: a name field whose text chooses between a disabled Save, an enabled Save
 * and Overwrite, plus Cancel. open stores the category, the offered preset and the state to save.
 * The state is held until a save goes through, Cancel or Escape is used, or dropPendingState is
 * called. Before saving, the disk is checked again for a file with that name.
 */
#include "ui/presets/PMSaveAs.h"

#include "presets/PresetLibrary.h"
#include "ui/presets/PMArtwork.h"

#include "resources/PMResources.h"

PMSaveAs::PMSaveAs (Delegate* delegateToUse) : delegate (delegateToUse)
{
    titleImage = PMArtwork::image (PM_RESOURCE (caption_preset_name_png));

    const auto cancel = PMArtwork::image (PM_RESOURCE (button_cancel_png));
    cancelButton.setImages (cancel, PMArtwork::image (PM_RESOURCE (button_cancel_pressed_png)), cancel, this, 48, 24);
    saveButton.setImages (PMArtwork::image (PM_RESOURCE (button_box_save_png)),
                          PMArtwork::image (PM_RESOURCE (button_box_save_pressed_png)),
                          PMArtwork::image (PM_RESOURCE (button_box_save_disabled_png)), this, 56, 24);
    const auto overwrite = PMArtwork::image (PM_RESOURCE (button_overwrite_png));
    overwriteButton.setImages (overwrite, PMArtwork::image (PM_RESOURCE (button_overwrite_pressed_png)), overwrite, this,
                               56, 24);

    // The field is drawn with no background or outline; paint draws the light rounded box behind
    // it.
    input.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    input.setColour (juce::TextEditor::textColourId, juce::Colour (0xff3d3d3d));
    input.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000));
    input.setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00000000));
    input.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00000000));
    input.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff3d3d3d));
    input.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xffeeeeee));
    input.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xff3d3d3d));
    input.setFont (PMArtwork::font (PM_RESOURCE (overpassregular_otf)).withHeight (18.0f));

    addAndMakeVisible (cancelButton);
    addAndMakeVisible (saveButton);
    addAndMakeVisible (overwriteButton);
    addAndMakeVisible (input);
    input.addListener (this);
}

PMSaveAs::~PMSaveAs()
{
    // Matches the addListener in the constructor, so the editor never calls back into a destroyed
    // box.
    input.removeListener (this);
}

void PMSaveAs::open (int category, PresetInfo presetToOffer, std::unique_ptr<juce::MemoryBlock> state)
{
    categoryIndex = category;
    preset = std::move (presetToOffer);
    pendingState = std::move (state);
    input.setText (preset.name, true);
    updateButtons();
}

void PMSaveAs::dropPendingState()
{
    pendingState.reset();
}

void PMSaveAs::updateButtons()
{
    const auto text = input.getText();

    // A name the library would refuse (too short, too long, a path, control characters)
    // keeps Save disabled rather than failing silently on a click.
    if (text.length() < 2 || ! PresetLibrary::isAcceptableUserPresetName (text))
    {
        // A one-letter name such as A fails the length test alone, so Save stays shown but
        // disabled.
        saveButton.setVisible (true);
        overwriteButton.setVisible (false);
        saveButton.setButtonEnabled (false);
    }
    else if (delegate != nullptr && delegate->presetNameExists (categoryIndex, text))
        showOverwrite();
    else
    {
        overwriteButton.setVisible (false);
        saveButton.setVisible (true);
        saveButton.setButtonEnabled (true);
    }
}

void PMSaveAs::showOverwrite()
{
    overwriteButton.setVisible (true);
    saveButton.setVisible (false);
    // Save is also disabled so that Return, which needs a visible and enabled Save, cannot
    // overwrite; only a click on Overwrite can.
    saveButton.setButtonEnabled (false);
}

void PMSaveAs::textEditorTextChanged (juce::TextEditor&)
{
    updateButtons();
}

void PMSaveAs::textEditorReturnKeyPressed (juce::TextEditor&)
{
    if (saveButton.isVisible() && saveButton.isButtonEnabled())
        confirm (false);
}

void PMSaveAs::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    // Escape takes the same path as Cancel: the held state is freed first, then the delegate is
    // told to close.
    simpleButtonClicked (&cancelButton);
}

void PMSaveAs::textEditorFocusLost (juce::TextEditor&) {}

void PMSaveAs::simpleButtonClicked (PMSimpleButton* button)
{
    if (button == &saveButton)
        confirm (false);
    else if (button == &overwriteButton)
        confirm (true);
    else if (button == &cancelButton)
    {
        pendingState.reset();
        if (delegate != nullptr)
            delegate->saveAsClosed();
    }
}

void PMSaveAs::confirm (bool overwriting)
{
    const auto name = input.getText();

    // What is on disk now decides: a file of that name may have appeared since
    // the lists were read. Ask by offering Overwrite instead of replacing it.
    if (! overwriting && delegate != nullptr && delegate->presetFileExists (categoryIndex, name))
    {
        showOverwrite();
        // The held state survives this return, ready for a later Overwrite click.
        return;
    }

    // Overwrite skips the disk check above. Without a delegate nothing is saved, but the held
    // state is still freed.
    if (delegate != nullptr)
        delegate->saveAsConfirmed (categoryIndex, name, pendingState.get());
    // The state is freed right after the call, so the delegate must not keep the pointer it was
    // given.
    pendingState.reset();
}

void PMSaveAs::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    g.fillAll (juce::Colour (0xaa000000));
    g.setColour (juce::Colour (0xff333333));
    // A 214 by 78 panel holds a 200 by 24 light field, with the caption picture just above the
    // field.
    g.fillRoundedRectangle (w / 2.0f - 107.0f, h / 2.0f - 28.0f, 214.0f, 78.0f, 4.0f);
    g.setColour (juce::Colour (0xffeeeeee));
    g.fillRoundedRectangle (w / 2.0f - 100.0f, h / 2.0f - 9.6f, 200.0f, 24.0f, 4.0f);
    if (titleImage.isValid())
        g.drawImage (titleImage, { w / 2.0f - 100.0f, h / 2.0f - 20.6f, 53.0f, 7.0f });
}

void PMSaveAs::resized()
{
    const auto fx = (float) getWidth() / 2.0f - 100.0f;
    const auto fy = (float) getHeight() / 2.0f - 9.6f;
    const auto r = fx + 200.0f;
    input.setBounds (juce::roundToInt (fx), juce::roundToInt (fy), 200, 24);
    // Save and Overwrite share the same bounds at the field's right edge, and only one of them is
    // visible at a time; Cancel sits 8 pixels to their left. For 400 by 300 the field is at 100,
    // 140 and the buttons at y 169, with Save at x 244 and Cancel at 188.
    saveButton.setBounds ((int) (r - 56.0f), (int) (fy + 29.0f), 56, 24);
    overwriteButton.setBounds ((int) (r - 56.0f), (int) (fy + 29.0f), 56, 24);
    cancelButton.setBounds ((int) (r - 112.0f), (int) (fy + 29.0f), 48, 24);
}
