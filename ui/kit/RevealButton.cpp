/*
 * Draws the selected item in one of three layouts, chosen by icon and iconLeft. A press followed
 * by a release inside it becomes one revealToggled call to the listener.
 */
#include "ui/kit/RevealButton.h"

#include "ui/kit/KitImages.h"
#include "ui/kit/MVButton.h"
#include "ui/kit/SharedTypefaceSet.h"

RevealButton::RevealButton()
{
    arrowImage = loadImage ("button_dropdown_arrow");
}

void RevealButton::setText (juce::String newText, const juce::Image* newIcon)
{
    text = std::move (newText);
    icon = newIcon;
    repaint();
}

void RevealButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void RevealButton::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;

    // Without a listener, or after a release outside, only a repaint follows.
    if (releasedInside (*this, e.getPosition()) && listener != nullptr)
        listener->revealToggled();
    else
        repaint();
}

void RevealButton::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.setColour (juce::Colour (0xfff0f0f0));

    auto drawPicture = [&g] (const juce::Image& picture, juce::Rectangle<float> target)
    {
        if (picture.isValid())
            g.drawImage (picture, target, juce::RectanglePlacement::stretchToFit);
    };

    if (icon == nullptr)
    {
        g.setFont (firstFaceAtHeight ((float) fontHeight));
        g.drawText (text, 0, 2, w, h, juce::Justification::centredTop, true);
    }
    else if (iconLeft)
    {
        // Places the arrow from the measured text width, so 80 px of text at height 20 puts it at
        // x 109, beside the 32 px icon at the left.
        drawPicture (*icon, { 0.0f, (float) h * 0.5f - 16.0f, 32.0f, 32.0f });
        const auto font = firstFaceAtHeight (20.0f);
        g.setFont (font);
        const float textWidth = font.getStringWidthFloat (text);
        g.drawText (text, 33, 0, w, h, juce::Justification::centredLeft, true);
        drawPicture (arrowImage, { textWidth + 29.0f, (float) h * 0.5f - 12.0f, 24.0f, 24.0f });
    }
    else
    {
        // Text is right-aligned within w - 50 and the icon starts there, so a 200 px button ends
        // its text at 150.
        g.setFont (firstFaceAtHeight ((float) fontHeight));
        g.drawText (text, 0, 4, w - 50, h, juce::Justification::topRight, true);
        drawPicture (*icon, { (float) (w - 50), (float) h * 0.5f - 16.0f, 32.0f, 32.0f });
    }
}
