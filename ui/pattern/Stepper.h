#pragma once

#include "ui/kit/MVButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A value between a left and a right arrow: the pattern length in the header.
// The arrows are disabled at both ends of the labels. An index outside the
// labels shows its number instead.
class Stepper : public juce::Component,
                public MVButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void stepperChanged (Stepper* stepper, int index) = 0;
    };

    Stepper();

    void updateArrows();

    // The text shown for the current index.
    juce::String currentText() const;

    // The room for the text between the arrows.
    juce::Rectangle<int> textArea() const;

    void buttonClicked (MVButton* button, int x, int y) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    MVButton leftButton, rightButton;
    Delegate* delegate = nullptr;
    const char* const* labels = nullptr;
    int count = 0;
    int index = 0;
};
