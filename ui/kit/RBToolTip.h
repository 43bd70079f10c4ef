#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A picture bubble the owners show above a hovered radio button, one picture
// per choice. It never takes mouse clicks.
class RBToolTip : public juce::Component
{
public:
    static constexpr int maxImages = 10;

    RBToolTip();

    void paint (juce::Graphics& g) override;

    juce::Image images[maxImages];
    int imageCount = 0;
    int index = 0;
};
