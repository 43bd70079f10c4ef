#include "ui/kit/RBToolTip.h"

RBToolTip::RBToolTip()
{
    setInterceptsMouseClicks (false, false);
}

void RBToolTip::paint (juce::Graphics& g)
{
    // index and imageCount are set by the owner; anything outside the loaded
    // pictures draws nothing.
    if (index < 0 || index >= juce::jmin (imageCount, maxImages) || images[index].isNull())
        return;

    g.drawImage (images[index], getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
