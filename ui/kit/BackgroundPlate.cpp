/*
 * Forwards each press to the listener, if one is set, and paints the plate as black at 0.14
 * opacity.
 */
#include "ui/kit/BackgroundPlate.h"

void BackgroundPlate::mouseDown (const juce::MouseEvent& e)
{
    if (listener != nullptr)
        listener->backgroundPlateClicked (e);
}

void BackgroundPlate::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour::fromFloatRGBA (0.0f, 0.0f, 0.0f, 0.14f));
}
