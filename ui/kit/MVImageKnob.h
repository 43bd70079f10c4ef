#pragma once

#include "ui/kit/EComponent.h"

// A rotary knob: its face picture turns through 270 degrees, from -135 degrees
// at value 0 to +135 at 1. Only vertical drags turn it; Alt is fine.
class MVImageKnob : public EComponent
{
public:
    MVImageKnob() = default;

    void setup (int index, const char* imageName, MVUICallback* newCallback);

    // The face's rotation in radians for a value.
    static float angleForValue (float v);

    void setValue (float v, bool repaintNow) override;
    void setValueAndRepaint (float v) override;
    void setValueDirect (float v) override;

    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    juce::Image frontImage;
};
