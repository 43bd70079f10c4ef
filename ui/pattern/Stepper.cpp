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

void Stepper::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);
    g.setFont (firstFaceAtHeight (24.0f));
    g.drawText (currentText(), getLocalBounds(), juce::Justification::centred, true);
}

void Stepper::resized()
{
    const int h = getHeight();
    leftButton.setBounds (0, 0, h, h);
    rightButton.setBounds (getWidth() - h, 0, h, h);
}
