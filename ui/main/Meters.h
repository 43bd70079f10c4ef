#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A level meter drawn as a row or column of LED pictures. The owner sets the
// LED count, direction and size once, then writes levelDb and repaints it on
// every tick. Clicks pass through to what lies below.
class Meters : public juce::Component
{
public:
    enum Led { green = 0, yellow, red, off };

    Meters();
    ~Meters() override;

    // The level an LED needs (with a 2 dB margin) to light.
    static float threshold (int led, int count) noexcept;

    // The picture LED `led` shows at the current level.
    Led ledState (int led) const noexcept;

    void paint (juce::Graphics& g) override;

    float ledSize = 4.0f;
    bool horizontal = true;
    int ledCount = 2;
    float levelDb = -100.0f;
    juce::Image ledImages[4];

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Meters)
};
