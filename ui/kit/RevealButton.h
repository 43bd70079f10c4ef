#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The head of a drop-down list: shows the selected item (and its icon) with a
// drop-down arrow; a release inside it asks the list to open or close.
class RevealButton : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual bool revealToggled() = 0;
        virtual void selectNext() = 0;
        virtual void selectPrevious() = 0;
        virtual bool canSelectPrevious() = 0;
        virtual bool canSelectNext() = 0;
    };

    RevealButton();

    // `newIcon` is not owned; it must outlive its use here (the list owns it).
    void setText (juce::String newText, const juce::Image* newIcon);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    Listener* listener = nullptr;
    juce::String text { "unknown" };
    juce::Image arrowImage;
    bool pressed = false;
    const juce::Image* icon = nullptr;
    int fontHeight = 16;
    bool iconLeft = false;
};
