/*
 * Draws one of three pictures according to the button's own enabled and held flags. It reports a
 * click to its delegate only when a press made while enabled is released inside the button.
 */
#include "ui/presets/PMSimpleButton.h"

void PMSimpleButton::setImages (juce::Image normal, juce::Image pressed, juce::Image disabled, Delegate* delegateToUse,
                                float faceWidth, float faceHeight)
{
    normalImage = std::move (normal);
    pressedImage = std::move (pressed);
    disabledImage = std::move (disabled);
    delegate = delegateToUse;
    iconWidth = faceWidth;
    iconHeight = faceHeight;
}

void PMSimpleButton::setButtonEnabled (bool shouldBeEnabled)
{
    if (enabled == shouldBeEnabled)
        return;
    enabled = shouldBeEnabled;
    repaint();
}

void PMSimpleButton::mouseDown (const juce::MouseEvent&)
{
    if (! enabled)
        return;
    down = true;
    repaint();
}

void PMSimpleButton::mouseUp (const juce::MouseEvent& e)
{
    // Disabled while held: the release is ignored and the button stays held.
    if (! enabled || ! down)
        return;

    down = false;
    const auto p = e.getPosition();
    // A release outside the bounds still clears the held look but reports no click.
    if (p.x >= 0 && p.y >= 0 && p.x < getWidth() && p.y < getHeight() && delegate != nullptr)
    {
        // The owner may delete this button in answer to the click.
        const juce::Component::SafePointer<PMSimpleButton> self (this);
        delegate->simpleButtonClicked (this);
        // After a deletion, repaint or any member access would touch freed memory.
        if (self == nullptr)
            return;
    }
    repaint();
}

void PMSimpleButton::paint (juce::Graphics& g)
{
    if (! normalImage.isValid())
    {
        g.fillAll (juce::Colour (0xff000000));
        g.setColour (juce::Colour (enabled ? 0xffffffff : 0xff808080));
        g.setFont (14.0f);
        g.drawText (label, getLocalBounds(), juce::Justification::centred, true);
        return;
    }

    auto face = getLocalBounds().toFloat();
    // Example: a 40 by 30 button with a 20 by 10 face draws the picture at (10, 10, 20, 10).
    if (iconWidth > 0.0f && iconHeight > 0.0f)
        face = { (float) getWidth() / 2.0f - iconWidth / 2.0f, (float) getHeight() / 2.0f - iconHeight / 2.0f,
                 iconWidth, iconHeight };

    // Disabled wins over held; if the chosen picture is empty nothing is drawn, with no fallback
    // to the normal one.
    const auto& picture = ! enabled ? disabledImage : (down ? pressedImage : normalImage);
    if (picture.isValid())
        g.drawImage (picture, face);
}
