#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A two-state picture button: every release inside it flips `on` and reports it.
class SwitchButton : public juce::Component
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void switchToggled (SwitchButton* source, bool on) = 0;
    };

    SwitchButton() = default;

    // Loads the on and off pictures and starts on; the owner loads pressedImage.
    void setImages (const char* onImageName, const char* offImageName, Delegate* newDelegate);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    bool on = true;
    bool pressed = false;
    juce::Image onImage, offImage, pressedImage;
    bool keepOpaqueWhenPressed = false;
    Delegate* delegate = nullptr;
};
