#include "ui/pattern/Stepper.h"

#include "ui/kit/KitImages.h"
#include "ui/kit/SharedTypefaceSet.h"

Stepper::Stepper()
{
    for (auto* button : { &leftButton, &rightButton })
    {
        button->imageWidth = 24.0f;
        button->imageHeight = 24.0f;
        button->delegate = this;
        addAndMakeVisible (button);
    }
    leftButton.image = loadImage ("button_pattern_length_left_default");
    rightButton.image = loadImage ("button_pattern_length_right_default");
}

void Stepper::updateArrows()
{
    leftButton.enabled = index > 0;
    rightButton.enabled = index < count - 1;
    leftButton.repaint();
    rightButton.repaint();
}

juce::String Stepper::currentText() const
{
    if (labels != nullptr && juce::isPositiveAndBelow (index, count))
        return labels[index];

    return juce::String (index + 1);
}

void Stepper::buttonClicked (MVButton* button, int, int)
{
    if (button == &leftButton)
        --index;
    else if (button == &rightButton)
        ++index;
    else
        return;

    updateArrows();
    repaint();

    if (delegate != nullptr)
        delegate->stepperChanged (this, index);
}

juce::Rectangle<int> Stepper::textArea() const
{
    // Between the arrows' pictures, which sit centred in their square buttons.
    const int h = getHeight();
    const int arrowEnd = (h + (int) leftButton.imageWidth) / 2;
    return getLocalBounds().reduced (arrowEnd, 0);
}

void Stepper::paint (juce::Graphics& g)
{
    const auto text = currentText();
    auto font = firstFaceAtHeight (24.0f);

    // A number wider than the room between the arrows (10 and up) is narrowed,
    // to no less than 0.7 of its width, then made smaller until it fits; the
    // others keep their size.
    const float room = (float) textArea().getWidth() - 2.0f; // the ink overhangs its advance a little
    const float width = font.getStringWidthFloat (text);
    if (width > room)
    {
        const float scale = juce::jmax (0.7f, room / width);
        font.setHorizontalScale (scale);
        font.setHeight (font.getHeight() * juce::jmin (1.0f, room / (width * scale)));
    }

    g.setColour (juce::Colours::white);
    g.setFont (font);
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}

void Stepper::resized()
{
    const int h = getHeight();
    leftButton.setBounds (0, 0, h, h);
    rightButton.setBounds (getWidth() - h, 0, h, h);
}
