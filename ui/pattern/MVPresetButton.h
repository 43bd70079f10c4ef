#pragma once

#include "ui/kit/MVButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The name of the current pattern between a left and a right arrow. The
// pattern browser owns one as the anchor its columns are placed from.
class MVPresetButton : public juce::Component,
                       public MVButton::Delegate
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void presetButtonClicked() = 0;
        virtual void nextPreset() = 0;
        virtual void previousPreset() = 0;
        virtual bool hasNext() = 0;
        virtual bool hasPrevious() = 0;
    };

    MVPresetButton();

    // Shows the text and enables each arrow when the listener has a pattern that way.
    void setText (const juce::String& newText);

    void buttonClicked (MVButton* button, int x, int y) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    MVButton leftArrow, rightArrow;
    bool pressed = false;
    juce::String text;
    Listener* listener = nullptr;
};
