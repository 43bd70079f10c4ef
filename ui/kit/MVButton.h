#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A one-picture push button. A release inside it (edges included) is a click,
// reported while it is enabled in its own sense (`enabled`) and has a delegate.
class MVButton : public juce::Component
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void buttonClicked (MVButton* button, int x, int y) = 0;
    };

    MVButton() = default;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

    bool enabled = true;
    bool pressed = false;
    bool squareFit = false;
    float imageWidth = 0.0f;
    float imageHeight = 0.0f;
    juce::Image image;
    Delegate* delegate = nullptr;
};

// True when a release at (x, y) counts as inside a component of this size:
// the right and bottom edges belong to it.
inline bool releasedInside (const juce::Component& c, juce::Point<int> position)
{
    return position.x >= 0 && position.x <= c.getWidth() && position.y >= 0 && position.y <= c.getHeight();
}
