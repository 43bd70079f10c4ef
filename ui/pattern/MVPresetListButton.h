#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Told of clicks on and hovering over the rows of a list.
class MVPresetListButtonDelegate
{
public:
    virtual ~MVPresetListButtonDelegate() = default;
    virtual void presetListButtonClicked (int index) = 0;
    virtual void presetListButtonEntered (int) {}
    virtual void presetListButtonExited (int) {}
};

// One text row of a pattern-browser column; highlighted while selected or hovered.
class MVPresetListButton : public juce::Component
{
public:
    void setup (MVPresetListButtonDelegate* newDelegate, const juce::String& newText, int newIndex, bool isCategoryRow);

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    MVPresetListButtonDelegate* delegate = nullptr;
    juce::String text;
    int index = 0;
    bool categoryStyle = false;
    bool hover = false;
    bool selected = false;
    bool pressed = false;
};
