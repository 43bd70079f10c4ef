#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The translucent layer behind a popup of the kit; a click on it tells the
// popup's owner to close it.
class BackgroundPlate : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void backgroundPlateClicked (const juce::MouseEvent& e) = 0;
    };

    BackgroundPlate() = default;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    Listener* listener = nullptr;
};
