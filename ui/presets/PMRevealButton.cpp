/*
 * Draws the shown preset's name across a bar with optional previous and next arrows. It reports a
 * click on the name and clicks on the arrows to its Delegate. setPreset changes the name and asks
 * the delegate which arrows may be used.
 */
#include "ui/presets/PMRevealButton.h"

PMRevealButton::PMRevealButton (Delegate* delegateToUse, PMStyle styleToUse)
    : style (std::move (styleToUse)), delegate (delegateToUse)
{
    // Until setPreset is called, the bar shows Unknown in the dim colour.
    shownPreset.valid = false;
    shownPreset.name = "Unknown";

    // Without style images the arrows are never made visible, though resized still gives them
    // bounds.
    if (style.useImages)
    {
        const auto& l = style.leftArrowImages;
        const auto& r = style.rightArrowImages;
        leftArrow.setImages (l[0], l[1], l[2], this, style.iconWidth, style.iconHeight);
        rightArrow.setImages (r[0], r[1], r[2], this, style.iconWidth, style.iconHeight);
        addAndMakeVisible (leftArrow);
        addAndMakeVisible (rightArrow);
    }
    // The style was copied in, so setting the height here changes only this bar's font.
    style.font.setHeight (style.fontHeight);
}

void PMRevealButton::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // Each arrow is a square as tall as the bar, at the bar's left and right ends.
    leftArrow.setBounds (0, 0, h, h);
    rightArrow.setBounds (w - h, 0, h, h);
}

void PMRevealButton::paint (juce::Graphics& g)
{
    if (style.background.isValid())
        g.drawImage (style.background, getLocalBounds().toFloat());

    g.setColour (shownPreset.valid ? style.textColour : style.dimTextColour);
    g.setFont (style.font);
    if (pressed)
        g.setOpacity (0.7f);
    // The text runs over the whole bar, arrows included.
    g.drawText (shownPreset.name, getLocalBounds(), juce::Justification::centred, true);
}

void PMRevealButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void PMRevealButton::mouseUp (const juce::MouseEvent& e)
{
    if (! pressed)
        return;
    pressed = false;
    // A release outside the bar cancels the click.
    if (getLocalBounds().contains (e.getPosition()) && delegate != nullptr)
        delegate->revealButtonClicked();
    repaint();
}

void PMRevealButton::simpleButtonClicked (PMSimpleButton* button)
{
    if (delegate == nullptr)
        return;
    if (button == &leftArrow)
        delegate->previousPresetRequested();
    else if (button == &rightArrow)
        delegate->nextPresetRequested();
}

void PMRevealButton::setPreset (PresetInfo info)
{
    shownPreset = std::move (info);
    // Without a delegate, the arrows keep whatever state they had.
    if (delegate != nullptr)
        setArrowsEnabled (delegate->hasPreviousPreset(), delegate->hasNextPreset());
    repaint();
}

void PMRevealButton::setArrowsEnabled (bool left, bool right)
{
    leftArrow.setButtonEnabled (left);
    rightArrow.setButtonEnabled (right);
}
