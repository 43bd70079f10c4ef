/*
 * Flips its state on a release inside it and tells the delegate, then draws the on, off or pressed
 * picture stretched over its bounds.
 */
#include "ui/kit/SwitchButton.h"

#include "ui/kit/KitImages.h"
#include "ui/kit/MVButton.h"

void SwitchButton::setImages (const char* onImageName, const char* offImageName, Delegate* newDelegate)
{
    // Restores the half-opacity press look and starts on without telling the delegate.
    keepOpaqueWhenPressed = false;
    onImage = loadImage (onImageName);
    offImage = loadImage (offImageName);
    delegate = newDelegate;
    on = true;
    pressed = false;
}

void SwitchButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void SwitchButton::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;

    if (releasedInside (*this, e.getPosition()))
    {
        on = ! on;

        if (delegate != nullptr)
            delegate->switchToggled (this, on);
    }

    repaint();
}

void SwitchButton::paint (juce::Graphics& g)
{
    // While pressed, pressedImage is shown at half opacity unless keepOpaqueWhenPressed is set. A
    // picture that is not valid draws nothing.
    g.setOpacity (pressed && ! keepOpaqueWhenPressed ? 0.5f : 1.0f);
    const auto& picture = pressed ? pressedImage : (on ? onImage : offImage);

    if (picture.isValid())
        g.drawImage (picture, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
