/*
 * Paints a dark, white-framed box with its text centred at height 12. Each fadeStep moves the
 * alpha one step toward the showing flag.
 */
#include "ui/main/MVChangeView.h"

#include "ui/kit/SharedTypefaceSet.h"

MVChangeView::MVChangeView()
{
    setAlpha (opacity);
    setInterceptsMouseClicks (false, false);
}

MVChangeView::~MVChangeView() = default;

void MVChangeView::show (const juce::String& newText)
{
    text = newText;
    repaint();
}

void MVChangeView::fadeStep()
{
    if (showing)
    {
        // At 0.08 a step, fading in from 0 takes 13 steps, which is about 208 ms at 16 ms ticks.
        opacity = juce::jmin (1.0f, opacity + fadePerStep);
    }
    else
    {
        // Once fully faded out, further steps return before touching the alpha.
        if (opacity == 0.0f)
            return;
        opacity = juce::jmax (0.0f, opacity - fadePerStep);
    }
    setAlpha (opacity); // repaints only when the alpha byte changes
}

void MVChangeView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour::fromFloatRGBA (0.15f, 0.15f, 0.17f, 1.0f));

    const auto ink = juce::Colours::white.withAlpha (0.75f);
    g.setColour (ink);
    g.drawRect (getLocalBounds(), 1);

    g.setFont (firstFaceAtHeight (12.0f));
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}
