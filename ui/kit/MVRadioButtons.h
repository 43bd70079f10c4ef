#pragma once

#include "ui/kit/RadioButtonDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A row of picture radio buttons, side by side from the left edge. A click on
// an unselected button selects it alone and reports it; hover is reported with
// the button's horizontal centre so the owner can place a tooltip above it.
class MVRadioButtons : public juce::Component,
                       public RadioButtonDelegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void radioButtonSelected (MVRadioButtons* group, int index) = 0;
        virtual void radioButtonEntered (MVRadioButtons* group, int index, float centreX) = 0;
        virtual void radioButtonExited (MVRadioButtons* group, int index) = 0;
    };

    class RadioButton : public juce::Component
    {
    public:
        RadioButton() = default;

        void setup (const char* defaultImageName, const char* selectedImageName, const char* hoverImageName,
                    RadioButtonDelegate* newDelegate, int newIndex, float newInset);

        void mouseEnter (const juce::MouseEvent& e) override;
        void mouseExit (const juce::MouseEvent& e) override;
        void mouseDown (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;

        float inset = 0.0f;
        juce::Image defaultImage, selectedImage, hoverImage;
        int index = 0;
        bool selected = false;
        bool hovered = false;
        RadioButtonDelegate* delegate = nullptr;
        bool pressed = false;
        float width = 0.0f;
        float height = 0.0f;
    };

    static constexpr int maxButtons = 10;

    MVRadioButtons() = default;

    // Adds the next button; a group already holding maxButtons ignores more.
    void addButton (const char* defaultImageName, const char* selectedImageName, const char* hoverImageName,
                    float buttonWidth, float buttonHeight, float inset);

    // Shows a selection without reporting it. An index beyond the buttons
    // marks the last one; a negative index marks none.
    void select (int index);

    float getTotalWidth() const;
    float getTotalHeight() const;

    void radioClicked (int index) override;
    void radioEntered (int index) override;
    void radioExited (int index) override;

    void resized() override;

    Delegate* delegate = nullptr;
    int selectedIndex = 0;
    RadioButton buttons[maxButtons];
    int buttonCount = 0;

private:
    bool isButton (int index) const noexcept { return index >= 0 && index < buttonCount; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MVRadioButtons)
};
