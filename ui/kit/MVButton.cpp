/*
 * A press marks the button pressed. The release clears the mark and reports a click when it is
 * inside, the button's own `enabled` flag is set and a delegate exists. paint dims by state: 0.3
 * when disabled, 0.6 when pressed.
 */
#include "ui/kit/MVButton.h"

void MVButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void MVButton::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;
    const auto position = e.getPosition();

    // Edges are inclusive, so on a 40-pixel-wide button a release at x 40 still clicks.
    if (releasedInside (*this, position) && delegate != nullptr && enabled)
        delegate->buttonClicked (this, position.x, position.y);

    repaint();
}

void MVButton::paint (juce::Graphics& g)
{
    g.setOpacity (! enabled ? 0.3f : (pressed ? 0.6f : 1.0f));

    if (image.isNull())
        return;

    const double w = getWidth();
    const double h = getHeight();
    // squareFit ignores the width and draws into an h×h square at the origin. Otherwise the
    // picture is centred at its declared size.
    const auto target = squareFit
        ? juce::Rectangle<float> (0.0f, 0.0f, (float) h, (float) h)
        : juce::Rectangle<float> ((float) (w * 0.5 - imageWidth * 0.5), (float) (h * 0.5 - imageHeight * 0.5),
                                  imageWidth, imageHeight);

    g.drawImage (image, target, juce::RectanglePlacement::stretchToFit);
}
