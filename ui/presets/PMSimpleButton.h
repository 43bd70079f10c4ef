#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The preset manager's one button: a picture for each of normal, pressed and
// disabled, drawn at a face size centred in the button (or filling it). Its
// enabled state is its own flag; the component's enablement is never changed,
// so a disabled button still receives the mouse and ignores it.
class PMSimpleButton : public juce::Component
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        // Owners tell their buttons apart by the pointer.
        virtual void simpleButtonClicked (PMSimpleButton* button) = 0;
    };

    PMSimpleButton() = default;

    // Called once by each owner right after construction. A face size of 0
    // draws the picture over the whole button.
    void setImages (juce::Image normal, juce::Image pressed, juce::Image disabled, Delegate* delegateToUse,
                    float faceWidth, float faceHeight);

    void setButtonEnabled (bool shouldBeEnabled);
    bool isButtonEnabled() const noexcept { return enabled; }
    bool isHeld() const noexcept { return down; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // Drawn when the button has no normal picture.
    juce::String label;

private:
    juce::Image normalImage, pressedImage, disabledImage;
    float iconWidth = 0.0f, iconHeight = 0.0f;
    Delegate* delegate = nullptr;
    bool enabled = true;
    bool down = false;
};
