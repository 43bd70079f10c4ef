/*
 * Holds one fader value and draws a handle picture placed by that value. A drag moves the value by
 * the pointer's travel since the last event, scaled to the control's length, then passes it on
 * through reportDraggedValue.
 */
#include "ui/kit/MVSlider.h"

#include "ui/kit/KitImages.h"

#include <cmath>

MVSlider::MVSlider()
{
    handleImage = loadImage ("fader_handle");
    value = 0.5f;
}

void MVSlider::bind (int index, MVUICallback* newCallback)
{
    setParameterIndex (index);
    setCallback (newCallback);
}

void MVSlider::setImage (const char* baseName, int newHandleWidth, int newHandleHeight)
{
    handleImage = loadImage (baseName);
    handleWidth = (float) newHandleWidth;
    handleHeight = (float) newHandleHeight;
}

void MVSlider::setValueAndRepaint (float v)
{
    value = v;
    repaint();
}

void MVSlider::setValueDirect (float v)
{
    value = v;
    repaint();
}

void MVSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! isEnabled() || ! isInGesture())
        return;

    // Example: on a 200 px wide horizontal fader, a 20 px move right adds 0.1, or 0.01 with Alt.
    // The divisor never drops below minimumDragTravel.
    const float fine = e.mods.isAltDown() ? 0.1f : 1.0f;
    const auto position = e.getPosition();

    const float dx = (float) (position.x - lastMouseX) * fine;
    const float dy = (float) (position.y - lastMouseY) * fine;
    lastMouseX = position.x;
    lastMouseY = position.y;

    // Right and up raise the value.
    if (horizontal)
        value += dx / juce::jmax (minimumDragTravel, (float) getWidth());
    else
        value -= dy / juce::jmax (minimumDragTravel, (float) getHeight());

    reportDraggedValue();
}

void MVSlider::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    if (handleImage.isValid())
    {
        // The left edge is (w - handleWidth) × value, so a value of 0.5 on a 200 px track with a
        // 36 px handle puts it at 82. Vertically, a value of 1 sits at the top and 0 at the
        // bottom.
        const auto target = horizontal
            ? juce::Rectangle<float> ((w - handleWidth) * value, h * 0.5f - handleHeight * 0.5f, handleWidth, handleHeight)
            : juce::Rectangle<float> (0.0f, (1.0f - value) * (h - handleHeight), handleWidth, handleHeight);

        g.drawImage (handleImage, target, juce::RectanglePlacement::stretchToFit);
    }

    if (horizontal && drawCentreLine)
    {
        g.setColour (juce::Colour (0xff555555));
        const int lineLength = getWidth() - 10;

        // Two one-pixel rows run from x 7 to 10 px short of the right edge; a width of 17 or less
        // draws neither.
        if (lineLength > 7)
        {
            g.fillRect (7, (int) std::floor (h * 0.5f), lineLength - 7, 1);
            g.fillRect (7, (int) std::floor (h * 0.5f + 1.0f), lineLength - 7, 1);
        }
    }
}
