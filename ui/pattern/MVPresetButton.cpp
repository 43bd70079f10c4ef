/*
 * Shows the current pattern's name between two arrow buttons and forwards input to its Listener.
 * The arrows call previousPreset and nextPreset, and a press followed by a release inside the body
 * calls presetButtonClicked. The arrows' enabled state is refreshed only in setText, so the
 * listener calls setText after each selection change.
 */
#include "ui/pattern/MVPresetButton.h"

#include "ui/kit/KitImages.h"
#include "ui/kit/SharedTypefaceSet.h"

MVPresetButton::MVPresetButton()
{
    leftArrow.image = loadImage ("button_preset_arrow_left");
    rightArrow.image = loadImage ("button_preset_arrow_right");

    for (auto* arrow : { &leftArrow, &rightArrow })
    {
        arrow->imageWidth = 32.0f;
        arrow->imageHeight = 32.0f;
        arrow->delegate = this;
        addAndMakeVisible (arrow);
    }
}

void MVPresetButton::setText (const juce::String& newText)
{
    text = newText;
    // Without a listener both arrows are disabled.
    leftArrow.enabled = listener != nullptr && listener->hasPrevious();
    rightArrow.enabled = listener != nullptr && listener->hasNext();
    leftArrow.repaint();
    rightArrow.repaint();
    repaint();
}

void MVPresetButton::buttonClicked (MVButton* button, int, int)
{
    if (listener == nullptr)
        return;

    if (button == &leftArrow)
        listener->previousPreset();
    else if (button == &rightArrow)
        listener->nextPreset();
}

void MVPresetButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void MVPresetButton::mouseUp (const juce::MouseEvent& e)
{
    // Fires only for a press that began here and a release inside the bounds, so dragging off
    // cancels the click.
    if (! pressed)
        return;

    pressed = false;
    if (getLocalBounds().contains (e.getPosition()) && listener != nullptr)
        listener->presetButtonClicked();
    repaint();
}

void MVPresetButton::paint (juce::Graphics& g)
{
    // While pressed, the text is drawn slightly transparent.
    g.setColour (juce::Colour (pressed ? 0xcceeedebu : 0xffeeedebu));
    // Half the height, clamped to 16–24: a 40-pixel button gets 20 and a 60-pixel one gets 24.
    g.setFont (firstFaceAtHeight (juce::jmin (24.0f, juce::jmax (16.0f, (float) getHeight() * 0.5f))));
    g.drawText (text, juce::Rectangle<int> (0, 7, getWidth(), getHeight()), juce::Justification::centredTop, true);
}

void MVPresetButton::resized()
{
    leftArrow.setBounds (0, 0, 16, getHeight());
    // The right arrow sits 5 pixels in from the right edge; the left one touches the left edge.
    rightArrow.setBounds (getWidth() - 21, 0, 16, getHeight());
}
