#pragma once

#include "ui/kit/EComponent.h"

// A fader: a handle picture that travels along the control, vertical unless
// `horizontal` is set. Dragging moves it relative to the pointer; Alt is fine.
class MVSlider : public EComponent
{
public:
    MVSlider();

    void bind (int index, MVUICallback* newCallback);
    void setImage (const char* baseName, int newHandleWidth, int newHandleHeight);

    void setValueAndRepaint (float v) override;
    void setValueDirect (float v) override;

    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    juce::Image handleImage;
    bool horizontal = false;
    float handleHeight = 13.0f;
    float handleWidth = 36.0f;
    bool drawCentreLine = false;
};
